// The rehearsal of an export is the export with another destination: where the export fails it
// fails with the export's own words, it compares with the tables that the export would find, and
// it still writes nothing in the exchange folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <new>

#include "app/export_run.hpp"
#include "exchange/exchange_folder.hpp"
#include "exchange/exchange_session.hpp"
#include "exchange/replacement_journal.hpp"
#include "export/export_fixture.hpp"
#include "support/directory_snapshot.hpp"
#include "support/error_of.hpp"
#include "support/injected_fault.hpp"
#include "support/lock_holder.hpp"
#include "support/scripted_seam.hpp"

namespace quimbo::app {
namespace {

namespace fs = std::filesystem;

// The miniature school over a set of working tables already in place, its Séneca file outside the
// exchange folder so that the folder can be compared whole before and after a rehearsal.
struct Rehearsals {
    test::ExportFixture fixture;
    test::TempDir senecaFolder;
    fs::path seneca = senecaFolder / "centro.xml";
    fs::path qtemp = fixture.qtemp.path();
    // What the course dialog does; every course as ESO 1 unless a test says otherwise.
    test::ScriptedCourseDialog::Answer courses = test::everyCourseAs("ESO", "1");

    Rehearsals() {
        test::writeOldWorkingSet(qtemp);
        test::writeFile(seneca, test::miniatureSchool().xml());
    }

    std::pair<RunOutcome, FinishedRun> run(bool rehearsal) {
        test::ScriptedSeam seam;
        seam.files = {seneca.string()};
        seam.courses.then(courses);
        ProcessState state;
        const Environment environment{qtemp, fixture.program.path()};
        const RunOutcome outcome = rehearsal ? rehearseExport(state, seam, environment)
                                             : runExport(state, seam, environment);
        return {outcome, seam.finished.empty() ? FinishedRun{} : seam.finished.front()};
    }
    std::string errorOfRun(bool rehearsal) {
        return test::errorOf([&] { run(rehearsal); });
    }
};

// Each fault that stops the export stops the rehearsal first, with the same message, and the
// rehearsal leaves the exchange folder as it found it.
TEST(ExportRehearsal, FailsWhereTheExportFailsWithTheExportsWords) {
    using Arrange = std::function<std::shared_ptr<void>(Rehearsals&)>;
    struct Case {
        const char* what;
        Arrange arrange;  // what holds the fault for as long as both runs last
        std::function<std::string(const Rehearsals&)> said;
    };
    const Case cases[] = {
        {"no exchange folder",
         [](Rehearsals& r) {
             r.qtemp = r.fixture.qtemp / "QTEMP";
             return nullptr;
         },
         [](const Rehearsals& r) {
             return "No existe la carpeta de intercambio de Tempario " + r.qtemp.string();
         }},
        {"an exchange folder where nothing can be made",
         [](Rehearsals& r) {
             return std::make_shared<test::InjectedCreateFault>([q = r.qtemp](const fs::path& p) {
                 return p.parent_path() == q ? std::make_error_code(std::errc::permission_denied)
                                             : std::error_code();
             });
         },
         [](const Rehearsals& r) {
             return "No se puede trabajar en la carpeta de intercambio de Tempario " +
                    r.qtemp.string() + ". Compruebe que tiene permiso de escritura en ella.";
         }},
        {"another run holding the exchange folder",
         [](Rehearsals& r) { return std::make_shared<exchange::ExchangeSession>(r.qtemp); },
         [](const Rehearsals& r) {
             return "Otra conversión está usando ahora la carpeta de intercambio de Tempario " +
                    r.qtemp.string();
         }},
        {"a working table held by Tempario",
         [](Rehearsals& r) { return std::make_shared<test::LockHolder>(r.qtemp / "PROFT.DBF"); },
         [](const Rehearsals& r) {
             return "La tabla " + (r.qtemp / "PROFT.DBF").string() + " está en uso";
         }},
        {"a table whose rows cannot be written",
         [](Rehearsals&) {
             return std::make_shared<test::InjectedWriteFault>(
                 [](const fs::path& p, std::uint64_t offset) {
                     return p.filename() == "PROFT.DBF" && offset > 0;
                 });
         },
         [](const Rehearsals& r) {
             // Named where the user knows it, never in the folder where it was being built.
             return "No se ha podido escribir en la tabla " + (r.qtemp / "PROFT.DBF").string();
         }},
        {"no memory left",
         [](Rehearsals& r) {
             r.courses = [](const fs::path&) -> exporting::CourseDialogResult {
                 throw std::bad_alloc();
             };
             return nullptr;
         },
         [](const Rehearsals&) {
             return std::string(
                 "No hay memoria suficiente para terminar la exportación. No se "
                 "ha modificado ninguna tabla de trabajo de Tempario.");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rehearsals r;
        const std::shared_ptr<void> fault = c.arrange(r);
        const test::Snapshot before = test::treeSnapshotOf(r.fixture.qtemp.path());
        const std::string rehearsed = r.errorOfRun(true);
        EXPECT_TRUE(test::mentions(rehearsed, c.said(r)));
        EXPECT_EQ(test::treeSnapshotOf(r.fixture.qtemp.path()), before);
        EXPECT_FALSE(fs::exists(r.senecaFolder / "centro.xml.ensayo-exportacion.html"));
        EXPECT_EQ(r.errorOfRun(false), rehearsed);
    }
}

// An export killed half-way left its replacement under way: a table put aside, its new one not
// yet in. The rehearsal compares with the tables that the export will find once that is undone,
// and leaves the half-made replacement for the export to put right.
TEST(ExportRehearsal, ComparesWithTheTablesTheExportWillFindAfterAKilledOne) {
    Rehearsals r;
    ASSERT_EQ(r.run(false).first, RunOutcome::Finished);
    const exchange::ExchangeFolder folder(r.qtemp);
    fs::create_directories(folder.replacing());
    fs::create_directories(folder.staging());
    fs::copy_file(r.qtemp / "PROFT.DBF", folder.staging() / "PROFT.DBF");
    fs::rename(r.qtemp / "PROFT.DBF", folder.replacing() / "PROFT.DBF");
    exchange::writeJournal(folder.journal(), {false,
                                              {{exchange::Move::Kind::Out, "PROFT.DBF"},
                                               {exchange::Move::Kind::In, "PROFT.DBF"}}});
    const test::Snapshot halfMade = test::treeSnapshotOf(r.qtemp);

    const auto [rehearsed, rehearsal] = r.run(true);
    ASSERT_EQ(rehearsed, RunOutcome::Rehearsed) << rehearsal.text;
    EXPECT_EQ(test::treeSnapshotOf(r.qtemp), halfMade);
    const auto [exported, exportRun] = r.run(false);
    ASSERT_EQ(exported, RunOutcome::Finished);
    EXPECT_FALSE(exportRun.changes.empty());
    EXPECT_EQ(rehearsal.changes, exportRun.changes);
    // The teachers were there all along: none of them is new.
    EXPECT_EQ(rehearsal.changes.find("profesor"), std::string::npos) << rehearsal.changes;
}

}  // namespace
}  // namespace quimbo::app
