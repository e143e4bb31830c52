/*
 * Routes each file call's question to the test hook table and to the disk observer. All state is
 * one function-local table, set by tests and otherwise left empty. Each helper reads its slot,
 * answers "no fault" at once when the slot is empty, and otherwise calls the hook while holding
 * one shared recursive lock. The lock is recursive, so a hook that leads to another hook on the
 * same thread takes its turn again rather than waiting on itself.
 */
#include "platform/fault_hooks.hpp"

namespace quimbo::platform {

namespace fs = std::filesystem;

FaultHooks& faultHooks() {
    static FaultHooks hooks;
    return hooks;
}

std::unique_lock<std::recursive_mutex> testHookTurn() {
    static std::recursive_mutex asking;
    return std::unique_lock<std::recursive_mutex>(asking);
}

bool writeFaultInjected(const fs::path& path, std::uint64_t offset) {
    const WriteFault& fault = faultHooks().write;
    if (!fault) {
        return false;
    }
    // The lock is held across the hook's call, so two calls made side by side reach the hook one
    // after the other.
    const auto turn = testHookTurn();
    return fault(path, offset);
}

std::error_code createFaultInjected(const fs::path& path) {
    const CreateFault& fault = faultHooks().create;
    if (!fault) {
        return {};
    }
    const auto turn = testHookTurn();
    return fault(path);
}

// The FileSynced step is noted before the slot is checked, so the observer counts every sync, even
// when no flush hook is set.
bool flushFaultInjected(const fs::path& path) {
    noteDiskEvent(DiskStep::FileSynced, path);
    const FlushFault& fault = faultHooks().flush;
    if (!fault) {
        return false;
    }
    const auto turn = testHookTurn();
    return fault(path);
}

bool removalFaultInjected(const fs::path& tree) {
    const RemovalFault& fault = faultHooks().removal;
    if (!fault) {
        return false;
    }
    const auto turn = testHookTurn();
    // The root is asked first, then each entry below it. For a tree a holding a/b.txt, with a hook
    // that accepts only b.txt, a is refused and a/b.txt is accepted. An iterator error ends the
    // walk with false for any entries not yet reached.
    if (fault(tree)) {
        return true;
    }
    std::error_code error;
    for (fs::recursive_directory_iterator it(tree, error), end; !error && it != end;
         it.increment(error)) {
        if (fault(it->path())) {
            return true;
        }
    }
    return false;
}

unsigned long busyFaultInjected(FileCall call, const fs::path& path) {
    const BusyFault& fault = faultHooks().busy;
    if (!fault) {
        return 0;
    }
    const auto turn = testHookTurn();
    return fault(call, path);
}

void noteDiskEvent(DiskStep step, const fs::path& path, const fs::path& to) {
    const DiskObserver& observer = faultHooks().diskObserver;
    if (observer) {
        const auto turn = testHookTurn();
        observer(DiskEvent{step, path, to});
    }
}

}  // namespace quimbo::platform
