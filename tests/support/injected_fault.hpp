#pragma once

// Faults injected into the program's file calls for as long as a scope lasts: a creation, a write,
// a sync to disk, a removal.

#include <utility>
#include <vector>

#include "platform/locked_file.hpp"
#include "platform/own_entries.hpp"

namespace quimbo::test {

// A write fault for as long as the object lives.
class InjectedFault {
  public:
    explicit InjectedFault(platform::WriteFault fault) {
        platform::setWriteFaultForTesting(std::move(fault));
    }
    ~InjectedFault() { platform::setWriteFaultForTesting({}); }
    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;
};

// The system's refusal to create a file, for as long as the object lives: the hook's answer (an
// empty error lets the file be created, after the hook has looked around).
class InjectedCreateFault {
  public:
    explicit InjectedCreateFault(platform::CreateFault fault) {
        platform::setCreateFaultForTesting(std::move(fault));
    }
    ~InjectedCreateFault() { platform::setCreateFaultForTesting({}); }
    InjectedCreateFault(const InjectedCreateFault&) = delete;
    InjectedCreateFault& operator=(const InjectedCreateFault&) = delete;
};

// A failing sync to disk for as long as the object lives.
class InjectedFlushFault {
  public:
    explicit InjectedFlushFault(platform::FlushFault fault) {
        platform::setFlushFaultForTesting(std::move(fault));
    }
    ~InjectedFlushFault() { platform::setFlushFaultForTesting({}); }
    InjectedFlushFault(const InjectedFlushFault&) = delete;
    InjectedFlushFault& operator=(const InjectedFlushFault&) = delete;
};

// Every step that makes files durable (files synced, moves, folders synced, removals), in the
// order the program takes them, recorded for as long as the object lives.
class RecordedDiskSteps {
  public:
    // `alsoTell`, when given, is told of each event as it happens, after it is recorded.
    explicit RecordedDiskSteps(platform::DiskObserver alsoTell = {}) {
        platform::setDiskObserverForTesting(
            [this, alsoTell = std::move(alsoTell)](const platform::DiskEvent& event) {
                events_.push_back(event);
                if (alsoTell) {
                    alsoTell(event);
                }
            });
    }
    ~RecordedDiskSteps() { platform::setDiskObserverForTesting({}); }
    RecordedDiskSteps(const RecordedDiskSteps&) = delete;
    RecordedDiskSteps& operator=(const RecordedDiskSteps&) = delete;
    const std::vector<platform::DiskEvent>& events() const { return events_; }

  private:
    std::vector<platform::DiskEvent> events_;
};

// Entries that refuse deletion for as long as the object lives.
class InjectedRemovalFault {
  public:
    explicit InjectedRemovalFault(platform::RemovalFault fault) {
        platform::setRemovalFaultForTesting(std::move(fault));
    }
    ~InjectedRemovalFault() { platform::setRemovalFaultForTesting({}); }
    InjectedRemovalFault(const InjectedRemovalFault&) = delete;
    InjectedRemovalFault& operator=(const InjectedRemovalFault&) = delete;
};

}  // namespace quimbo::test
