#include "platform/own_entries.hpp"

#include <algorithm>
#include <atomic>

#include "platform/side_by_side.hpp"

namespace quimbo::platform {

namespace fs = std::filesystem;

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
