#include "platform/own_entries.hpp"

#include <mutex>
#include <system_error>
#include <utility>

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
    // Asked by one thread at a time, as the other test hooks are.
    static std::mutex asking;
    const std::lock_guard<std::mutex> lock(asking);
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

}  // namespace quimbo::platform
