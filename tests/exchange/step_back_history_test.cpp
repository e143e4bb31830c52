#include <gtest/gtest.h>

#include <string>

#include "exchange/exchange_session.hpp"
#include "exchange/step_back.hpp"
#include "exchange/step_back_history.hpp"
#include "exchange/step_back_note.hpp"
#include "exchange/working_set_replacement.hpp"
#include "export/export_fixture.hpp"
#include "support/directory_snapshot.hpp"
#include "support/table_rows.hpp"
#include "support/temp_dir.hpp"

namespace quimbo::exchange {
namespace {

namespace fs = std::filesystem;

// How a set of tables holds work done in Tempario, if it does.
enum class Work { None, Teacher, LastLessonsHours };

// An exchange directory whose tables are replaced again and again, each set told apart by its
// ASIGT: lessons worked on in Tempario (a teacher given, or other hours for the last one) or as an
// export leaves them.
struct History {
    test::TempDir qtemp;
    ExchangeFolder folder{qtemp.path()};
    int sets = 0;
    Work work = Work::Teacher;  // what a set with work holds

    void writeSet(const fs::path& where, bool worked) {
        for (const char* table : test::kWorkingTables) {
            if (std::string(table) != tempario::kAsigt) {
                test::writeTable(where, table, {access::textField("VIEJA", 8)}, {});
            }
        }
        const auto lesson = [&](const std::string& teacher, const std::string& hours,
                                const std::string& sessions) {
            return test::Row{{"CASIG", "S" + std::to_string(sets)},
                             {"CPROF", teacher},
                             {"HORAS", hours},
                             {"SESIONES", sessions},
                             {"CLAVE", "400"}};
        };
        const bool teacher = worked && work == Work::Teacher;
        const bool hours = worked && work == Work::LastLessonsHours;
        test::writeTable(where, tempario::kAsigt, tempario::asigtFields(),
                         {lesson(teacher ? "JGP" : "", "4", "1111"), lesson("", "4", "1111"),
                          lesson("", hours ? "3" : "4", hours ? "111" : "1111")});
        ++sets;
    }
    // Replaces the tables in place with a new set, as an export does.
    void replace(bool worked) {
        const ExchangeSession session(qtemp.path());
        const StagingFolder staging(folder);
        writeSet(staging.path(), worked);
        replaceWorkingTables(folder, WhenNotStaged::Keep, "set " + std::to_string(sets - 1));
    }
    // Takes out of every note whether its tables hold work, as an older version wrote them; the
    // step back just made says it.
    void forgetWorkInNotes() const {
        EXPECT_TRUE(noteFromText(test::readFile(folder.stepBackNote())).holdsTemparioWork);
        std::vector<fs::path> stepBacks = olderStepBacks(folder);
        stepBacks.push_back(folder.stepBack());
        for (const fs::path& set : stepBacks) {
            StepBackNote note = noteFromText(test::readFile(set / "LEAME.txt"));
            note.holdsTemparioWork.reset();
            test::writeFile(set / "LEAME.txt", toText(note));
        }
    }
    std::vector<std::string> notes() const {
        std::vector<std::string> lines;
        for (const StepBackEntry& entry : listStepBacks(folder)) {
            lines.push_back(entry.description);
        }
        return lines;
    }
};

// Every replacement keeps the set it replaced: at least the last ten, the most recent first, and
// beyond them only the one set holding work done in Tempario when no later one holds any.
TEST(StepBackHistory, TheLastTenAreKeptAndTheOnlyOneWithWorkIsNeverDropped) {
    struct Case {
        const char* what;
        int replacements;
        int worked;  // which set holds work (0 is the one first in place), -1 none
        std::vector<std::string> expected;
        Work work = Work::Teacher;
        // Step backs made by an older version, whose notes do not say whether they hold work.
        bool notesWithoutWork = false;
    };
    const Case cases[] = {
        {"three replacements", 3, -1, {"set 2", "set 1", "set 0"}},
        {"fourteen replacements, the last ten kept",
         14,
         -1,
         {"set 13", "set 12", "set 11", "set 10", "set 9", "set 8", "set 7", "set 6", "set 5",
          "set 4"}},
        {"the only set with work outlives the ten",
         14,
         1,
         {"set 13", "set 12", "set 11", "set 10", "set 9", "set 8", "set 7", "set 6", "set 5",
          "set 4", "set 1"}},
        {"the only set with work outlives the ten, its last lesson given other hours",
         14,
         1,
         {"set 13", "set 12", "set 11", "set 10", "set 9", "set 8", "set 7", "set 6", "set 5",
          "set 4", "set 1"},
         Work::LastLessonsHours},
        {"the only set with work outlives the ten, told by its tables where notes do not say",
         14,
         1,
         {"set 13", "set 12", "set 11", "set 10", "set 9", "set 8", "set 7", "set 6", "set 5",
          "set 4", "set 1"},
         Work::LastLessonsHours,
         true},
        {"a set with work among the ten lets an older one with work go",
         14,
         6,
         {"set 13", "set 12", "set 11", "set 10", "set 9", "set 8", "set 7", "set 6", "set 5",
          "set 4"}},
    };
    for (const Case& c : cases) {
        History history;
        history.work = c.work;
        history.writeSet(history.qtemp.path(), c.worked == 0);
        for (int i = 1; i <= c.replacements; ++i) {
            history.replace(c.worked == i);
            if (c.notesWithoutWork) {
                history.forgetWorkInNotes();
            }
        }
        // The notes name the set each replacement brought, so step back N holds set N - 1's
        // predecessor: shift the names to the sets the step backs hold.
        std::vector<std::string> held;
        for (const std::string& note : history.notes()) {
            held.push_back("set " + std::to_string(std::stoi(note.substr(4)) - 1));
        }
        EXPECT_EQ(held, c.expected) << c.what;
    }
}

// Whether the tables put aside hold work done in Tempario is noted with them: as the run that
// read them under its lock tells it, or else as their ASIGT shows, which its image tells alike.
TEST(StepBackHistory, TheNoteSaysWhetherTheTablesPutAsideHoldWork) {
    for (const bool worked : {false, true}) {
        for (const std::optional<bool> told :
             {std::optional<bool>(), std::optional<bool>(false), std::optional<bool>(true)}) {
            SCOPED_TRACE(std::string(worked ? "worked" : "as exported") + ", told " +
                         (told ? (*told ? "yes" : "no") : "nothing"));
            History history;
            history.writeSet(history.qtemp.path(), worked);
            const access::TableImage asigt =
                access::TableImage::read(history.qtemp.path() / "ASIGT.DBF");
            EXPECT_EQ(tablesHoldTemparioWork(&asigt), worked);
            const ExchangeSession session(history.qtemp.path());
            const StagingFolder staging(history.folder);
            history.writeSet(staging.path(), false);
            AlongsideReplacement alongside;
            alongside.placedHoldTemparioWork = told;
            replaceWorkingTables(history.folder, WhenNotStaged::Keep, "set 0", alongside);
            EXPECT_EQ(noteFromText(test::readFile(history.folder.stepBackNote())).holdsTemparioWork,
                      told.value_or(worked));
        }
    }
    EXPECT_FALSE(tablesHoldTemparioWork(nullptr));  // a set without ASIGT
}

// Any step back is put back whole, and the tables it replaces are kept as the most recent one.
TEST(StepBackHistory, AnyStepBackIsPutBackAndThatTooCanBeUndone) {
    History history;
    history.writeSet(history.qtemp.path(), true);
    const test::Snapshot first = test::snapshotOf(history.qtemp.path());
    history.replace(false);
    history.replace(false);
    const test::Snapshot third = test::snapshotOf(history.qtemp.path());
    {
        const ExchangeSession session(history.qtemp.path());
        EXPECT_EQ(restoreStepBack(session, "antes de reponer", 3), std::nullopt);
        EXPECT_EQ(restoreStepBack(session, "antes de reponer", 2), "set 1");
    }
    EXPECT_EQ(test::snapshotOf(history.qtemp.path()), first);
    EXPECT_EQ(history.notes().front(), "antes de reponer");
    {
        const ExchangeSession session(history.qtemp.path());
        EXPECT_EQ(restoreStepBack(session, "otra vez", 1), "antes de reponer");
    }
    EXPECT_EQ(test::snapshotOf(history.qtemp.path()), third);
}

}  // namespace
}  // namespace quimbo::exchange
