// The order that makes a replacement of the working tables survive a kill or a power cut, and the
// few syncs it takes: every file synced before it is moved, the journal on disk before the first
// move, the moves made one after another without a sync between them (the old files out, their
// two folders synced once, the new files in), then each folder they went between synced once,
// and only then the journal marked "hecho" and, after the step back took its place, removed. An
// undo syncs the folders once too, before the journal goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "access/table.hpp"
#include "exchange/exchange_session.hpp"
#include "exchange/replacement_journal.hpp"
#include "exchange/working_set_replacement.hpp"
#include "export/export_fixture.hpp"
#include "platform/fault_hooks.hpp"
#include "platform/file_moves.hpp"
#include "platform/paths.hpp"
#include "support/directory_snapshot.hpp"
#include "support/error_of.hpp"
#include "support/injected_fault.hpp"
#include "support/table_rows.hpp"
#include "support/temp_dir.hpp"

namespace quimbo::exchange {
namespace {

namespace fs = std::filesystem;
using platform::DiskEvent;
using platform::DiskStep;
using test::kWorkingTables;

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool same(const fs::path& a, const fs::path& b) {
    return a.lexically_normal() == b.lexically_normal();
}

struct ReplacementOrderTest : ::testing::Test {
    test::TempDir qtemp;
    ExchangeFolder folder{qtemp.path()};

    void SetUp() override {
        test::writeOldWorkingSet(qtemp.path());
        test::writeFile(qtemp / "PROFT.MDX", "index of PROFT");
        // On disk already, as Tempario left it: nothing of the old set is synced by the run.
        std::vector<fs::path> old;
        for (const auto& entry : fs::directory_iterator(qtemp.path())) {
            old.push_back(entry.path());
        }
        ASSERT_TRUE(platform::payOwedSyncs(old).empty());
    }
    void stageAll() {
        fs::create_directories(folder.staging());
        for (const char* table : kWorkingTables) {
            test::writeTable(folder.staging(), table, {access::textField("NUEVA", 8)},
                             {{{"NUEVA", std::string("new ") + table}}});
        }
    }
    // A move of a working table's file: out of the exchange directory or into it.
    bool tableMove(const DiskEvent& event) const {
        if (event.step != DiskStep::Moved) {
            return false;
        }
        const fs::path from = event.path.parent_path();
        const fs::path to = event.to.parent_path();
        return (same(from, folder.qtemp()) && same(to, folder.replacing())) ||
               (same(from, folder.staging()) && same(to, folder.qtemp())) ||
               (same(from, folder.replacing()) && same(to, folder.qtemp())) ||
               (same(from, folder.qtemp()) && same(to, folder.staging()));
    }
};

// The index of the first event from `start` on that is `step` on `path` (its target for a move).
std::size_t find(const std::vector<DiskEvent>& events, DiskStep step, const fs::path& path,
                 std::size_t start = 0) {
    for (std::size_t i = start; i < events.size(); ++i) {
        const fs::path& subject = step == DiskStep::Moved ? events[i].to : events[i].path;
        if (events[i].step == step && same(subject, path)) {
            return i;
        }
    }
    return kNone;
}

std::size_t countOf(const std::vector<DiskEvent>& events, DiskStep step, const fs::path& path,
                    std::size_t start, std::size_t end) {
    std::size_t count = 0;
    for (std::size_t i = start; i < end && i < events.size(); ++i) {
        count += events[i].step == step && same(events[i].path, path) ? 1 : 0;
    }
    return count;
}

TEST_F(ReplacementOrderTest, EachFolderIsSyncedOnceAfterTheMovesAndBeforeTheJournalSaysDone) {
    std::vector<DiskEvent> events;
    std::vector<bool> journalsInPlace;  // whether each journal moved into place said "hecho"
    {
        const ExchangeSession session(qtemp.path());
        test::RecordedDiskSteps steps([&](const DiskEvent& event) {
            if (event.step == DiskStep::Moved && same(event.to, folder.journal())) {
                journalsInPlace.push_back(readJournal(folder.journal()).done);
            }
        });
        stageAll();
        replaceWorkingTables(folder, WhenNotStaged::Keep, "antes de la prueba");
        events = steps.events();
    }
    std::vector<std::size_t> moves;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (tableMove(events[i])) {
            moves.push_back(i);
        }
    }
    ASSERT_EQ(moves.size(), 19u);  // nine tables out and in, and the index of the old PROFT out
    const std::size_t firstMove = moves.front();
    const std::size_t lastMove = moves.back();
    // The ten old files out, then the nine new ones in, one after another: between them only the
    // two folders of the moves out synced, so that no new table is on disk in the exchange
    // directory before the old one is aside.
    const std::size_t firstIn = moves[10];
    for (std::size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(same(events[moves[i]].to.parent_path(), folder.qtemp()), i >= 10) << i;
    }
    EXPECT_EQ(moves[9] + 3, firstIn);
    EXPECT_EQ(countOf(events, DiskStep::FolderSynced, folder.replacing(), moves[9], firstIn), 1u);
    EXPECT_EQ(countOf(events, DiskStep::FolderSynced, folder.qtemp(), moves[9], firstIn), 1u);
    EXPECT_EQ(lastMove - firstMove + 1, moves.size() + 2);

    // Every staged table was synced to disk before it was moved in.
    for (const std::size_t move : moves) {
        if (same(events[move].path.parent_path(), folder.staging())) {
            const std::size_t synced = find(events, DiskStep::FileSynced, events[move].path);
            EXPECT_LT(synced, move) << events[move].path;
        }
    }

    // The journal "en curso": synced, moved into place and its folder synced before any move.
    const std::size_t underWay = find(events, DiskStep::Moved, folder.journal());
    ASSERT_NE(underWay, kNone);
    EXPECT_LT(find(events, DiskStep::FileSynced, events[underWay].path), underWay);
    const std::size_t journalFolderSynced =
        find(events, DiskStep::FolderSynced, folder.own(), underWay);
    EXPECT_LT(journalFolderSynced, firstMove);

    // The step back's note: written in its new folder and synced with the new tables, before any
    // move; its folder's entry is synced with the tables put aside.
    const std::size_t note = find(events, DiskStep::FileSynced, folder.replacing() / "LEAME.txt");
    ASSERT_NE(note, kNone);
    EXPECT_LT(note, firstMove);
    EXPECT_EQ(countOf(events, DiskStep::FolderSynced, folder.replacing(), 0, firstMove), 0u);

    // The journal "hecho" comes only after each folder the moves went between was synced once.
    // It was written beside its place and synced with the new tables, before any move.
    const std::size_t done = find(events, DiskStep::Moved, folder.journal(), underWay + 1);
    ASSERT_NE(done, kNone);
    EXPECT_GT(done, lastMove);
    for (const fs::path& moved : {folder.qtemp(), folder.replacing(), folder.staging()}) {
        EXPECT_EQ(countOf(events, DiskStep::FolderSynced, moved, lastMove, done), 1u) << moved;
    }
    EXPECT_LT(find(events, DiskStep::FileSynced, events[done].path), firstMove);
    EXPECT_EQ(journalsInPlace, (std::vector<bool>{false, true}));
    EXPECT_NE(find(events, DiskStep::FolderSynced, folder.own(), done), kNone);

    // Then the step back takes its place, and only once that is on disk does the journal go.
    const std::size_t stepBack = find(events, DiskStep::Moved, folder.stepBack(), done);
    const std::size_t removed = find(events, DiskStep::Removed, folder.journal(), done);
    ASSERT_NE(stepBack, kNone);
    ASSERT_NE(removed, kNone);
    EXPECT_LT(find(events, DiskStep::FolderSynced, folder.own(), stepBack), removed);

    // Eight folder syncs in all, whatever the number of tables: the journal's folder at its two
    // moves into place and at the step back, the two folders of the moves out, and the three
    // folders of all the moves. The journal's removal is not waited for: found again after a
    // power cut, it tells a finished replacement, and the start tidies up again.
    const auto folderSyncs = std::count_if(events.begin(), events.end(), [](const DiskEvent& e) {
        return e.step == DiskStep::FolderSynced;
    });
    EXPECT_EQ(folderSyncs, 8);
}

TEST_F(ReplacementOrderTest, AnUndoSyncsTheFoldersOnceBeforeTheJournalGoes) {
    const test::Snapshot before = test::snapshotOf(qtemp.path());
    std::vector<DiskEvent> events;
    std::string error;
    {
        const ExchangeSession session(qtemp.path());
        stageAll();
        test::RecordedDiskSteps steps;
        // The new PROFT cannot be moved in, as on a full disk for a moment: the moves made are
        // undone (the old PROFT goes back in).
        bool failed = false;
        test::InjectedWriteFault fault([&](const fs::path& path, std::uint64_t) {
            if (failed || !same(path, folder.qtemp() / "PROFT.DBF")) {
                return false;
            }
            return failed = true;
        });
        error = test::errorOf([&] { replaceWorkingTables(folder, WhenNotStaged::Keep, "x"); });
        events = steps.events();
    }
    EXPECT_NE(error.find("No se ha modificado nada."), std::string::npos) << error;
    EXPECT_EQ(test::snapshotOf(qtemp.path()), before);

    std::size_t lastMove = kNone;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (tableMove(events[i])) {
            lastMove = i;
        }
    }
    ASSERT_NE(lastMove, kNone);
    // The last move is one back out of the exchange directory or into it from the step back.
    const std::size_t removed = find(events, DiskStep::Removed, folder.journal(), lastMove);
    ASSERT_NE(removed, kNone);
    for (const fs::path& moved : {folder.qtemp(), folder.replacing(), folder.staging()}) {
        EXPECT_EQ(countOf(events, DiskStep::FolderSynced, moved, lastMove, removed), 1u) << moved;
    }
    EXPECT_NE(find(events, DiskStep::FolderSynced, folder.own(), removed), kNone);
}

// The new tables, the step back's note and the journal are synced side by side, the journal put in
// place as soon as it is on disk: a file that cannot be synced stops the replacement before any
// move, a table named as its move would name it, the program's own files by the exchange
// directory, and no journal is left in place, even one put there while a table was synced.
TEST_F(ReplacementOrderTest, AFileThatCannotBeSyncedStopsTheReplacementBeforeAnyMove) {
    struct Case {
        const char* what;
        std::function<bool(const fs::path&)> failing;
        std::string said;
    };
    const Case cases[] = {
        {"a new table",
         [&](const fs::path& path) { return same(path, folder.staging() / "ASIGT.DBF"); },
         "No se puede sustituir la tabla de trabajo " +
             platform::pathToUtf8(folder.qtemp() / "ASIGT.DBF")},
        {"the step back's note",
         [&](const fs::path& path) { return path.filename() == "LEAME.txt"; },
         "No se puede preparar el cambio de las tablas de trabajo"},
        {"the journal",
         [&](const fs::path& path) { return path.filename().string().starts_with(".relevo.txt."); },
         "No se puede preparar el cambio de las tablas de trabajo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ExchangeSession session(qtemp.path());
        stageAll();
        const test::Snapshot before = test::snapshotOf(qtemp.path());
        std::string error;
        std::vector<DiskEvent> events;
        {
            test::RecordedDiskSteps steps;
            test::InjectedFlushFault fault(c.failing);
            error = test::errorOf([&] { replaceWorkingTables(folder, WhenNotStaged::Keep, "x"); });
            events = steps.events();
        }
        EXPECT_TRUE(test::mentions(error, c.said)) << error;
        EXPECT_TRUE(test::mentions(error, "No se ha modificado nada."));
        EXPECT_EQ(test::snapshotOf(qtemp.path()), before);
        EXPECT_FALSE(fs::exists(folder.journal()));
        for (const auto& entry : fs::directory_iterator(folder.own())) {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find("relevo"), std::string::npos) << name;  // nor its temporary
        }
        for (const DiskEvent& event : events) {
            EXPECT_FALSE(tableMove(event)) << event.path;
        }
        fs::remove_all(folder.staging());
    }
}

}  // namespace
}  // namespace quimbo::exchange
