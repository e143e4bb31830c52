#pragma once

// Faults injected into the program's file calls for as long as a scope lasts: a creation, a write,
// a sync to disk, a removal, a file held by another program; and the steps that make files
// durable, recorded. Each sets one slot of platform::faultHooks() and empties it at the end.

#include <utility>
#include <vector>

#include "platform/fault_hooks.hpp"

namespace quimbo::test {

// The hook `Slot` of the fault table set to `hook` for as long as the object lives.
template <auto Slot>
class InjectedHook {
  public:
    template <typename Hook>
    explicit InjectedHook(Hook hook) {
        platform::faultHooks().*Slot = std::move(hook);
    }
    ~InjectedHook() { platform::faultHooks().*Slot = {}; }
    InjectedHook(const InjectedHook&) = delete;
    InjectedHook& operator=(const InjectedHook&) = delete;
};

// A write fault.
using InjectedWriteFault = InjectedHook<&platform::FaultHooks::write>;
// The system's refusal to create a file: the hook's answer (an empty error lets the file be
// created, after the hook has looked around).
using InjectedCreateFault = InjectedHook<&platform::FaultHooks::create>;
// A failing sync to disk.
using InjectedFlushFault = InjectedHook<&platform::FaultHooks::flush>;
// Entries that refuse deletion.
using InjectedRemovalFault = InjectedHook<&platform::FaultHooks::removal>;
// Another program's hold on files (Windows), the hook answering the system error.
using InjectedBusyFault = InjectedHook<&platform::FaultHooks::busy>;
// Every disk step, told to the hook as it happens.
using ObservedDiskSteps = InjectedHook<&platform::FaultHooks::diskObserver>;

// Every step that makes files durable (files synced, moves, folders synced, removals), in the
// order the program takes them, recorded for as long as the object lives.
class RecordedDiskSteps {
  public:
    // `alsoTell`, when given, is told of each event as it happens, after it is recorded.
    explicit RecordedDiskSteps(platform::DiskObserver alsoTell = {})
        : observed_([this, alsoTell = std::move(alsoTell)](const platform::DiskEvent& event) {
              events_.push_back(event);
              if (alsoTell) {
                  alsoTell(event);
              }
          }) {}
    const std::vector<platform::DiskEvent>& events() const { return events_; }

  private:
    std::vector<platform::DiskEvent> events_;
    ObservedDiskSteps observed_;
};

}  // namespace quimbo::test
