// The working tables replaced as one set: all of them or none, whatever fails and wherever;
// the set replaced kept as one step back; one run at a time in an exchange directory.
#include "exchange/working_set_replacement.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "access/table.hpp"
#include "common/error.hpp"
#include "exchange/exchange_session.hpp"
#include "exchange/replacement_journal.hpp"
#include "exchange/step_back.hpp"
#include "exchange/step_back_history.hpp"
#include "exchange/step_back_note.hpp"
#include "export/export_fixture.hpp"
#include "platform/file_times.hpp"
#include "support/directory_snapshot.hpp"
#include "support/error_of.hpp"
#include "support/injected_fault.hpp"
#include "support/lock_holder.hpp"
#include "support/table_rows.hpp"
#include "support/temp_dir.hpp"
#include "text/case_folding.hpp"

namespace quimbo::exchange {
namespace {

namespace fs = std::filesystem;
using test::kWorkingTables;

using test::errorOf;

// An exchange directory with a set of working tables of its own, some of whose files are named
// in small letters or carry an index, as Tempario leaves them, beside files of Tempario's that
// no replacement may touch.
struct ReplacementTest : ::testing::Test {
    test::TempDir qtemp;
    ExchangeFolder folder{qtemp.path()};

    void SetUp() override {
        test::writeOldWorkingSet(qtemp.path());
        fs::rename(qtemp / "CURSOST.DBF", qtemp / "cursost.dbf");
        test::writeFile(qtemp / "PROFT.MDX", "index of PROFT");
        test::writeFile(qtemp / "SOLUC.DBF", "Tempario's solution");
        test::writeFile(qtemp / "TEMPARIO.CFG", "Tempario's settings");
    }
    // Stages a new version of `tables` as a run builds them.
    void stage(std::initializer_list<const char*> tables) {
        fs::create_directories(folder.staging());
        for (const char* table : tables) {
            test::writeTable(folder.staging(), table, {access::textField("NUEVA", 8)},
                             {{{"NUEVA", std::string("new ") + table}}});
        }
    }
    void stageAll() {
        fs::create_directories(folder.staging());
        for (const char* table : kWorkingTables) {
            stage({table});
        }
    }
    bool leftNothingBehind() const {
        return !fs::exists(folder.journal()) && !fs::exists(folder.staging()) &&
               !fs::exists(folder.replacing());
    }
};

TEST_F(ReplacementTest, EveryStagedTableTakesItsPlaceAndTheOldSetBecomesTheStepBack) {
    const test::Snapshot before = test::snapshotOf(qtemp.path());
    test::Snapshot staged;
    const std::time_t startedAt = platform::secondNow();
    {
        const ExchangeSession session(qtemp.path());
        stageAll();
        staged = test::snapshotOf(folder.staging());
        replaceWorkingTables(folder, WhenNotStaged::Keep, "antes de la prueba");
    }
    const std::time_t endedAt = platform::secondNow();
    const test::Snapshot after = test::snapshotOf(qtemp.path());
    for (const char* table : kWorkingTables) {
        const std::string name = std::string(table) + ".DBF";
        EXPECT_EQ(after.at(name), staged.at(name)) << table;
    }
    EXPECT_FALSE(after.contains("cursost.dbf"));
    EXPECT_FALSE(after.contains("PROFT.MDX"));  // an index of the old table would not fit
    EXPECT_EQ(after.at("SOLUC.DBF"), "Tempario's solution");
    EXPECT_EQ(after.at("TEMPARIO.CFG"), "Tempario's settings");

    test::Snapshot stepBack = test::snapshotOf(folder.stepBack());
    // The files as the system spells them (a file system that ignores case may keep either), and
    // the second at which the new tables took their place.
    const StepBackNote note = noteFromText(stepBack.at("LEAME.txt"));
    EXPECT_EQ(note.description, "antes de la prueba");
    std::string files;
    for (const std::string& file : note.files.value_or(std::vector<std::string>{})) {
        files += text::foldCase(file) + " ";
    }
    EXPECT_EQ(files,
              "PERIODOS.DBF CURSOST.DBF ASIGNOMT.DBF ASIGNOMT2.DBF PROFT.DBF PROFT.MDX AULAT.DBF "
              "GRUPOST.DBF ASIGT.DBF DIASHORAST.DBF ");
    ASSERT_TRUE(note.replacedAt.has_value());
    EXPECT_GE(*note.replacedAt, startedAt);
    EXPECT_LE(*note.replacedAt, endedAt);
    EXPECT_EQ(stepBackReplacedAt(folder), note.replacedAt);
    stepBack.erase("LEAME.txt");
    test::Snapshot oldSet = before;
    oldSet.erase("SOLUC.DBF");
    oldSet.erase("TEMPARIO.CFG");
    EXPECT_EQ(stepBack, oldSet);
    EXPECT_TRUE(leftNothingBehind());
}

TEST_F(ReplacementTest, TablesNotStagedStayAsTheyAreAndAreKeptInTheStepBackToo) {
    const test::Snapshot before = test::snapshotOf(qtemp.path());
    {
        const ExchangeSession session(qtemp.path());
        stage({"PERIODOS", "CURSOST"});  // what the course dialog's forced exit leaves
        replaceWorkingTables(folder, WhenNotStaged::Keep, "forzada");
    }
    const test::Snapshot after = test::snapshotOf(qtemp.path());
    EXPECT_NE(after.at("PERIODOS.DBF"), before.at("PERIODOS.DBF"));
    EXPECT_TRUE(after.contains("CURSOST.DBF"));
    for (const char* kept : {"ASIGNOMT.DBF", "ASIGNOMT2.DBF", "PROFT.DBF", "PROFT.MDX", "AULAT.DBF",
                             "GRUPOST.DBF", "ASIGT.DBF", "DIASHORAST.DBF"}) {
        EXPECT_EQ(after.at(kept), before.at(kept)) << kept;
        EXPECT_EQ(test::snapshotOf(folder.stepBack()).at(kept), before.at(kept)) << kept;
    }
    EXPECT_TRUE(leftNothingBehind());
}

TEST_F(ReplacementTest, AFailureAtAnyWriteOrMoveLeavesEveryTableAsItWas) {
    const test::Snapshot before = test::snapshotOf(qtemp.path());
    bool completed = false;
    for (int failing = 1; !completed; ++failing) {
        SCOPED_TRACE("the write that fails: " + std::to_string(failing));
        fs::remove_all(folder.own());
        const ExchangeSession session(qtemp.path());
        stageAll();
        int writes = 0;
        std::string error;
        {
            test::InjectedWriteFault fault(
                [&](const fs::path&, std::uint64_t) { return ++writes == failing; });
            error = errorOf([&] { replaceWorkingTables(folder, WhenNotStaged::Keep, "x"); });
        }
        completed = writes < failing;
        if (completed) {
            EXPECT_EQ(error, "(no error)");
            break;
        }
        // Named as the user sees them: never a file of the program's hidden folder.
        EXPECT_EQ(error.find(".transquimbo"), std::string::npos) << error;
        if (error != "(no error)") {
            EXPECT_EQ(test::snapshotOf(qtemp.path()), before) << error;
            EXPECT_FALSE(fs::exists(folder.journal()));
            EXPECT_FALSE(fs::exists(folder.stepBack()));
        } else {
            // Only the tidying up after the replacement was made failed: the new set stands,
            // and the next start finishes the tidying up.
            putRightInterruptedReplacement(folder);
            EXPECT_EQ(test::snapshotOf(folder.stepBack()).at("PERIODOS.DBF"),
                      before.at("PERIODOS.DBF"));
            EXPECT_TRUE(leftNothingBehind());
        }
    }
}

// A full disk that also stops the undo leaves the replacement half-made, as a kill would: the
// next start puts the old set back, even when the staging folder was deleted meanwhile (the
// undo then neither needs it nor takes an old table for a new one).
TEST_F(ReplacementTest, AReplacementLeftHalfMadeIsPutRightAtTheNextStart) {
    for (const bool stagingDeleted : {false, true}) {
        const test::Snapshot before = test::snapshotOf(qtemp.path());
        for (int from = 1;; ++from) {
            SCOPED_TRACE("every write fails from number " + std::to_string(from) +
                         (stagingDeleted ? ", staging folder deleted" : ""));
            fs::remove_all(folder.own());
            std::string error;
            {
                const ExchangeSession session(qtemp.path());
                stageAll();
                int writes = 0;
                test::InjectedWriteFault fault(
                    [&](const fs::path&, std::uint64_t) { return ++writes >= from; });
                error = errorOf([&] { replaceWorkingTables(folder, WhenNotStaged::Keep, "x"); });
            }
            if (error == "(no error)") {
                break;  // the disk filled up only after the replacement
            }
            if (stagingDeleted) {
                fs::remove_all(folder.staging());  // as a person tidying up might
            }
            EXPECT_EQ(errorOf([&] { putRightAtStart(qtemp.path()); }), "(no error)");
            EXPECT_TRUE(test::snapshotOf(qtemp.path()) == before) << error;
            EXPECT_TRUE(leftNothingBehind());
        }
    }
}

// The journal's removal is the one step of a replacement that is not waited for: after a power
// cut the journal that says "hecho" may be found again. The next start then tidies up and
// changes nothing: the new tables stay, and so do the step back and the history.
TEST_F(ReplacementTest, AFinishedReplacementsJournalFoundAgainChangesNothing) {
    std::string finishedJournal;
    {
        const ExchangeSession session(qtemp.path());
        test::RecordedDiskSteps steps([&](const platform::DiskEvent& event) {
            if (event.step == platform::DiskStep::Moved && event.to == folder.journal() &&
                readJournal(folder.journal()).done) {
                finishedJournal = test::treeSnapshotOf(folder.own()).at("relevo.txt");
            }
        });
        stageAll();
        replaceWorkingTables(folder, WhenNotStaged::Keep, "x");
    }
    ASSERT_FALSE(finishedJournal.empty());
    ASSERT_FALSE(fs::exists(folder.journal()));
    const test::Snapshot tables = test::snapshotOf(qtemp.path());
    const test::Snapshot own = test::treeSnapshotOf(folder.own());

    test::writeFile(folder.journal(), finishedJournal);
    EXPECT_EQ(errorOf([&] { putRightAtStart(qtemp.path()); }), "(no error)");
    EXPECT_EQ(test::snapshotOf(qtemp.path()), tables);
    EXPECT_EQ(test::treeSnapshotOf(folder.own()), own);
    EXPECT_TRUE(leftNothingBehind());
}

TEST_F(ReplacementTest, ARunWhoseNewTablesAreNotAllStagedNeverPassesForFinished) {
    const ExchangeSession session(qtemp.path());
    stage({"PERIODOS", "CURSOST", "ASIGNOMT", "ASIGNOMT2", "PROFT", "AULAT", "GRUPOST", "ASIGT"});
    const std::vector<std::string> all(std::begin(kWorkingTables), std::end(kWorkingTables));
    const std::string error = errorOf([&] { requireStaged(folder, all); });
    EXPECT_NE(error.find("(faltan DIASHORAST)"), std::string::npos) << error;
    EXPECT_EQ(error.find(".transquimbo"), std::string::npos)
        << error;  // a folder the user never sees
    EXPECT_EQ(errorOf([&] { requireStaged(folder, {"PERIODOS", "CURSOST"}); }), "(no error)");
    stage({"DIASHORAST"});
    EXPECT_EQ(errorOf([&] { requireStaged(folder, all); }), "(no error)");
}

TEST_F(ReplacementTest, ATableHeldByAnotherProgramStopsItBeforeAnythingMoves) {
    const test::Snapshot before = test::snapshotOf(qtemp.path());
    const ExchangeSession session(qtemp.path());
    stageAll();
    const test::LockHolder tempario(qtemp / "ASIGT.DBF");
    const std::string error =
        errorOf([&] { replaceWorkingTables(folder, WhenNotStaged::Keep, "x"); });
    EXPECT_NE(error.find("ASIGT.DBF está en uso por otro programa"), std::string::npos) << error;
    EXPECT_EQ(test::snapshotOf(qtemp.path()), before);
}

TEST_F(ReplacementTest, OnlyOneRunAtATimeUsesAnExchangeDirectory) {
    const ExchangeSession first(qtemp.path());
    const std::string error = errorOf([&] { ExchangeSession second(qtemp.path()); });
    EXPECT_NE(error.find("Otra conversión está usando ahora la carpeta de intercambio de "
                         "Tempario " +
                         qtemp.path().string()),
              std::string::npos)
        << error;
    EXPECT_EQ(error.find(" quimbo"), std::string::npos) << error;  // a name the user does not know
    EXPECT_NE(error.find("No se ha modificado nada."), std::string::npos);
}

TEST_F(ReplacementTest, TheStartOfAProgramLeavesARunInProgressAlone) {
    const ExchangeSession running(qtemp.path());
    stageAll();
    writeJournal(folder.journal(), {false, {{Move::Kind::Out, "PROFT.DBF"}}});
    putRightAtStart(qtemp.path());
    EXPECT_TRUE(fs::exists(folder.journal()));
    EXPECT_TRUE(fs::exists(folder.staging() / "PROFT.DBF"));
}

TEST_F(ReplacementTest, ADamagedOrForgedJournalStopsTheRunWithoutTouchingAnything) {
    const std::string heading = "TransQuimboSeneca: relevo de tablas de trabajo\n";
    const struct {
        const char* what;
        std::string journal;
    } cases[] = {
        {"no heading", "fuera=PROFT.DBF\n"},
        {"Tempario's solution named as a working table",
         heading + "estado=en curso\nfuera=SOLUC.DBF\ndentro=SOLUC.DBF\n"},
        {"a file of Tempario's moved in", heading + "estado=en curso\ndentro=TEMPARIO.CFG\n"},
        {"a working table's name with another extension",
         heading + "estado=en curso\nfuera=PROFT.CDX\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(folder.staging());
        test::writeFile(folder.staging() / "SOLUC.DBF", "staged");
        const test::Snapshot before = test::snapshotOf(qtemp.path());
        test::writeFile(folder.journal(), c.journal);
        const std::string error = errorOf([&] { ExchangeSession session(qtemp.path()); });
        EXPECT_NE(error.find("está dañado"), std::string::npos) << error;
        EXPECT_EQ(test::snapshotOf(qtemp.path()), before);
        EXPECT_TRUE(fs::exists(folder.staging() / "SOLUC.DBF"));
    }
}

TEST(ReplacementJournal, ReadsBackWhatItWroteAndRefusesAnythingElse) {
    const ReplacementJournal journal{
        true, {{Move::Kind::Out, "cursost.dbf"}, {Move::Kind::In, "CURSOST.DBF"}}};
    EXPECT_EQ(journalFromText(toText(journal), "relevo.txt"), journal);
    const std::string good = toText(journal);
    const struct {
        const char* what;
        std::string text;
    } damaged[] = {
        {"empty", ""},
        {"another heading", "otra cosa\nestado=hecho\n"},
        {"unknown state", good.substr(0, good.find('\n') + 1) + "estado=quizá\n"},
        {"unknown move", good + "borrar=PROFT.DBF\n"},
        {"a path instead of a name", good + "fuera=../PROFT.DBF\n"},
        {"a file that is no working table", good + "fuera=SOLUC.DBF\n"},
        {"a parent folder", good + "dentro=..\n"},
        {"cut short", good.substr(0, good.size() - 1)},
    };
    for (const auto& c : damaged) {
        EXPECT_THROW(journalFromText(c.text, "relevo.txt"), Error) << c.what;
    }
}

struct StepBackTest : ReplacementTest {
    void replaceWith(std::initializer_list<const char*> tables) {
        const ExchangeSession session(qtemp.path());
        stage(tables);
        replaceWorkingTables(folder, WhenNotStaged::Keep, "antes de la exportación del lunes");
    }
    // A replacement by a set whose every table holds `value`, noted "antes de `value`"; gives
    // what the start of that run had to tell.
    std::optional<std::string> replaceAllWith(const std::string& value) {
        const ExchangeSession session(qtemp.path());
        for (const char* table : kWorkingTables) {
            fs::create_directories(folder.staging());
            test::writeTable(folder.staging(), table, {access::textField("NUEVA", 8)},
                             {{{"NUEVA", value}}});
        }
        replaceWorkingTables(folder, WhenNotStaged::Keep, "antes de " + value);
        return session.tidyUpWarning();
    }
};

TEST_F(StepBackTest, RestoringPutsBackTheSetThatTheLastReplacementReplaced) {
    const test::Snapshot original = test::snapshotOf(qtemp.path());
    replaceWith({"PERIODOS", "CURSOST", "ASIGNOMT", "ASIGNOMT2", "PROFT", "AULAT", "GRUPOST",
                 "ASIGT", "DIASHORAST"});
    const test::Snapshot exported = test::snapshotOf(qtemp.path());
    std::optional<std::string> restored;
    {
        const ExchangeSession session(qtemp.path());
        restored = restoreStepBack(session, "antes de restaurar");
    }
    EXPECT_EQ(restored, "antes de la exportación del lunes");
    EXPECT_EQ(test::snapshotOf(qtemp.path()), original);  // cursost.dbf and PROFT.MDX included
    {
        const ExchangeSession session(qtemp.path());
        EXPECT_EQ(restoreStepBack(session, "otra vez"), "antes de restaurar");
    }
    EXPECT_EQ(test::snapshotOf(qtemp.path()), exported);  // a restore can itself be undone
}

// Each replacement's step back takes the place of the one before, which goes into the history of
// step backs; when it cannot, it is gone once the run ends, whether it could first be moved out of
// the way or had to be removed where it was.
TEST_F(StepBackTest, EachReplacementsStepBackTakesThePlaceOfTheOneBefore) {
    struct Case {
        const char* what;
        bool historyRefused;
        bool asideRefused;
        std::size_t inHistory;
    };
    const Case cases[] = {
        {"kept in the history", false, false, 1},
        {"the history refuses it: moved aside", true, false, 0},
        {"the history refuses it and it cannot be moved aside", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder.history());
        replaceAllWith("uno");
        fs::remove_all(folder.history());
        {
            test::InjectedWriteFault refused([&](const fs::path& path, std::uint64_t) {
                return (c.historyRefused && path.parent_path() == folder.history()) ||
                       (c.asideRefused && path.parent_path() == folder.discarded());
            });
            replaceAllWith("dos");
        }
        EXPECT_TRUE(leftNothingBehind());
        EXPECT_FALSE(fs::exists(folder.discarded()));
        EXPECT_EQ(stepBackDescription(folder), "antes de dos");
        EXPECT_EQ(test::readColumn(folder.stepBack(), "PERIODOS", "NUEVA"),
                  std::vector<std::string>{"uno"});
        EXPECT_EQ(olderStepBacks(folder).size(), c.inHistory);
    }
}

// A step back that refuses deletion (a file that some program keeps open, one without
// permission), once the history has no room for it, is set aside whole, so that the next one
// still takes its place and a restore puts back the tables of just before the last export; only
// when its removal keeps failing, at a later start, is the user told which folder to look at, and
// no run is ever stopped by it.
TEST_F(StepBackTest, AStepBackThatCannotBeRemovedNeverBlocksALaterRunAndIsReportedIfItStays) {
    const auto exportAs = [&](const std::string& value) {
        const std::optional<std::string> warning = replaceAllWith(value);
        EXPECT_TRUE(leftNothingBehind()) << value;
        return warning;
    };
    const auto periods = [&] { return test::readColumn(qtemp.path(), "PERIODOS", "NUEVA"); };
    // The history fills up first: the eleventh export is the first to drop a step back.
    const int fill = static_cast<int>(kStepBacksKept);
    std::optional<std::string> warning;
    {
        // Every PERIODOS.DBF kept aside refuses deletion, wherever its folder is moved.
        test::InjectedRemovalFault stubborn([&](const fs::path& path) {
            const fs::path parent = path.parent_path();
            return path.filename() == "PERIODOS.DBF" && parent != qtemp.path() &&
                   parent != folder.staging() && parent != folder.replacing();
        });
        for (int i = 1; i <= fill; ++i) {
            EXPECT_EQ(exportAs(std::to_string(i)), std::nullopt);
        }
        EXPECT_EQ(exportAs("once"), std::nullopt);  // failed once: nothing to tell yet
        warning = exportAs("doce");
        EXPECT_EQ(periods(), std::vector<std::string>{"doce"});
        EXPECT_EQ(listStepBacks(folder).size(), kStepBacksKept);
        const ExchangeSession session(qtemp.path());
        EXPECT_EQ(restoreStepBack(session, "antes de restaurar"), "antes de doce");
        EXPECT_EQ(periods(), std::vector<std::string>{"once"});
    }
    ASSERT_TRUE(warning);
    EXPECT_NE(warning->find("no se puede borrar una copia antigua de las tablas de trabajo que "
                            "TransQuimboSeneca guarda en la carpeta oculta " +
                            folder.discarded().string()),
              std::string::npos)
        << *warning;
    EXPECT_EQ(exportAs("trece"), std::nullopt);  // removable again: removed and not mentioned
    EXPECT_FALSE(fs::exists(folder.discarded()));
}

TEST_F(StepBackTest, RestoringASetWithoutSomeTablePutsTheCurrentOneAside) {
    fs::remove(qtemp / "AULAT.DBF");  // the set before had no AULAT
    const test::Snapshot original = test::snapshotOf(qtemp.path());
    replaceWith({"PERIODOS", "AULAT"});
    ASSERT_TRUE(fs::exists(qtemp / "AULAT.DBF"));
    const ExchangeSession session(qtemp.path());
    ASSERT_TRUE(restoreStepBack(session, "antes de restaurar"));
    EXPECT_EQ(test::snapshotOf(qtemp.path()), original);
    EXPECT_TRUE(fs::exists(folder.stepBack() / "AULAT.DBF"));
}

TEST_F(StepBackTest, AStepBackThatLostOrChangedSomeFileIsNotRestoredAtAll) {
    replaceWith({"PERIODOS", "CURSOST", "ASIGNOMT", "ASIGNOMT2", "PROFT", "AULAT", "GRUPOST",
                 "ASIGT", "DIASHORAST"});
    const fs::path stepBack = folder.stepBack();
    const struct {
        const char* what;
        std::function<void()> damage;
        std::vector<std::string> named;
    } cases[] = {
        {"four tables deleted",
         [&] {
             for (const char* table : {"PROFT.DBF", "AULAT.DBF", "ASIGT.DBF", "GRUPOST.DBF"}) {
                 fs::remove(stepBack / table);
             }
         },
         {"PROFT.DBF", "AULAT.DBF", "ASIGT.DBF", "GRUPOST.DBF"}},
        {"an index deleted", [&] { fs::remove(stepBack / "PROFT.MDX"); }, {"PROFT.MDX"}},
        {"a table that is no dBase table",
         [&] { test::writeFile(stepBack / "AULAT.DBF", "not a table"); },
         {"AULAT.DBF no es una tabla"}},
        {"a folder in a table's place",
         [&] {
             fs::remove(stepBack / "ASIGT.DBF");
             fs::create_directory(stepBack / "ASIGT.DBF");
         },
         {"ASIGT.DBF no es una tabla"}},
    };
    const test::Snapshot saved = test::snapshotOf(stepBack);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        const test::Snapshot before = test::snapshotOf(qtemp.path());
        const ExchangeSession session(qtemp.path());
        const std::string error = errorOf([&] { restoreStepBack(session, "x"); });
        EXPECT_NE(error.find("no está completa"), std::string::npos) << error;
        for (const std::string& name : c.named) {
            EXPECT_NE(error.find(name), std::string::npos) << error;
        }
        EXPECT_NE(error.find("No se ha modificado nada."), std::string::npos) << error;
        EXPECT_EQ(test::snapshotOf(qtemp.path()), before);
        fs::remove_all(stepBack);  // the step back as it was, for the next case
        fs::create_directories(stepBack);
        for (const auto& [name, bytes] : saved) {
            test::writeFile(stepBack / name, bytes);
        }
    }
}

TEST_F(StepBackTest, AStepBackFromBeforeItsFilesWereListedMustHoldAllNineTables) {
    replaceWith({"PERIODOS"});
    test::writeFile(folder.stepBackNote(), "de una versión anterior\n");
    fs::remove(folder.stepBack() / "DIASHORAST.DBF");
    const test::Snapshot before = test::snapshotOf(qtemp.path());
    const ExchangeSession session(qtemp.path());
    const std::string error = errorOf([&] { restoreStepBack(session, "x"); });
    EXPECT_NE(error.find("le faltan DIASHORAST.DBF"), std::string::npos) << error;
    EXPECT_EQ(test::snapshotOf(qtemp.path()), before);
}

TEST_F(StepBackTest, WithoutAStepBackThereIsNothingToRestoreAndNothingChanges) {
    const test::Snapshot before = test::snapshotOf(qtemp.path());
    const ExchangeSession session(qtemp.path());
    EXPECT_EQ(restoreStepBack(session, "x"), std::nullopt);
    fs::create_directories(folder.stepBack());  // a step back without any working table
    test::writeFile(folder.stepBackNote(), "nada\n");
    EXPECT_EQ(restoreStepBack(session, "x"), std::nullopt);
    EXPECT_EQ(test::snapshotOf(qtemp.path()), before);
}

}  // namespace
}  // namespace quimbo::exchange
