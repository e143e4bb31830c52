// What the program moves or removes is its own: a link planted in its work folder, a step back
// that points outside the exchange directory or a folder it cannot read stops the run with
// nothing touched, on either side of the link.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "access/table.hpp"
#include "exchange/exchange_session.hpp"
#include "exchange/step_back.hpp"
#include "exchange/working_set_replacement.hpp"
#include "export/export_fixture.hpp"
#include "support/directory_snapshot.hpp"
#include "support/error_of.hpp"
#include "support/temp_dir.hpp"

namespace quimbo::exchange {
namespace {

namespace fs = std::filesystem;
using test::errorOf;

// An exchange directory with its nine tables and a step back, beside a private folder elsewhere
// that holds what a planted link would expose.
struct OwnFolderTest : ::testing::Test {
    test::TempDir qtemp;
    test::TempDir elsewhere;
    // The in-class initializer reads qtemp, which works only because qtemp is declared before
    // folder and is therefore built first.
    ExchangeFolder folder{qtemp.path()};

    void SetUp() override {
        // The exchange directory starts with a full set whose single field reads "vieja", so the
        // old tables can be told from the "nueva" ones staged below.
        writeSet(qtemp.path(), "vieja");
        {
            // The session lives only in this block, so it has ended before any test opens its own
            // session or calls putRightAtStart.
            const ExchangeSession session(qtemp.path());
            fs::create_directories(folder.staging());
            writeSet(folder.staging(), "nueva");
            // This leaves "nueva" as the working tables and puts "vieja" aside as a step back, so
            // every test starts with folder.stepBack() already on disk.
            replaceWorkingTables(folder, WhenNotStaged::Keep, "antes de la prueba");
        }
        // Each private file holds "private " plus its own name, so any write, removal or rename
        // made through a planted link shows up in a snapshot.
        for (const char* name : {"PROFT.DBF", "nuevas", "privado.txt"}) {
            test::writeFile(elsewhere / name, std::string("private ") + name);
        }
    }
    static void writeSet(const fs::path& directory, const std::string& value) {
        for (const char* table : test::kWorkingTables) {
            test::writeTable(directory, table, {access::textField("V", 8)}, {{{"V", value}}});
        }
    }
    // Prefixing the private folder and the step back lets a single Snapshot comparison cover the
    // exchange directory, the step back and everything a link could reach, without names from
    // different trees colliding.
    test::Snapshot everything() const {
        test::Snapshot all = test::snapshotOf(qtemp.path());
        for (const auto& [name, bytes] : test::snapshotOf(elsewhere.path())) {
            all["elsewhere/" + name] = bytes;
        }
        // fs::is_directory follows links and is false when the path is absent, so a missing step
        // back adds nothing instead of throwing.
        if (fs::is_directory(folder.stepBack())) {
            for (const auto& [name, bytes] : test::snapshotOf(folder.stepBack())) {
                all["anteriores/" + name] = bytes;
            }
        }
        return all;
    }
    // Replaces `entry` with a symbolic link to the private folder (or, for a file, to a private
    // file).
    void plantLink(const fs::path& entry, bool toFolder) {
        // Creating a link fails if something already exists at the path, so the real entry is
        // removed first.
        fs::remove_all(entry);
        if (toFolder) {
            fs::create_directory_symlink(elsewhere.path(), entry);
        } else {
            fs::create_symlink(elsewhere / "privado.txt", entry);
        }
    }
};

TEST_F(OwnFolderTest,
       ALinkInPlaceOfAnyOfTheProgramsOwnEntriesStopsEveryRunBeforeItTouchesAnything) {
    const struct {
        const char* what;
        fs::path entry;
        bool toFolder;
    } cases[] = {
        {"the work folder", folder.own(), true},
        {"the staging folder", folder.staging(), true},
        {"the step back", folder.stepBack(), true},
        {"the folder of tables being put aside", folder.replacing(), true},
        {"the folder of an old step back being removed", folder.discarded(), true},
        {"the copy of the tables as the last export wrote them", folder.tablesAsExported(), true},
        {"the journal", folder.journal(), false},
        {"the run lock", folder.lockFile(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case works on a fresh real copy of the work folder, and the untouched original is
        // moved back afterwards, so a link planted by one case cannot leak into the next.
        const fs::path saved = qtemp / "saved-own";
        fs::rename(folder.own(), saved);
        fs::create_directories(folder.own());
        fs::copy(saved, folder.own(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // The link goes in after the copy is made, so for the work folder itself the copied tree
        // is replaced wholesale by a link to the private folder.
        plantLink(c.entry, c.toFolder);
        const test::Snapshot before = everything();
        // Both entry points, the start-up tidy-up and opening a session, must refuse the same
        // planted link.
        for (const auto& run : std::vector<std::function<void()>>{
                 [&] { putRightAtStart(qtemp.path()); },
                 [&] { const ExchangeSession session(qtemp.path()); }}) {
            const std::string error = errorOf(run);
            EXPECT_NE(error.find("enlace a otro lugar"), std::string::npos) << error;
            EXPECT_NE(error.find("no se ha modificado nada"), std::string::npos) << error;
            // Comparing after each run, not only after the last one, pins the change on whichever
            // run made it.
            EXPECT_EQ(everything(), before);
        }
        // fs::remove_all does not follow symbolic links, so when the work folder is a link only
        // the link goes and the private folder survives.
        fs::remove_all(folder.own());
        fs::rename(saved, folder.own());
    }
}

// A step back discarded while the run went on that turns out to be a link is removed as a link:
// what it points to stays whole.
TEST_F(OwnFolderTest, ADiscardedStepBackThatIsALinkIsRemovedWithoutFollowingIt) {
    const test::Snapshot elsewhereBefore = test::snapshotOf(elsewhere.path());
    {
        const ExchangeSession session(qtemp.path());
        fs::create_directories(folder.discarded());
        // The link sits inside the discarded folder, which the replacement below clears out, so
        // removing it must not follow it into the private folder.
        fs::create_directory_symlink(elsewhere.path(), folder.discarded() / "7");
        fs::create_directories(folder.staging());
        writeSet(folder.staging(), "otra");
        replaceWorkingTables(folder, WhenNotStaged::Keep, "antes de otra");
    }
    EXPECT_EQ(test::snapshotOf(elsewhere.path()), elsewhereBefore);
    // fs::symlink_status sees a dangling link as existing, so this also proves no link was left
    // behind.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.discarded())));
    EXPECT_EQ(stepBackDescription(folder), "antes de otra");
}

TEST_F(OwnFolderTest, OnlyRegularTablesOfTheStepBackComeBack) {
    // A well-formed table outside the directory shows that a restore is refused because the entry
    // is a link, not because its contents are bad.
    test::writeTable(elsewhere.path(), "AJENA", {access::textField("V", 8)}, {{{"V", "ajena"}}});
    const struct {
        const char* what;
        fs::path target;
    } cases[] = {
        {"a link to a private file", elsewhere / "privado.txt"},
        {"a link to a table outside the exchange directory", elsewhere / "AJENA.DBF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path table = folder.stepBack() / "PROFT.DBF";
        const fs::path saved = qtemp / "saved.dbf";
        // The real table is kept aside so it can be put back once each case ends.
        fs::rename(table, saved);
        fs::create_symlink(c.target, table);
        const test::Snapshot before = test::snapshotOf(qtemp.path());
        {
            const ExchangeSession session(qtemp.path());
            const std::string error = errorOf([&] { restoreStepBack(session, "x"); });
            EXPECT_NE(error.find("PROFT.DBF no es una tabla"), std::string::npos) << error;
            EXPECT_NE(error.find("No se ha modificado nada."), std::string::npos) << error;
        }
        // Taken after the session has closed, so any change the session itself left behind would
        // also count.
        EXPECT_EQ(test::snapshotOf(qtemp.path()), before);
        fs::remove(table);
        fs::rename(saved, table);
    }
}

TEST_F(OwnFolderTest, AWorkingTableThatIsALinkIsNeverCopiedIntoTheStepBack) {
    const fs::path table = qtemp / "AULAT.DBF";
    fs::remove(table);
    fs::create_symlink(elsewhere / "privado.txt", table);
    const test::Snapshot before = everything();
    const ExchangeSession session(qtemp.path());
    fs::create_directories(folder.staging());
    // Staging one table is enough to start a replacement that has to deal with the linked AULAT.
    test::writeTable(folder.staging(), "PERIODOS", {access::textField("V", 8)}, {{{"V", "otra"}}});
    const std::string error =
        errorOf([&] { replaceWorkingTables(folder, WhenNotStaged::Keep, "x"); });
    EXPECT_NE(error.find("AULAT.DBF no es un archivo normal"), std::string::npos) << error;
    EXPECT_EQ(everything(), before);
}

// The step back cannot be read: said as such, never as "nothing to restore". Root reads any
// folder, so the restore runs in a child that has given up root.
TEST_F(OwnFolderTest, AStepBackThatCannotBeReadIsAnErrorNamingIt) {
    // The child runs without root, so everything except the step back is opened up for it to
    // reach.
    fs::permissions(qtemp.path(), fs::perms::all, fs::perm_options::add);
    for (const auto& entry : fs::recursive_directory_iterator(qtemp.path())) {
        fs::permissions(entry.path(), fs::perms::all, fs::perm_options::add);
    }
    fs::permissions(folder.stepBack(), fs::perms::none, fs::perm_options::replace);
    const test::TempDir scratch;
    fs::permissions(scratch.path(), fs::perms::all, fs::perm_options::add);
    const fs::path message = scratch / "error.txt";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With root the child drops to fixed non-root ids; exit code 3 marks a failed drop, which
        // the parent's status check turns into a failure.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(3);
        }
        const std::string error = errorOf([&] {
            const ExchangeSession session(qtemp.path());
            restoreStepBack(session, "x");
        });
        // The child cannot share memory with the parent, so its error text travels through a file
        // in scratch.
        test::writeFile(message, error);
        // _exit skips destructors and the test runner's teardown, so the child never removes the
        // parent's temporary folders.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Permissions are restored before the assertions, so an early return still leaves a folder
    // that TempDir can remove.
    fs::permissions(folder.stepBack(), fs::perms::owner_all, fs::perm_options::replace);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string error = test::readFile(message);
    EXPECT_NE(error.find("No se puede leer la carpeta " + folder.stepBack().string()),
              std::string::npos)
        << error;
}

}  // namespace
}  // namespace quimbo::exchange
