#include "platform/owed_syncs.hpp"

#include <condition_variable>
#include <mutex>
#include <set>

#include "platform/fault_hooks.hpp"
#include "platform/side_by_side.hpp"

namespace quimbo::platform {

namespace {

struct OwedSyncs {
    std::mutex mutex;
    std::set<std::filesystem::path> paths;
    std::set<std::filesystem::path> inFlight;  // being synced on a thread of their own
    std::condition_variable landed;
};

OwedSyncs& owedSyncs() {
    static OwedSyncs owed;
    return owed;
}

}  // namespace

void owedSync(const std::filesystem::path& path) {
    OwedSyncs& owed = owedSyncs();
    const std::lock_guard<std::mutex> lock(owed.mutex);
    owed.paths.insert(path.lexically_normal());
}

bool syncOwed(const std::filesystem::path& path) {
    OwedSyncs& owed = owedSyncs();
    const std::filesystem::path normal = path.lexically_normal();
    std::unique_lock<std::mutex> lock(owed.mutex);
    owed.landed.wait(lock, [&] { return owed.inFlight.count(normal) == 0; });
    return !owed.paths.empty() && owed.paths.count(normal) != 0;
}

void syncPaid(const std::filesystem::path& path) {
    OwedSyncs& owed = owedSyncs();
    const std::lock_guard<std::mutex> lock(owed.mutex);
    owed.paths.erase(path.lexically_normal());
}

std::future<void> startPayingOwedSyncsWith(
    const std::vector<std::filesystem::path>& files,
    const std::function<bool(const std::filesystem::path&)>& syncFile) {
    std::vector<std::filesystem::path> starting;
    for (const auto& file : files) {
        // Asked here, in order, as payOwedSyncsWith asks them; a refused sync stays owed.
        if (syncOwed(file) && !flushFaultInjected(file)) {
            starting.push_back(file.lexically_normal());
        }
    }
    OwedSyncs& owed = owedSyncs();
    // Every sync begun lands, made or not, whatever becomes of it: nothing waits for it forever.
    const auto land = [&owed](const std::filesystem::path& file, bool synced) {
        const std::lock_guard<std::mutex> lock(owed.mutex);
        if (synced) {
            owed.paths.erase(file);
        }
        owed.inFlight.erase(file);
        owed.landed.notify_all();
    };
    {
        const std::lock_guard<std::mutex> lock(owed.mutex);
        owed.inFlight.insert(starting.begin(), starting.end());
    }
    try {
        return std::async(std::launch::async, [starting, syncFile, land] {
            runSideBySide(starting.size(), [&](std::size_t i) {
                bool synced = false;
                try {
                    synced = syncFile(starting[i]);
                } catch (...) {
                    // not made: still owed
                }
                land(starting[i], synced);
            });
        });
    } catch (...) {
        for (const auto& file : starting) {
            land(file, false);  // no thread to sync them: they are paid later, as owed
        }
        std::promise<void> none;
        none.set_value();
        return none.get_future();
    }
}

std::vector<std::filesystem::path> payOwedSyncsWith(
    const std::vector<std::filesystem::path>& files,
    const std::function<bool(const std::filesystem::path&)>& syncFile) {
    std::vector<std::filesystem::path> owed;
    std::vector<std::filesystem::path> failed;
    for (const auto& file : files) {
        if (!syncOwed(file)) {
            continue;
        }
        // Asked here, in order, so that the test hooks see one sync after another.
        (flushFaultInjected(file) ? failed : owed).push_back(file);
    }
    std::vector<char> synced(owed.size(), 0);
    runSideBySide(owed.size(), [&](std::size_t i) { synced[i] = syncFile(owed[i]) ? 1 : 0; });
    for (std::size_t i = 0; i < owed.size(); ++i) {
        if (synced[i]) {
            syncPaid(owed[i]);
        } else {
            failed.push_back(owed[i]);
        }
    }
    return failed;
}

}  // namespace quimbo::platform
