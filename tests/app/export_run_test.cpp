#include "app/export_run.hpp"

#include <gtest/gtest.h>

#include "common/error.hpp"
#include "export/export_fixture.hpp"
#include "levels/remembered_levels.hpp"
#include "support/error_of.hpp"
#include "support/injected_fault.hpp"
#include "support/lock_holder.hpp"
#include "support/scripted_seam.hpp"
#include "support/seneca_builder.hpp"

namespace quimbo::app {
namespace {

using test::kWorkingTables;

std::string smallSchool() {
    return test::miniatureSchool().xml();
}

struct ExportRunTest : ::testing::Test {
    test::ExportFixture fixture;
    test::ScriptedSeam seam;
    ProcessState state;

    Environment environment() const { return {fixture.qtemp.path(), fixture.program.path()}; }
    std::string senecaFile(const std::string& content) {
        const auto path = fixture.qtemp / "seneca.xml";
        test::writeFile(path, content);
        return path.string();
    }
    // Marks every working table as "old" so that a test can tell which ones a run rebuilt.
    void writeOldTables() {
        for (const char* table : kWorkingTables) {
            test::writeTable(fixture.qtemp.path(), table, {access::textField("VIEJA", 2)}, {});
        }
    }
    bool isOld(const char* table) const {
        access::Table t(fixture.qtemp.path(), table);
        t.open();
        return t.fields().front().name == "VIEJA";
    }
};

TEST_F(ExportRunTest, MissingFileStandAloneOnlySaysSo) {
    seam.files = {(fixture.qtemp / "no-existe.xml").string()};
    EXPECT_EQ(runExport(state, seam, environment()), RunOutcome::MissingFile);
    EXPECT_EQ(seam.messages, std::vector<std::string>{"No existe archivo"});
    EXPECT_EQ(state.resultado, 0);
    EXPECT_EQ(seam.closes, 0);
    EXPECT_TRUE(seam.cursor.empty());
}

// Embedded, a chosen file that is not there, or a folder chosen for it, is said, hands Tempario
// -1 (no file) and closes the window.
TEST_F(ExportRunTest, NoFileInHostModeIsSaidHandsMinusOneAndCloses) {
    const struct {
        const char* what;
        std::string chosen;
        std::string message;
    } cases[] = {
        {"a missing file", (fixture.qtemp / "no-existe.xml").string(), "No existe archivo"},
        {"a folder", fixture.qtemp.path().string(),
         fixture.qtemp.path().string() +
             " es una carpeta, no un archivo de Séneca. Elija el archivo XML que exportó de "
             "Séneca."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScriptedSeam hosting;
        ProcessState hosted;
        hosted.enterHostMode();
        hosting.files = {c.chosen};
        EXPECT_EQ(runExport(hosted, hosting, environment()), RunOutcome::MissingFile);
        EXPECT_EQ(hosting.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(hosted.resultado, -1);
        EXPECT_EQ(hosting.closes, 1);
        EXPECT_EQ(hosted.rutaXml, c.chosen);
    }
}

TEST_F(ExportRunTest, ACompleteRunRebuildsEveryTableAndEndsTheProgramsUsefulLife) {
    writeOldTables();
    seam.courses.then(test::everyCourseAs("ESO", "1"));
    state.enterHostMode();
    seam.files = {senecaFile(smallSchool())};
    EXPECT_EQ(runExport(state, seam, environment()), RunOutcome::Finished);
    for (const char* table : kWorkingTables) {
        EXPECT_FALSE(isOld(table)) << table;
    }
    EXPECT_EQ(seam.messages, std::vector<std::string>{"Proceso finalizado"});
    EXPECT_EQ(state.resultado, 1);
    EXPECT_TRUE(seam.buttonsDisabled);
    EXPECT_EQ(seam.closes, 1);
    EXPECT_EQ(seam.cursor, (std::vector<bool>{true, false}));
    EXPECT_EQ(fixture.column("GRUPOST", "ABREV"), std::vector<std::string>{"ESO1A"});
}

// Without the table of known studies beside the program the answers can still be typed: the
// run goes on with what can be proposed without it (the grade read from the name here) and
// says why the levels proposed may be poorer.
TEST_F(ExportRunTest, AMissingTableOfStudiesIsAWarningNotAnEnd) {
    std::filesystem::remove(fixture.program / "niveles_estudios.csv");
    std::vector<std::string> proposedGrades;
    seam.courses.then([&proposedGrades](const std::filesystem::path& directory) {
        proposedGrades = test::readColumn(directory, "CURSOST", "CURSO");
        access::Table cursos(directory, "CURSOST");
        cursos.open();
        cursos.edit();
        cursos.setText("NIVEL", "ESO");
        cursos.close();
        return exporting::CourseDialogResult{};
    });
    seam.files = {senecaFile(smallSchool())};
    EXPECT_EQ(runExport(state, seam, environment()), RunOutcome::Finished);
    ASSERT_EQ(seam.messages.size(), 2U);
    EXPECT_NE(seam.messages[0].find("No está la tabla de estudios " +
                                    (fixture.program / "niveles_estudios.csv").string() +
                                    " junto al programa"),
              std::string::npos)
        << seam.messages[0];
    EXPECT_EQ(seam.messages[1], "Proceso finalizado");
    EXPECT_EQ(proposedGrades, std::vector<std::string>{"1"});
    EXPECT_EQ(fixture.column("CURSOST", "NIVEL"), std::vector<std::string>{"ESO"});
}

// A cancelled file dialog is no choice, even when an earlier run of the window chose a good
// file: nothing is touched and nothing is said; embedded, the window closes telling Tempario that
// no file was given.
TEST_F(ExportRunTest, ACancelledDialogDoesNothingWhateverWasChosenBefore) {
    for (const int modoAnfitrion : {0, 2}) {
        SCOPED_TRACE(modoAnfitrion);
        seam = test::ScriptedSeam{};
        writeOldTables();
        seam.courses.then(test::everyCourseAs("ESO", "1"));
        state.modoAnfitrion = modoAnfitrion;
        state.resultado = 0;
        state.rutaXml = senecaFile(smallSchool());
        seam.files = {std::nullopt};
        EXPECT_EQ(runExport(state, seam, environment()), RunOutcome::Cancelled);
        EXPECT_TRUE(seam.messages.empty());
        EXPECT_TRUE(seam.courses.showings.empty());
        for (const char* table : kWorkingTables) {
            EXPECT_TRUE(isOld(table)) << table;
        }
        EXPECT_EQ(state.resultado, modoAnfitrion == 2 ? -1 : 0);
        EXPECT_EQ(seam.closes, modoAnfitrion == 2 ? 1 : 0);
        EXPECT_TRUE(seam.cursor.empty());
    }
}

// A table taken by another program while the course dialog was open stops the export before
// anything moves, but the levels and grades typed are kept for the next try, and it says so.
TEST_F(ExportRunTest, ATableHeldAfterTheCourseDialogKeepsTheAnswersTyped) {
    writeOldTables();
    std::optional<test::LockHolder> tempario;
    seam.courses.then([&](const std::filesystem::path& directory) {
        const auto answered = test::everyCourseAs("BHC", "2")(directory);
        tempario.emplace(fixture.qtemp / "ASIGT.DBF");  // Tempario takes a table meanwhile
        return answered;
    });
    seam.files = {senecaFile(smallSchool())};
    const std::string error = test::errorOf([&] { runExport(state, seam, environment()); });
    EXPECT_NE(error.find("ASIGT.DBF está en uso por otro programa"), std::string::npos) << error;
    EXPECT_NE(error.find("Los NIVEL y CURSO escritos en «Asignación de Niveles y Cursos» se han "
                         "guardado: se propondrán al volver a exportar."),
              std::string::npos)
        << error;
    tempario.reset();
    for (const char* table : kWorkingTables) {
        EXPECT_TRUE(isOld(table)) << table;
    }
    const std::string remembered = test::readFile(fixture.qtemp / tempario::kRememberedLevels);
    EXPECT_NE(remembered.find(";BHC;2"), std::string::npos) << remembered;
}

// The review page is written beside its place while the new tables are synced and moved: when
// they cannot be put in place, nothing of it stays, not even hidden.
TEST_F(ExportRunTest, TablesThatCannotBePutInPlaceLeaveNoPage) {
    writeOldTables();
    seam.courses.then(test::everyCourseAs("ESO", "1"));
    seam.files = {senecaFile(smallSchool())};
    std::string error;
    {
        const test::InjectedFlushFault failing([](const std::filesystem::path& file) {
            return file.filename() == "ASIGT.DBF" && file.parent_path().filename() == "nuevas";
        });
        error = test::errorOf([&] { runExport(state, seam, environment()); });
    }
    EXPECT_TRUE(test::mentions(error, "No se puede sustituir la tabla de trabajo")) << error;
    for (const char* table : kWorkingTables) {
        EXPECT_TRUE(isOld(table)) << table;
    }
    for (const auto& entry : std::filesystem::directory_iterator(fixture.qtemp.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find("revision-exportacion"), std::string::npos) << name;
    }
}

// The forced exit puts nothing of the run in place: all nine tables stay as they were, and
// Tempario is told that nothing was converted.
TEST_F(ExportRunTest, AForcedExitLeavesEveryTableAsItWas) {
    writeOldTables();
    seam.courses.then([](const std::filesystem::path&) {
        return exporting::CourseDialogResult{true, false};
    });
    seam.courses.then([](const std::filesystem::path&) {
        return exporting::CourseDialogResult{false, true};
    });
    seam.files = {senecaFile(smallSchool())};
    EXPECT_EQ(runExport(state, seam, environment()), RunOutcome::ForcedExit);
    for (const char* table : test::kWorkingTables) {
        EXPECT_TRUE(isOld(table)) << table;
    }
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_EQ(state.resultado, 0);
    EXPECT_EQ(seam.closes, 1);
    EXPECT_TRUE(state.reintento);
    EXPECT_EQ(seam.courses.showings, (std::vector<bool>{false, true}));
}

// The miniature school with a second time frame, so that the time-frame dialog is shown.
std::string twoFrameSchool() {
    std::string xml = smallSchool();
    const auto addRecord = [&xml](const std::string& seq, const std::string& record) {
        const std::string open = "<grupo_datos seq=\"" + seq + "\" registros=\"1\">\n";
        xml.replace(xml.find(open), open.size(),
                    "<grupo_datos seq=\"" + seq + "\" registros=\"2\">\n" + record + "\n");
    };
    addRecord("JORNADAS_ESCOLARES",
              "<grupo_datos seq=\"JORNADA_2\"><dato nombre_dato=\"X\">T</dato><dato "
              "nombre_dato=\"D\">Tarde</dato><dato nombre_dato=\"A\">a</dato><dato "
              "nombre_dato=\"B\">b</dato></grupo_datos>");
    addRecord("TRAMOS_HORARIOS",
              "<grupo_datos seq=\"TRAMO_2\"><dato nombre_dato=\"X\">201</dato><dato "
              "nombre_dato=\"D\">1 tarde</dato><dato nombre_dato=\"I\">960</dato><dato "
              "nombre_dato=\"F\">1020</dato><dato nombre_dato=\"J\">T</dato></grupo_datos>");
    return xml;
}

// Leaving the time-frame dialog without a choice calls the whole export off, even after a choice
// that was refused: all nine tables stay as they were, the levels typed are kept for the next
// try, and the message says so. Embedded, the window closes with nothing converted.
TEST_F(ExportRunTest, LeavingTheTimeFrameDialogCallsTheExportOff) {
    for (const bool hosted : {false, true}) {
        SCOPED_TRACE(hosted ? "host mode" : "alone");
        writeOldTables();
        std::filesystem::remove(fixture.qtemp / tempario::kRememberedLevels);
        test::ScriptedSeam user;
        ProcessState run;
        if (hosted) {
            run.enterHostMode();
        }
        user.courses.then(test::everyCourseAs("ESO", "1"));
        user.frames = test::ScriptedFrameDialog(
            {exporting::FrameChoice{false, ""}, exporting::FrameChoice{false, "", true}});
        user.files = {senecaFile(twoFrameSchool())};
        EXPECT_EQ(runExport(run, user, environment()), RunOutcome::ExportCancelled);
        EXPECT_EQ(user.frames.showings, 2);
        for (const char* table : kWorkingTables) {
            EXPECT_TRUE(isOld(table)) << table;
        }
        ASSERT_EQ(user.messages.size(), 1U);
        EXPECT_EQ(user.messages.front(),
                  "Exportación cancelada\n\nNo se ha modificado ninguna tabla de trabajo de "
                  "Tempario en " +
                      fixture.qtemp.path().string() +
                      ": siguen las que había.\n\nLos NIVEL y CURSO escritos en «Asignación de "
                      "Niveles y Cursos» se han guardado: se propondrán al volver a exportar.");
        const std::string remembered = test::readFile(fixture.qtemp / tempario::kRememberedLevels);
        EXPECT_NE(remembered.find(";ESO;1"), std::string::npos) << remembered;
        EXPECT_TRUE(user.finished.empty());
        EXPECT_EQ(run.resultado, 0);
        EXPECT_FALSE(user.buttonsDisabled);
        EXPECT_EQ(user.closes, hosted ? 1 : 0);
        EXPECT_EQ(user.cursor.back(), false);
    }
}

// The course dialog's forced exit ends the run before the subjects: not even an error of theirs
// (here the reference table missing) reaches the user.
TEST_F(ExportRunTest, AForcedExitEndsTheRunBeforeTheSubjects) {
    writeOldTables();
    std::filesystem::remove(fixture.program / "SENEMATERIAS.DBF");
    seam.courses.then([](const std::filesystem::path&) {
        return exporting::CourseDialogResult{false, true};
    });
    seam.files = {senecaFile(smallSchool())};
    EXPECT_EQ(runExport(state, seam, environment()), RunOutcome::ForcedExit);
    EXPECT_TRUE(seam.messages.empty());
    for (const char* table : test::kWorkingTables) {
        EXPECT_TRUE(isOld(table)) << table;
    }
}

TEST_F(ExportRunTest, AFileThatIsNotSenecasIsRefusedBeforeAnyTableIsTouched) {
    struct Case {
        const char* what;
        std::string content;
        const char* message;
    };
    const Case cases[] = {
        {"not XML", "esto no es XML", "no es un documento XML válido (línea 1"},
        {"cut short", smallSchool().substr(0, 300), "no es un documento XML válido"},
        {"another root", "<OTRO><BLOQUE_DATOS><x/></BLOQUE_DATOS></OTRO>",
         "no es un archivo de intercambio de Séneca"},
        {"empty data block", "<SERVICIO><BLOQUE_DATOS/></SERVICIO>",
         "no es un archivo de intercambio de Séneca"},
    };
    for (const Case& c : cases) {
        test::ScriptedSeam fresh;
        writeOldTables();
        const std::string file = senecaFile(c.content);
        fresh.files = {file};
        EXPECT_EQ(runExport(state, fresh, environment()), RunOutcome::Refused) << c.what;
        ASSERT_EQ(fresh.messages.size(), 1U) << c.what;
        EXPECT_NE(fresh.messages[0].find(c.message), std::string::npos) << fresh.messages[0];
        EXPECT_NE(fresh.messages[0].find(file), std::string::npos) << c.what;
        for (const char* table : kWorkingTables) {
            EXPECT_TRUE(isOld(table)) << c.what << " " << table;
        }
        EXPECT_EQ(state.resultado, 0);
    }
}

TEST_F(ExportRunTest, AnErrorPartWayStopsTheRunAndLeavesTheStateAsItWas) {
    writeOldTables();
    seam.courses.then(test::everyCourseAs("ESO", "1"));
    std::filesystem::remove(fixture.program / "SENEMATERIAS.DBF");
    seam.files = {senecaFile(smallSchool())};
    const std::string error = test::errorOf([&] { runExport(state, seam, environment()); });
    EXPECT_TRUE(test::mentions(error, "SENEMATERIAS.DBF"));
    EXPECT_TRUE(test::mentions(error, "No se ha modificado ninguna tabla de trabajo de Tempario."));
    EXPECT_EQ(state.resultado, 0);
    EXPECT_FALSE(seam.buttonsDisabled);
    EXPECT_EQ(seam.closes, 0);
    EXPECT_EQ(seam.cursor, (std::vector<bool>{true, false}));  // the cursor comes back
    for (const char* table : kWorkingTables) {
        EXPECT_TRUE(isOld(table)) << table;  // the run's new tables never replaced them
    }
    EXPECT_FALSE(std::filesystem::exists(fixture.qtemp / tempario::kRememberedLevels));
}

// The tables of studies are read while the chosen file is: one with an editing mistake still
// stops the export where the courses are proposed, named with its line, with nothing changed,
// and a chosen file that is not Séneca's is refused for that before it.
TEST_F(ExportRunTest, ADamagedTableOfStudiesStopsTheRunAtTheCourses) {
    test::writeFile(fixture.program / "niveles_estudios.csv", "NIVEL;ESTUDIOS\n;Bachillerato\n");
    writeOldTables();
    seam.files = {senecaFile(smallSchool())};
    const std::string error = test::errorOf([&] { runExport(state, seam, environment()); });
    EXPECT_TRUE(test::mentions(error, "niveles_estudios.csv, línea 2: falta el NIVEL.")) << error;
    EXPECT_TRUE(test::mentions(error, "No se ha modificado ninguna tabla de trabajo de Tempario."));
    for (const char* table : kWorkingTables) {
        EXPECT_TRUE(isOld(table)) << table;
    }

    test::ScriptedSeam fresh;
    fresh.files = {senecaFile("esto no es XML")};
    EXPECT_EQ(runExport(state, fresh, environment()), RunOutcome::Refused);
    ASSERT_EQ(fresh.messages.size(), 1U);
    EXPECT_TRUE(test::mentions(fresh.messages[0], "no es un documento XML válido"))
        << fresh.messages[0];
}

TEST_F(ExportRunTest, OnlyAFinishedRunRemembersItsLevelsAndTheNextProposesThem) {
    const auto remembered = fixture.qtemp / tempario::kRememberedLevels;
    const auto showNivel = [](std::vector<std::string>& shown, const std::string& typed) {
        return [&shown, typed](const std::filesystem::path& directory) {
            shown = test::readColumn(directory, "CURSOST", "NIVEL");
            access::Table cursos(directory, "CURSOST");
            cursos.open();
            cursos.edit();
            cursos.setText("NIVEL", typed);
            cursos.post();
            cursos.close();
            return exporting::CourseDialogResult{};
        };
    };
    std::vector<std::string> shown;

    test::ScriptedSeam forced;
    forced.courses.then([](const std::filesystem::path&) {
        return exporting::CourseDialogResult{true, false};
    });
    forced.courses.then([](const std::filesystem::path&) {
        return exporting::CourseDialogResult{false, true};
    });
    forced.files = {senecaFile(smallSchool())};
    ProcessState first;
    ASSERT_EQ(runExport(first, forced, environment()), RunOutcome::ForcedExit);
    EXPECT_FALSE(std::filesystem::exists(remembered));

    test::ScriptedSeam finished;
    finished.courses.then(showNivel(shown, "XYZ"));  // the user types over the proposal
    finished.files = {senecaFile(smallSchool())};
    ProcessState second;
    ASSERT_EQ(runExport(second, finished, environment()), RunOutcome::Finished);
    EXPECT_EQ(shown, std::vector<std::string>{"ESO"});
    EXPECT_EQ(test::readFile(remembered),
              "\xEF\xBB\xBF"
              "CLAVE;ESTUD;NIVEL;CURSO\r\n6001;1º ESO;XYZ;1\r\n");

    test::ScriptedSeam next;
    next.courses.then(showNivel(shown, "XYZ"));
    next.files = {senecaFile(smallSchool())};
    ProcessState third;
    ASSERT_EQ(runExport(third, next, environment()), RunOutcome::Finished);
    EXPECT_EQ(shown, std::vector<std::string>{"XYZ"});
}

TEST_F(ExportRunTest, LevelsThatCannotBeRememberedOnlyWarnOnceTheTablesAreComplete) {
    std::filesystem::create_directory(fixture.qtemp / tempario::kRememberedLevels);
    seam.courses.then(test::everyCourseAs("ESO", "1"));
    seam.files = {senecaFile(smallSchool())};
    EXPECT_EQ(runExport(state, seam, environment()), RunOutcome::Finished);
    ASSERT_EQ(seam.messages.size(), 2U);
    EXPECT_EQ(seam.messages[0].rfind("Las tablas de Tempario están completas, pero no se han "
                                     "podido guardar los niveles",
                                     0),
              0U)
        << seam.messages[0];
    EXPECT_EQ(seam.messages[1], "Proceso finalizado");
    EXPECT_EQ(state.resultado, 1);
}

TEST_F(ExportRunTest, EveryRunStartsWithEmptyRegistrationLists) {
    seam.courses.then(test::everyCourseAs("ESO", "1"));
    state.registroMaterias.codigosCortos = {"LCL"};  // as a failed earlier run might leave them
    state.registroMaterias.nombresMaterias = {"LENGUA CASTELLANA Y LITERATURA"};
    seam.files = {senecaFile(smallSchool())};
    EXPECT_EQ(runExport(state, seam, environment()), RunOutcome::Finished);
    EXPECT_EQ(fixture.column("ASIGNOMT2", "COD"), std::vector<std::string>{"LCL"});
}

}  // namespace
}  // namespace quimbo::app
