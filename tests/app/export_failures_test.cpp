// A whole export run that a full disk or a failing write stops at any point leaves the nine
// working tables byte for byte as they were, and the next start of either program finds
// nothing left to put right.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/whole_run_fixture.hpp"
#include "common/error.hpp"
#include "exchange/exchange_folder.hpp"
#include "exchange/exchange_session.hpp"
#include "support/error_of.hpp"
#include "support/injected_fault.hpp"

namespace quimbo::app {
namespace {

namespace fs = std::filesystem;

TEST(ExportFailures, AWriteThatFailsAnywhereLeavesTheTablesAsTheyWere) {
    test::WholeRunFixture reference;
    ASSERT_EQ(reference.exportSchool(), RunOutcome::Finished);
    const test::Snapshot exported = reference.tables();

    for (const bool diskStaysFull : {false, true}) {
        for (int failing = 1;; ++failing) {
            SCOPED_TRACE(
                (diskStaysFull ? "every write fails from number " : "only this write fails: ") +
                std::to_string(failing));
            test::WholeRunFixture run;
            const test::Snapshot before = run.tables();
            int writes = 0;
            std::string error;
            {
                test::InjectedWriteFault fault([&](const fs::path&, std::uint64_t) {
                    ++writes;
                    return diskStaysFull ? writes >= failing : writes == failing;
                });
                error = test::errorOf([&] { run.exportSchool(); });
            }
            exchange::putRightAtStart(run.fixture.qtemp.path());
            // A table is named where the user knows it, never in the program's hidden folder.
            EXPECT_EQ(error.find(".transquimbo"), std::string::npos) << error;
            if (error == test::kNoError) {
                // Only the tidying up after the tables were replaced met the fault.
                EXPECT_EQ(run.tables(), exported);
            } else {
                EXPECT_EQ(run.tables(), before) << error;
            }
            const exchange::ExchangeFolder folder(run.fixture.qtemp.path());
            EXPECT_FALSE(fs::exists(folder.journal()));
            EXPECT_FALSE(fs::exists(folder.staging()));
            if (writes < failing) {
                break;  // the run no longer reaches the fault
            }
        }
    }
}

// Some steps build their tables side by side; when several of them fail, the user reads the error
// that the steps one after another would have met first, whichever failed first in time.
TEST(ExportFailures, OfStepsThatFailTogetherTheEarliestInOrderIsReported) {
    struct Case {
        std::vector<std::string> failing;  // tables whose every write fails
        std::string reported;
    };
    const std::vector<Case> cases = {
        {{"ASIGNOMT.DBF", "PROFT.DBF"}, "ASIGNOMT.DBF"},
        {{"PROFT.DBF", "GRUPOST.DBF"}, "PROFT.DBF"},
        {{"AULAT.DBF", "ASIGT.DBF"}, "AULAT.DBF"},
        {{"GRUPOST.DBF"}, "GRUPOST.DBF"},
        {{"ASIGT.DBF"}, "ASIGT.DBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        test::WholeRunFixture run;
        const test::Snapshot before = run.tables();
        std::string error;
        {
            test::InjectedWriteFault fault([&](const fs::path& path, std::uint64_t) {
                return std::find(c.failing.begin(), c.failing.end(), path.filename().string()) !=
                       c.failing.end();
            });
            error = test::errorOf([&] { run.exportSchool(); });
        }
        EXPECT_NE(error.find(c.reported), std::string::npos) << error;
        for (const std::string& other : c.failing) {
            if (other != c.reported) {
                EXPECT_EQ(error.find(other), std::string::npos) << error;
            }
        }
        EXPECT_EQ(run.tables(), before);
    }
}

TEST(ExportFailures, ASecondExportWhileOneRunsIsToldSoAndTouchesNothing) {
    test::WholeRunFixture run;
    const test::Snapshot before = run.tables();
    const exchange::ExchangeSession first(run.fixture.qtemp.path());
    EXPECT_TRUE(
        test::mentions(test::errorOf([&] { run.exportSchool(); }), "Otra conversión está usando"));
    EXPECT_EQ(run.tables(), before);
}

}  // namespace
}  // namespace quimbo::app
