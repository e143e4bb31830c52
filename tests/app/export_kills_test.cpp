// A whole export run killed at any moment, and one that meets a table taken by another program
// half-way: the next start of either program finds either the tables as they were or the
// complete new set, never a mixture. (These tests fork, so they run where fork exists.)
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "app/whole_run_fixture.hpp"
#include "cli/commands.hpp"
#include "common/error.hpp"
#include "exchange/exchange_folder.hpp"
#include "platform/fault_hooks.hpp"
#include "support/error_of.hpp"
#include "support/injected_fault.hpp"
#include "support/lock_holder.hpp"

namespace quimbo::app {
namespace {

namespace fs = std::filesystem;

constexpr int kKilled = 77;

// Runs the export in a child process that dies at its `moment`-th write, rename or copy, as a
// power cut or a kill would stop it. True when it was killed, false when it finished first.
bool exportKilledAt(test::WholeRunFixture& run, int moment) {
    const pid_t child = fork();
    if (child == 0) {
        int writes = 0;
        platform::faultHooks().write = [&](const fs::path&, std::uint64_t) {
            if (++writes == moment) {
                _exit(kKilled);
            }
            return false;
        };
        try {
            _exit(run.exportSchool() == RunOutcome::Finished ? 0 : 1);
        } catch (...) {
            _exit(2);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    EXPECT_TRUE(code == 0 || code == kKilled) << "the child ended with " << code;
    return code == kKilled;
}

TEST(ExportKills, TheNextStartFindsTheOldSetOrTheWholeNewOne) {
    test::WholeRunFixture reference;
    ASSERT_EQ(reference.exportSchool(), RunOutcome::Finished);
    const test::Snapshot exported = reference.tables();

    int rolledBack = 0;
    int madeNew = 0;
    for (int moment = 1;; ++moment) {
        SCOPED_TRACE("killed at write " + std::to_string(moment));
        test::WholeRunFixture run;
        const test::Snapshot before = run.tables();
        if (!exportKilledAt(run, moment)) {
            break;
        }
        // The next start of the batch tool, with any command that uses the exchange directory,
        // puts things right before it does anything else (revisar then fails on the stand-in
        // SOLUC, which is not a table).
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_THROW(cli::runCommand({"revisar", run.seneca.string(), "--qtemp",
                                      run.fixture.qtemp.path().string()},
                                     out, err),
                     Error);
        const test::Snapshot after = run.tables();
        if (after == before) {
            ++rolledBack;
        } else {
            EXPECT_EQ(after, exported);
            ++madeNew;
        }
        const exchange::ExchangeFolder folder(run.fixture.qtemp.path());
        EXPECT_FALSE(fs::exists(folder.journal()));
        EXPECT_FALSE(fs::exists(folder.staging()));
        EXPECT_FALSE(fs::exists(folder.replacing()));
    }
    EXPECT_GT(rolledBack, 0);  // kills before the replacement was made were undone
    EXPECT_GT(madeNew, 0);     // and kills after it found the new set complete
}

TEST(ExportKills, ATableTakenByAnotherProgramDuringTheRunKeepsEveryTable) {
    test::WholeRunFixture run;
    const test::Snapshot before = run.tables();
    test::ScriptedSeam seam;
    seam.files = {run.seneca.string()};
    std::unique_ptr<test::LockHolder> tempario;
    seam.courses.then([&](const fs::path&) {
        // Tempario opens PROFT while the user answers the course dialog.
        tempario = std::make_unique<test::LockHolder>(run.fixture.qtemp / "PROFT.DBF");
        return exporting::CourseDialogResult{};
    });
    ProcessState state;
    EXPECT_TRUE(test::mentions(test::errorOf([&] { runExport(state, seam, run.environment()); }),
                               "PROFT.DBF está en uso por otro programa"));
    tempario.reset();
    EXPECT_EQ(run.tables(), before);
    EXPECT_EQ(state.resultado, 0);
}

TEST(ExportKills, ATableHeldBeforeTheRunIsReportedBeforeTheCourseDialog) {
    test::WholeRunFixture run;
    const test::Snapshot before = run.tables();
    test::LockHolder tempario(run.fixture.qtemp / "ASIGT.DBF");
    test::ScriptedSeam seam;
    seam.files = {run.seneca.string()};
    ProcessState state;
    EXPECT_THROW(runExport(state, seam, run.environment()), Error);
    EXPECT_TRUE(seam.courses.showings.empty());  // nobody typed levels for nothing
    EXPECT_EQ(run.tables(), before);
}

}  // namespace
}  // namespace quimbo::app
