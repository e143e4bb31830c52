// Ctrl+C, a kill, the terminal closed or Ctrl+\ at any moment of a replacement of the working
// tables (an export's, a restore's, the undo of a failed one, the undo at the next start): the
// process ends by that signal, and the exchange directory holds, with no later start to put
// anything right, the old tables byte for byte or the complete new set. Each run happens in a
// child process that sends itself the signal at one of its steps on disk, as a kill from outside
// would arrive at that moment.
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/step_back_run.hpp"
#include "app/whole_run_fixture.hpp"
#include "common/error.hpp"
#include "exchange/exchange_session.hpp"
#include "platform/fault_hooks.hpp"
#include "support/forked_child_posix.hpp"
#include "support/injected_fault.hpp"

namespace quimbo::app {
namespace {

namespace fs = std::filesystem;
using platform::DiskEvent;
using platform::DiskStep;

bool same(const fs::path& a, const fs::path& b) {
    return a.lexically_normal() == b.lexically_normal();
}

// A step on a file of the exchange directory: a working table synced just before it is moved,
// or moved into or out of it.
bool tableStep(const DiskEvent& event, const fs::path& qtemp) {
    return event.step != DiskStep::FolderSynced &&
           (same(event.path.parent_path(), qtemp) || same(event.to.parent_path(), qtemp));
}

bool tableMove(const DiskEvent& event, const fs::path& qtemp) {
    return event.step == DiskStep::Moved && tableStep(event, qtemp);
}

// Whether a step on a table had been taken when the signal was sent, as the child marks it, and
// whether the signal came from a step of the review page, which is written on a thread of its own
// beside the replacement: such a signal may find the moves about to start, already waiting for
// the signals, and so end the process with the whole new set.
constexpr const char* kAfterATable = "after a table's step: ";
constexpr const char* kBeforeAnyTable = "before any table's step: ";
constexpr const char* kBesideBeforeAnyTable = "beside the replacement, before any table's step: ";

bool reviewPageStep(const DiskEvent& event) {
    return event.path.filename().string().find("revision-exportacion") != std::string::npos;
}

// What the trace says of the step at which the signal was sent, by DiskStep.
const std::string kStepNames[] = {"the sync of ", "the move of ", "the sync of the folder ",
                                  "the removal of "};

// The working tables and Tempario's files of the exchange directory: not what a killed write of
// the program's own hidden files left beside them (removed by the next start).
test::Snapshot tablesOf(const test::WholeRunFixture& run) {
    test::Snapshot files = run.tables();
    std::erase_if(files, [](const auto& file) { return file.first.starts_with("."); });
    return files;
}

// The files of `got` that are not as in `want`, by name; empty when the two are the same.
std::string differences(const test::Snapshot& got, const test::Snapshot& want) {
    std::string different;
    for (const auto& [name, bytes] : got) {
        const auto wanted = want.find(name);
        if (wanted == want.end()) {
            different += name + " (extra) ";
        } else if (wanted->second != bytes) {
            different += name + " (differs) ";
        }
    }
    for (const auto& [name, bytes] : want) {
        if (!got.contains(name)) {
            different += name + " (missing) ";
        }
    }
    return different;
}

void exportIgnoringFailure(test::WholeRunFixture& run) {
    try {
        run.exportSchool();
    } catch (const Error&) {
        // a failed replacement says so; what it leaves is what the test looks at
    }
}

// The export of a run killed outright (no signal, nothing held) after its third table move:
// the exchange directory half-moved, as only the next start can put right.
void leaveHalfMoved(test::WholeRunFixture& run) {
    const fs::path qtemp = run.fixture.qtemp.path();
    test::runInChild([&] {
        int moves = 0;
        platform::faultHooks().diskObserver = [&](const DiskEvent& event) {
            if (tableMove(event, qtemp) && ++moves == 3) {
                _exit(0);
            }
        };
        run.exportSchool();
    });
}

struct Scenario {
    const char* name;
    std::function<void(test::WholeRunFixture&)> prepare;  // in the test's own process
    std::function<void(test::WholeRunFixture&)> act;      // in the child that is signalled
    bool leavesAsFound;  // `act`, unsignalled, leaves the tables as it found them
};

const std::vector<Scenario>& scenarios() {
    static const std::vector<Scenario> all = {
        {"an export", [](test::WholeRunFixture&) {}, exportIgnoringFailure, false},
        {"a restore of the step back",
         [](test::WholeRunFixture& run) { ASSERT_EQ(run.exportSchool(), RunOutcome::Finished); },
         [](test::WholeRunFixture& run) {
             restoreStepBack(run.fixture.qtemp.path(), [](const std::string&) {});
         },
         false},
        {"an export whose last move in fails, and which is undone", [](test::WholeRunFixture&) {},
         [](test::WholeRunFixture& run) {
             const fs::path last = run.fixture.qtemp / "DIASHORAST.DBF";
             bool failed = false;  // once: the move back of the old table is not refused
             const test::InjectedWriteFault fault([&](const fs::path& path, std::uint64_t) {
                 if (failed || !same(path, last)) {
                     return false;
                 }
                 failed = true;
                 return true;
             });
             exportIgnoringFailure(run);
         },
         true},
        {"the next start undoing a half-moved export", leaveHalfMoved,
         [](test::WholeRunFixture& run) {
             const exchange::ExchangeSession session(run.fixture.qtemp.path());
         },
         false},
    };
    return all;
}

// The steps on disk of `act` run here unsignalled, the first of them on a working table, and the
// tables before and after.
struct Reference {
    std::vector<DiskEvent> events;
    std::size_t firstTableStep = 0;
    test::Snapshot before;
    test::Snapshot after;
};

Reference referenceOf(const Scenario& scenario) {
    test::WholeRunFixture run;
    scenario.prepare(run);
    Reference reference;
    reference.before = tablesOf(run);
    {
        const test::RecordedDiskSteps steps;
        scenario.act(run);
        reference.events = steps.events();
    }
    reference.after = tablesOf(run);
    while (reference.firstTableStep < reference.events.size() &&
           !tableStep(reference.events[reference.firstTableStep], run.fixture.qtemp.path())) {
        ++reference.firstTableStep;
    }
    return reference;
}

class ReplacementSignals : public ::testing::TestWithParam<int> {};

TEST_P(ReplacementSignals, EndTheProcessByTheSignalWithTheOldSetOrTheWholeNewOne) {
    const int number = GetParam();
    for (const Scenario& scenario : scenarios()) {
        const Reference reference = referenceOf(scenario);
        ASSERT_LT(reference.firstTableStep, reference.events.size()) << scenario.name;
        EXPECT_EQ(reference.after == reference.before, scenario.leavesAsFound) << scenario.name;
        // From two steps before the first on a table (a signal there ends the process at once,
        // the tables untouched) to the last step.
        const std::size_t from = reference.firstTableStep >= 2 ? reference.firstTableStep - 2 : 0;
        for (std::size_t moment = from; moment < reference.events.size(); ++moment) {
            SCOPED_TRACE(std::string(scenario.name) + ", " + strsignal(number) + " at step " +
                         std::to_string(moment) + " of " + std::to_string(reference.events.size()));
            test::WholeRunFixture run;
            scenario.prepare(run);
            const test::Snapshot before = tablesOf(run);
            // Steps on disk come from more than one thread (the review page is written beside
            // the replacement): the child tells whether a table had been touched when it sent
            // the signal, rather than counting on the reference's order.
            const test::ChildEnd end = test::runInChild([&] {
                std::atomic<std::size_t> step{0};
                std::atomic<bool> tableTouched{false};
                platform::faultHooks().diskObserver = [&](const DiskEvent& event) {
                    if (tableStep(event, run.fixture.qtemp.path())) {
                        tableTouched = true;
                    }
                    if (step++ == moment) {
                        test::mark(tableTouched            ? kAfterATable
                                   : reviewPageStep(event) ? kBesideBeforeAnyTable
                                                           : kBeforeAnyTable);
                        test::mark((kStepNames[static_cast<int>(event.step)] +
                                    event.path.filename().string())
                                       .c_str());
                        kill(getpid(), number);
                    }
                };
                scenario.act(run);
            });
            EXPECT_EQ(end.signal, number);
            EXPECT_EQ(differences(before, reference.before), "");
            // From the first step on a table on, the set is completed (or undone) before the
            // process ends; before it, the process ends at once with the tables untouched, or,
            // from the page's thread, with one whole set or the other.
            const test::Snapshot after = tablesOf(run);
            if (end.marks.starts_with(kAfterATable)) {
                EXPECT_EQ(differences(after, reference.after), "") << "sent at " << end.marks;
            } else if (end.marks.starts_with(kBeforeAnyTable)) {
                EXPECT_EQ(differences(after, reference.before), "") << "sent at " << end.marks;
            } else {
                ASSERT_TRUE(end.marks.starts_with(kBesideBeforeAnyTable)) << end.marks;
                EXPECT_TRUE(after == reference.before || after == reference.after)
                    << "sent at " << end.marks << ": " << differences(after, reference.before);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachSignal, ReplacementSignals,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                         [](const ::testing::TestParamInfo<int>& signal) {
                             return std::string(sigabbrev_np(signal.param));
                         });

}  // namespace
}  // namespace quimbo::app
