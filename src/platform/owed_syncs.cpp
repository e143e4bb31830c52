#include "platform/owed_syncs.hpp"

#include <mutex>
#include <set>

#include "platform/fault_hooks.hpp"
#include "platform/side_by_side.hpp"

namespace quimbo::platform {

namespace {

struct OwedSyncs {
    std::mutex mutex;
    std::set<std::filesystem::path> paths;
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
    const std::lock_guard<std::mutex> lock(owed.mutex);
    return !owed.paths.empty() && owed.paths.count(path.lexically_normal()) != 0;
}

void syncPaid(const std::filesystem::path& path) {
    OwedSyncs& owed = owedSyncs();
    const std::lock_guard<std::mutex> lock(owed.mutex);
    owed.paths.erase(path.lexically_normal());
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
