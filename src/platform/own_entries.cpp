#include "platform/own_entries.hpp"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <utility>

#include "platform/side_by_side.hpp"

namespace quimbo::platform {

namespace fs = std::filesystem;

namespace {

RemovalFault& currentFault() {
    static RemovalFault fault;
    return fault;
}

}  // namespace

void setRemovalFaultForTesting(RemovalFault fault) {
    currentFault() = std::move(fault);
}

bool removalFaultInjected(const fs::path& tree) {
    if (!currentFault()) {
        return false;
    }
    const auto turn = testHookTurn();
    if (currentFault()(tree)) {
        return true;
    }
    std::error_code error;
    for (fs::recursive_directory_iterator it(tree, error), end; !error && it != end;
         it.increment(error)) {
        if (currentFault()(it->path())) {
            return true;
        }
    }
    return false;
}

bool removeOwnTreesSideBySide(const std::vector<fs::path>& paths) {
    // A few removers share the paths: a thread for each would cost more than it saves.
    constexpr std::size_t kRemovers = 3;
    const std::size_t removers = std::min(kRemovers, paths.size());
    std::atomic<bool> removed{true};
    runSideBySide(removers, [&](std::size_t remover) {
        for (std::size_t i = remover; i < paths.size(); i += removers) {
            if (!removeOwnTree(paths[i])) {
                removed = false;
            }
        }
    });
    return removed;
}

}  // namespace quimbo::platform
