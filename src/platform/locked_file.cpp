#include "platform/locked_file.hpp"

#include <utility>

namespace quimbo::platform {

namespace {

WriteFault& currentFault() {
    static WriteFault fault;
    return fault;
}

FlushFault& currentFlushFault() {
    static FlushFault fault;
    return fault;
}

DiskObserver& currentDiskObserver() {
    static DiskObserver observer;
    return observer;
}

}  // namespace

void setFlushFaultForTesting(FlushFault fault) {
    currentFlushFault() = std::move(fault);
}

bool flushFaultInjected(const std::filesystem::path& path) {
    noteDiskEvent(DiskStep::FileSynced, path);
    return currentFlushFault() && currentFlushFault()(path);
}

void setDiskObserverForTesting(DiskObserver observer) {
    currentDiskObserver() = std::move(observer);
}

void noteDiskEvent(DiskStep step, const std::filesystem::path& path,
                   const std::filesystem::path& to) {
    if (currentDiskObserver()) {
        currentDiskObserver()(DiskEvent{step, path, to});
    }
}

void setWriteFaultForTesting(WriteFault fault) {
    currentFault() = std::move(fault);
}

bool writeFaultInjected(const std::filesystem::path& path, std::uint64_t offset) {
    return currentFault() && currentFault()(path, offset);
}

}  // namespace quimbo::platform
