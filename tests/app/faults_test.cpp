// Faults from outside the program: a missing exchange directory, a table held by another
// program, files that cannot be written or whose writing fails part-way. Each gives a clear
// Spanish error naming the file, and the earlier HORARIOS file and Tempario.ini stay intact.
#include <gtest/gtest.h>

#include "app/export_run.hpp"
#include "app/timetable_run.hpp"
#include "common/error.hpp"
#include "export/export_fixture.hpp"
#include "platform/ini_file.hpp"
#include "support/error_of.hpp"
#include "support/injected_fault.hpp"
#include "support/lock_holder.hpp"
#include "support/scripted_seam.hpp"
#include "support/seneca_builder.hpp"
#include "timetable/timetable_fixture.hpp"

namespace quimbo::app {
namespace {

// Compares the whole file name, not a suffix, so a path in any directory matches when its last
// component equals name exactly.
bool endsWith(const std::filesystem::path& path, const std::string& name) {
    return path.filename() == name;
}

using test::errorOf;

// Each test gets its own fixture, seam and ProcessState, so the files written, the scripted files
// and the resultado value never carry over from one test to the next.
struct FaultsTest : ::testing::Test {
    test::ExportFixture fixture;
    test::ScriptedSeam seam;
    ProcessState state;
    // The first path is the exchange directory and the second the program directory, as the
    // missing-directory test shows by replacing only the first.
    Environment environment() const { return {fixture.qtemp.path(), fixture.program.path()}; }

    // Writes a minimal centro.xml into the exchange directory, with one employee and one school
    // day, and returns its path for the seam to offer as the chosen file.
    std::string seneca() {
        const auto path = fixture.qtemp / "centro.xml";
        test::writeFile(
            path,
            test::withSchoolYear()
                .group("EMPLEADOS",
                       {{{"X", "1"}, {"F", "f"}, {"D", "d"}, {"N", "Ana"}, {"A", "B"}, {"C", "C"}}})
                .group("JORNADAS_ESCOLARES", {{{"X", "M"}, {"D", "d"}}})
                .xml());
        return path.string();
    }
    // Rewrites centro.xml and sets it as the seam's only file before each run, then returns the
    // error text that errorOf captures from the export.
    std::string exportError() {
        seam.files = {seneca()};
        return errorOf([&] { runExport(state, seam, environment()); });
    }
    std::string importError() {
        seam.files = {seneca()};
        return errorOf([&] { runTimetableExport(state, seam, environment()); });
    }
    // Gives the timetable export the tables it reads: the small school, empty CURSOST and AULAT,
    // and one PERIODOS row for the school year.
    void writeSchoolTables() {
        test::SmallSchool{}.write(fixture.qtemp.path());
        test::writeTable(fixture.qtemp.path(), "CURSOST", tempario::cursostFields(), {});
        test::writeTable(fixture.qtemp.path(), "AULAT", tempario::aulatFields(), {});
        test::writeTable(
            fixture.qtemp.path(), "PERIODOS", tempario::periodosFields(),
            {{{"CURSOANNO", "2026"}, {"F_INICIO", "15/09/2026"}, {"F_FIN", "22/06/2027"}}});
    }
};

// QTEMP is a child of the real exchange directory that is never created. Both kinds of run must
// name it with the same Spanish message.
TEST_F(FaultsTest, AMissingExchangeDirectoryIsNamed) {
    const auto missing = fixture.qtemp / "QTEMP";
    seam.files = {seneca()};
    const std::string exported = errorOf([&] {
        runExport(state, seam, {missing, fixture.program.path()});
    });
    const std::string named = "No existe la carpeta de intercambio de Tempario " + missing.string();
    EXPECT_NE(exported.find(named), std::string::npos) << exported;
    // The seam's files are set again before the second run rather than relying on what the first
    // run left.
    seam.files = {seneca()};
    const std::string imported = errorOf([&] {
        runTimetableExport(state, seam, {missing, fixture.program.path()});
    });
    EXPECT_NE(imported.find(named), std::string::npos) << imported;
    // Neither run creates the missing directory on its way to failing.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// PROFT holds one row and AULAT none, so any rewrite by the export would change their bytes or
// their single VIEJA column.
TEST_F(FaultsTest, ATableHeldByAnotherProgramIsReportedAndKept) {
    test::writeTable(fixture.qtemp.path(), "PROFT", {access::textField("VIEJA", 2)},
                     {{{"VIEJA", "ok"}}});
    test::writeTable(fixture.qtemp.path(), "AULAT", {access::textField("VIEJA", 2)}, {});
    const std::string before = test::readFile(fixture.qtemp / "PROFT.DBF");
    {
        // The lock is held only inside this block, so the byte comparison below runs after it is
        // released.
        test::LockHolder tempario(fixture.qtemp / "PROFT.DBF");
        const std::string error = exportError();
        EXPECT_NE(error.find("La tabla " + (fixture.qtemp / "PROFT.DBF").string() +
                             " está en uso por otro programa"),
                  std::string::npos)
            << error;
    }
    EXPECT_EQ(test::readFile(fixture.qtemp / "PROFT.DBF"), before);
    EXPECT_EQ(fixture.column("AULAT", "VIEJA").size(), 0U);  // later steps never ran
    EXPECT_EQ(test::readRows(fixture.qtemp.path(), "AULAT").size(), 0U);
}

TEST_F(FaultsTest, TheTimetableExportRefusesASolutionHeldElsewhere) {
    writeSchoolTables();
    test::LockHolder tempario(fixture.qtemp / "SOLUC.DBF");
    const std::string error = importError();
    // Only the file name and the message are matched, so the test does not depend on how the
    // directory part of the path is written.
    EXPECT_NE(error.find("SOLUC.DBF está en uso por otro programa"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(fixture.qtemp / "ResultadoQuimbocentro.xml"));
}

TEST_F(FaultsTest, AWriteThatFailsPartWayNamesTheTableAndSparesTheOthers) {
    test::writeTable(fixture.qtemp.path(), "AULAT", {access::textField("VIEJA", 2)}, {});
    test::InjectedWriteFault diskFull([](const std::filesystem::path& path, std::uint64_t offset) {
        return endsWith(path, "PROFT.DBF") && offset > 0;  // the file is made, its rows fail
    });
    // PROFT.DBF did not exist before the run, so the check below shows that the partly written
    // file is removed as well.
    const std::string error = exportError();
    EXPECT_NE(error.find("PROFT.DBF (¿disco lleno o sin permiso de escritura?)"), std::string::npos)
        << error;
    EXPECT_NE(error.find("No se ha modificado ninguna tabla de trabajo de Tempario."),
              std::string::npos)
        << error;
    EXPECT_FALSE(std::filesystem::exists(fixture.qtemp / "PROFT.DBF"));
    // Reopening AULAT and finding VIEJA still as its first field shows that the old table was not
    // replaced after PROFT failed.
    access::Table rooms(fixture.qtemp.path(), "AULAT");
    rooms.open();
    EXPECT_EQ(rooms.fields().front().name, "VIEJA");
}

TEST_F(FaultsTest, AFailedSaveLeavesTheEarlierHorariosFileIntact) {
    writeSchoolTables();
    const auto output = fixture.qtemp / "ResultadoQuimbocentro.xml";
    test::writeFile(output, "el horario que ya se subió a Séneca");
    {
        test::InjectedWriteFault cannotWrite(
            [&](const std::filesystem::path& path, std::uint64_t) { return path == output; });
        const std::string error = importError();
        EXPECT_NE(error.find("No se puede escribir el archivo " + output.string()),
                  std::string::npos)
            << error;
    }
    EXPECT_EQ(test::readFile(output), "el horario que ya se subió a Séneca");
    for (const auto& entry : std::filesystem::directory_iterator(fixture.qtemp.path())) {
        EXPECT_EQ(entry.path().extension() == ".tmp", false) << entry.path();  // none left
    }
    // A failed save leaves resultado at 0, whereas the finished run in the next test sets it to 1.
    EXPECT_EQ(state.resultado, 0);
}

TEST_F(FaultsTest, AReviewPageThatCannotBeWrittenIsReportedAndUndoesNothing) {
    writeSchoolTables();
    const auto page = fixture.qtemp / "ResultadoQuimbocentro.xml.revision.html";
    test::InjectedWriteFault cannotWrite(
        [&](const std::filesystem::path& path, std::uint64_t) { return path == page; });
    seam.files = {seneca()};
    // A failing review page does not fail the run: the HORARIOS file is still written and the run
    // reports Finished.
    EXPECT_EQ(runTimetableExport(state, seam, environment()), RunOutcome::Finished);
    EXPECT_TRUE(std::filesystem::exists(fixture.qtemp / "ResultadoQuimbocentro.xml"));
    EXPECT_FALSE(std::filesystem::exists(page));
    // This is an ASSERT so that the indexing below never reads past the end of the messages.
    ASSERT_EQ(seam.messages.size(), 2U);
    EXPECT_NE(seam.messages[0].find("no la página de revisión " + page.string()), std::string::npos)
        << seam.messages[0];
    EXPECT_EQ(seam.messages[1], "Proceso finalizado");
    EXPECT_EQ(state.resultado, 1);
}

TEST_F(FaultsTest, AFailedIniWriteLeavesTheEarlierIniIntact) {
    const auto ini = fixture.program / "Tempario.ini";
    test::writeFile(ini, "; Tempario\r\n[Transformadores]\r\nTransformado=1\r\n");
    test::InjectedWriteFault cannotWrite(
        [&](const std::filesystem::path& path, std::uint64_t) { return path == ini; });
    const std::string error =
        errorOf([&] { platform::writeIniValue(ini, "Transformadores", "Transformado", "-1"); });
    // Unlike the Spanish messages of the runs, this one from the INI writer is matched in full and
    // is in English.
    EXPECT_EQ(error, "Unable to write to " + ini.string());
    // The earlier contents, CRLF line ends included, must survive unchanged.
    EXPECT_EQ(test::readFile(ini), "; Tempario\r\n[Transformadores]\r\nTransformado=1\r\n");
}

}  // namespace
}  // namespace quimbo::app
