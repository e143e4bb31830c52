// What a Séneca file must be before an export builds anything from it: keys that come back to
// Séneca as they came, slots that fit in a day, and a file that is not one of those the export
// replaces. Each refusal names what is wrong and leaves every working table as it was.
#include <gtest/gtest.h>

#include <map>

#include "app/export_run.hpp"
#include "export/export_fixture.hpp"
#include "support/directory_snapshot.hpp"
#include "support/error_of.hpp"
#include "support/scripted_seam.hpp"
#include "support/seneca_builder.hpp"

namespace quimbo::app {
namespace {

using test::Registro;
using Groups = std::map<std::string, std::vector<Registro>>;

// The order in which schoolWith writes the groups after ANNO_ACADEMICO. Groups is a std::map,
// which would walk its keys alphabetically, so this array fixes the order the builder receives
// them in instead.
const char* const kGroupOrder[] = {"CURSOS_DEL_CENTRO",  "MATERIAS",       "ACTIVIDADES",
                                   "EMPLEADOS",          "DEPENDENCIAS",   "UNIDADES",
                                   "JORNADAS_ESCOLARES", "TRAMOS_HORARIOS"};

Registro slot(const std::string& code, const std::string& start, const std::string& end,
              const std::string& frame = "M") {
    return {{"X", code}, {"D", "Tramo " + code}, {"I", start}, {"F", end}, {"J", frame}};
}

// A small school whose groups `changed` replace, and whose academic year is `year`.
std::string schoolWith(const Groups& changed,
                       const Registro& year = {{"C_ANNO", "2026"},
                                               {"F_INIHORREG", "15/09/2026"},
                                               {"F_FINHORREG", "22/06/2027"}}) {
    // One record in each group, all with keys short enough to fit. A case replaces whole groups,
    // never single records.
    Groups groups = {
        {"CURSOS_DEL_CENTRO", {{{"X", "6001"}, {"D", "1º ESO"}}}},
        {"MATERIAS", {test::subject("6001", "Lengua", "400000")}},
        {"ACTIVIDADES", {{{"T", "N"}, {"X", "1"}, {"D", "Guardia"}}}},
        {"EMPLEADOS",
         {{{"X", "100"},
           {"F", "01/09/2010"},
           {"D", "Lengua"},
           {"N", "Juan"},
           {"A", "García"},
           {"B", "Pérez"}}}},
        {"DEPENDENCIAS", {{{"X", "A01"}, {"D", "Aula A01"}}}},
        {"UNIDADES", {{{"X", "700000"}, {"N", "1º A"}, {"C", "6001"}}}},
        {"JORNADAS_ESCOLARES", {{{"X", "M"}, {"D", "Mañana"}, {"A", "a"}, {"B", "b"}}}},
        {"TRAMOS_HORARIOS", {slot("101", "480", "540")}},
    };
    // Assignment replaces the group outright. Passing UNIDADES drops the default unit, and passing
    // an empty vector leaves the group empty, as the "no frame at all" case needs.
    for (const auto& [group, records] : changed) {
        groups[group] = records;
    }
    // The academic year goes in as a value group before any list group.
    test::SenecaBuilder school;
    school.valueGroup("ANNO_ACADEMICO", year);
    for (const char* group : kGroupOrder) {
        // Every name in kGroupOrder is already a key of groups, so operator[] finds the group
        // rather than adding an empty one.
        school.group(group, groups[group]);
    }
    return school.xml();
}

// An export of `xml` over a complete set of old tables: what the user read and whether the
// tables stayed as they were.
struct CheckedRun {
    // The fixture owns the qtemp and program folders for this run.
    test::ExportFixture fixture;
    // The Séneca file sits in a subfolder of qtemp. That keeps it out of the working tables while
    // still inside the snapshot.
    std::filesystem::path file = fixture.qtemp / "seneca" / "centro.xml";
    test::Snapshot before;
    // Stays Cancelled when runExport throws, since the assignment inside the lambda never happens.
    RunOutcome outcome = RunOutcome::Cancelled;
    // The message caught by errorOf, or test::kNoError when nothing was thrown.
    std::string error;
    test::ScriptedSeam seam;

    explicit CheckedRun(const std::string& xml) {
        // A complete set of old tables is written first, so that tablesAsTheyWere compares real
        // tables that a faulty export could change.
        test::writeOldWorkingSet(fixture.qtemp.path());
        std::filesystem::create_directories(file.parent_path());
        test::writeFile(file, xml);
    }
    void run() {
        // The snapshot is taken after the constructor wrote the Séneca file. That file is
        // therefore in both snapshots and only the export's own writes can differ.
        before = test::snapshotOf(fixture.qtemp.path());
        seam.files = {file.string()};
        // Every course dialog is answered ESO 1. Tests read courses.showings to tell whether that
        // dialog was reached at all.
        seam.courses.then(test::everyCourseAs("ESO", "1"));
        ProcessState state;
        error = test::errorOf([&] {
            // This call uses the overload without a TemparioWork argument.
            outcome = runExport(state, seam, {fixture.qtemp.path(), fixture.program.path()});
        });
    }
    // Compares every file under qtemp, byte for byte, including anything the export might have
    // added.
    bool tablesAsTheyWere() const { return test::snapshotOf(fixture.qtemp.path()) == before; }
};

// Each key must reach Tempario's fields unchanged. A refusal happens when a key is longer than the
// field's 10 characters, when it holds a character Windows-1252 lacks, or when two keys would
// become one. For example, LABORATORIO1 and LABORATORIO2 share their first ten characters, and Ł01
// becomes L01, the key of another room. A record is named by its place in its group, counting from
// 1.
TEST(SenecaFileChecks, KeysThatTempariosFieldsCannotKeepStopTheExport) {
    struct Case {
        const char* what;
        Groups groups;
        std::vector<std::string> named;  // parts of the refusal
    };
    // In the second case, the first room has a key but no description. It still counts, so the
    // laboratory is record 2.
    const Case cases[] = {
        {"two rooms that would share their first ten characters",
         {{"DEPENDENCIAS",
           {{{"X", "LABORATORIO1"}, {"D", "Laboratorio 1"}},
            {{"X", "LABORATORIO2"}, {"D", "Laboratorio 2"}}}}},
         {"2 claves de Séneca no caben",
          "la dependencia «Laboratorio 1» (DEPENDENCIAS, registro 1)", "«LABORATORIO1»",
          "tiene 12 caracteres y AULAT.DEPCENTRO solo guarda 10 caracteres", "«LABORATORIO2»"}},
        {"a record passed over still counts where the next one stands",
         {{"DEPENDENCIAS", {{{"X", "solo"}}, {{"X", "LABORATORIO1"}, {"D", "Laboratorio 1"}}}}},
         {"una clave de Séneca no cabe",
          "la dependencia «Laboratorio 1» (DEPENDENCIAS, registro 2)"}},
        {"a unit key of eleven characters",
         {{"UNIDADES", {{{"X", "70000000001"}, {"N", "1º A"}, {"C", "6001"}}}}},
         {"la unidad «1º A»", "«70000000001»", "GRUPOST.CLAVE solo guarda 10"}},
        {"a course key of eleven characters, with its units",
         {{"CURSOS_DEL_CENTRO", {{{"X", "60010000001"}, {"D", "1º ESO"}}}},
          {"UNIDADES", {{{"X", "700000"}, {"N", "1º A"}, {"C", "60010000001"}}}},
          {"MATERIAS", {test::subject("60010000001", "Lengua", "400000")}}},
         {"el curso «1º ESO» (CURSOS_DEL_CENTRO, registro 1)", "CURSOST.CLAVE",
          "GRUPOST.CLAVECURSO", "ASIGT.CLAVECURSO"}},
        {"a teacher key with a letter Windows-1252 lacks",
         {{"EMPLEADOS",
           {{{"X", "7000Ł0"}, {"F", "x"}, {"D", "x"}, {"N", "Ana"}, {"A", "Nowak"}, {"B", "X"}}}}},
         {"el profesor «Ana Nowak X»", "«7000Ł0»", "tiene Ł",
          "PROFT.X_EMPLEADO recibiría «7000L0»"}},
        {"rooms Ł01 and L01, which would merge",
         {{"DEPENDENCIAS", {{{"X", "Ł01"}, {"D", "Aula"}}, {{"X", "L01"}, {"D", "Aula 2"}}}}},
         {"una clave de Séneca no cabe", "«Ł01»", "AULAT.DEPCENTRO recibiría «L01»"}},
        {"a subject key of eleven characters",
         {{"MATERIAS", {test::subject("6001", "Lengua", "40000000001")}}},
         {"la materia «Lengua»", "«40000000001»", "ASIGT.CLAVE"}},
        {"an activity key of eleven characters",
         {{"ACTIVIDADES", {{{"T", "N"}, {"X", "10000000001"}, {"D", "Guardia"}}}}},
         {"la actividad «Guardia»", "ASIGNOMT.CODTAREA"}},
        {"two frames that share their first ten characters",
         {{"JORNADAS_ESCOLARES",
           {{{"X", "MANANA_2026"}, {"D", "Mañana"}}, {{"X", "MANANA_2027"}, {"D", "Mañana 2"}}}},
          {"TRAMOS_HORARIOS", {slot("101", "480", "540", "MANANA_2026")}}},
         {"el marco horario «Mañana»", "«MANANA_2026»", "«MANANA_2027»",
          "el tramo horario «Tramo 101»", "DIASHORAST.MARCOXML"}},
        {"a slot code with a Chinese character",
         {{"TRAMOS_HORARIOS", {slot("1中", "480", "540")}}},
         {"el tramo horario «Tramo 1中»", "tiene 中", "DIASHORAST.CODDIHO recibiría «1?»"}},
    };
    for (const Case& c : cases) {
        CheckedRun run(schoolWith(c.groups));
        run.run();
        // Every expected part of the refusal must appear, in any order.
        for (const std::string& part : c.named) {
            EXPECT_TRUE(test::mentions(run.error, part)) << c.what;
        }
        EXPECT_TRUE(test::mentions(run.error, "No se ha modificado ninguna tabla")) << c.what;
        EXPECT_TRUE(run.tablesAsTheyWere()) << c.what;
        // An empty showings list means the refusal came before the course dialog was shown.
        EXPECT_TRUE(run.seam.courses.showings.empty()) << c.what << ": asked before refusing";
    }
}

// Checks the limits from the inside: LABORATOR1 is exactly 10 characters. ÑÜ€1234567 is also 10
// characters, although in UTF-8 it takes 14 bytes, because Ñ and Ü are two bytes each and € is
// three. Each of those letters is a single character in Windows-1252, so the key passes and
// reaches PROFT unchanged.
TEST(SenecaFileChecks, KeysThatFitAsTheyCameGoThrough) {
    // Ten characters exactly, and letters that Windows-1252 holds.
    CheckedRun run(schoolWith(
        {{"DEPENDENCIAS", {{{"X", "LABORATOR1"}, {"D", "Lab"}}}},
         {"EMPLEADOS",
          {{{"X", "ÑÜ€1234567"}, {"F", "x"}, {"D", "x"}, {"N", "A"}, {"A", "B"}, {"B", "C"}}}}}));
    run.run();
    ASSERT_EQ(run.error, test::kNoError);
    EXPECT_EQ(run.outcome, RunOutcome::Finished);
    EXPECT_EQ(run.fixture.column("AULAT", "DEPCENTRO"), std::vector<std::string>{"LABORATOR1"});
    EXPECT_EQ(run.fixture.column("PROFT", "X_EMPLEADO"), std::vector<std::string>{"ÑÜ€1234567"});
}

// Slot times are minutes of the day, valid from 0 to 1439. A slot must end after it starts. For
// example, start 540 and end 480 is refused, and the refusal quotes both as clock times, 09:00 and
// 08:00, next to their raw text. The value 1440 is refused because it is midnight of the next day.
// Negative numbers, ranges such as 0-30 and numbers too large for a time are refused as they were
// written.
TEST(SenecaFileChecks, SlotTimesThatCannotBeInADayStopTheExport) {
    struct Case {
        const char* what;
        std::vector<Registro> slots;
        std::string named;
    };
    const Case cases[] = {
        {"an end before the start",
         {slot("101", "540", "480")},
         "termina (08:00, «480») antes de empezar o a la vez (09:00, «540»)"},
        {"an end equal to the start", {slot("101", "540", "540")}, "antes de empezar o a la vez"},
        {"an end at midnight of the next day",
         {slot("101", "1380", "1440")},
         "su hora de fin es «1440», que no es un minuto del día"},
        {"times past midnight",
         {slot("101", "1440", "1561")},
         "su hora de inicio es «1440», que no es un minuto del día"},
        {"a huge end time", {slot("101", "480", "9999999999")}, "«9999999999»"},
        {"a negative start", {slot("101", "-30", "480")}, "«-30»"},
        {"a range for a time", {slot("101", "0-30", "480")}, "«0-30»"},
        {"no end in the file",
         {{{"X", "101"}, {"D", "Tramo 101"}, {"I", "480"}}},
         "su hora de fin es ninguno (el archivo no la trae)"},
    };
    for (const Case& c : cases) {
        // Each case replaces every slot of the default school with its own.
        CheckedRun run(schoolWith({{"TRAMOS_HORARIOS", c.slots}}));
        run.run();
        EXPECT_TRUE(test::mentions(run.error, c.named)) << c.what;
        // Whatever the fault, the refusal locates the slot by description, group and record
        // number.
        EXPECT_TRUE(
            test::mentions(run.error,
                           "el tramo horario «Tramo 101» (TRAMOS_HORARIOS, registro 1) del marco "
                           "horario"))
            << c.what;
        EXPECT_TRUE(run.tablesAsTheyWere()) << c.what;
    }
}

// Every activity of the HORARIOS file carries the school year's dates: a file that gives them
// nowhere, neither in its year nor in its first time frame, is refused before anything is built.
TEST(SenecaFileChecks, ASchoolYearWithoutDatesStopsTheExport) {
    // Both dates are present but empty, and such a year counts as giving no dates.
    const Registro undated = {{"C_ANNO", "2026"}, {"F_INIHORREG", ""}, {"F_FINHORREG", ""}};
    // A frame with no A or B. The cases that pass show that A supplies the start date when the
    // year gives none.
    const std::vector<Registro> framesWithoutDates = {{{"X", "M"}, {"D", "Mañana"}}};
    // A case with no named parts is expected to go through, and start is then compared with the
    // single PERIODOS row. The last two cases show the order of preference: the year's F_INIHORREG
    // wins over the frame's A, and the frame is used only when the year is undated.
    const struct {
        const char* what;
        Registro year;
        Groups groups;
        std::vector<std::string> named;  // parts of the refusal; none when it goes through
        std::string start;               // PERIODOS.F_INICIO when it goes through
    } cases[] = {
        {"no dates anywhere",
         undated,
         {{"JORNADAS_ESCOLARES", framesWithoutDates}},
         {"no trae las fechas del curso escolar",
          "el año académico (grupo ANNO_ACADEMICO) no trae ni la fecha de inicio ni la de fin",
          "el primer marco horario, «Mañana» (clave M, grupo JORNADAS_ESCOLARES)", "F_INICIO"},
         ""},
        {"the year's end missing and frames without dates",
         {{"C_ANNO", "2026"}, {"F_INIHORREG", "15/09/2026"}},
         {{"JORNADAS_ESCOLARES", framesWithoutDates}},
         {"no trae la fecha de fin;"},
         ""},
        {"no dates and no frame at all",
         undated,
         {{"JORNADAS_ESCOLARES", {}}, {"TRAMOS_HORARIOS", {}}},
         {"el archivo no tiene ningún marco horario"},
         ""},
        {"the year without dates, the first frame with them",
         undated,
         {{"JORNADAS_ESCOLARES", {{{"X", "M"}, {"D", "Mañana"}, {"A", "16/09/2026"}, {"B", "x"}}}}},
         {},
         "16/09/2026"},
        {"dates in the year, frames without them",
         {{"C_ANNO", "2026"}, {"F_INIHORREG", "15/09/2026"}, {"F_FINHORREG", "22/06/2027"}},
         {{"JORNADAS_ESCOLARES", framesWithoutDates}},
         {},
         "15/09/2026"},
    };
    for (const auto& c : cases) {
        CheckedRun run(schoolWith(c.groups, c.year));
        run.run();
        // A case that goes through must finish without error and write the expected start date.
        if (c.named.empty()) {
            ASSERT_EQ(run.error, test::kNoError) << c.what;
            EXPECT_EQ(run.fixture.column("PERIODOS", "F_INICIO"), std::vector<std::string>{c.start})
                << c.what;
            continue;
        }
        for (const std::string& part : c.named) {
            // The error text is added to the failure output, so a mismatch shows the whole
            // refusal.
            EXPECT_TRUE(test::mentions(run.error, part)) << c.what << ": " << run.error;
        }
        EXPECT_TRUE(test::mentions(run.error, "No se ha modificado ninguna tabla")) << c.what;
        EXPECT_TRUE(run.tablesAsTheyWere()) << c.what;
        EXPECT_TRUE(run.seam.courses.showings.empty()) << c.what << ": asked before refusing";
    }
}

// The outermost slot the checks allow. Minute 0 is written as 00:00 and minute 1439 as 23:59.
// MINUTOS holds the slot's length, 1439 − 0.
TEST(SenecaFileChecks, SlotsAtTheEdgesOfTheDayGoThrough) {
    CheckedRun run(schoolWith({{"TRAMOS_HORARIOS", {slot("101", "0", "1439")}}}));
    run.run();
    ASSERT_EQ(run.error, test::kNoError);
    const auto rows = run.fixture.rows("DIASHORAST");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().at("HORADESDE"), "00:00");
    EXPECT_EQ(rows.front().at("HORAHASTA"), "23:59");
    EXPECT_EQ(rows.front().at("MINUTOS"), "1439");
}

// The export refuses to read a Séneca file from any place it would overwrite or move. That covers
// a working table under its own name, the same name in lower case, a table's .MDX index, and the
// program's .transquimbo folder. The refusal asks for another folder and leaves qtemp unchanged.
TEST(SenecaFileChecks, ASenecaFileAmongTheFilesTheExportReplacesIsRefused) {
    struct Case {
        const char* what;
        // A captureless lambda converts to this function pointer, so each case builds its path
        // from the fixture's qtemp.
        std::filesystem::path (*place)(const std::filesystem::path& qtemp);
    };
    const Case cases[] = {
        {"saved as a working table", [](const auto& q) { return q / "ASIGT.DBF"; }},
        {"saved as a working table in other letters",
         [](const auto& q) { return q / "proft.dbf"; }},
        {"saved as a table's index", [](const auto& q) { return q / "GRUPOST.MDX"; }},
        {"inside the program's own folder",
         [](const auto& q) { return q / ".transquimbo" / "anteriores" / "centro.xml"; }},
    };
    for (const Case& c : cases) {
        test::ExportFixture fixture;
        test::writeOldWorkingSet(fixture.qtemp.path());
        const std::filesystem::path file = c.place(fixture.qtemp.path());
        std::filesystem::create_directories(file.parent_path());
        const std::string xml = schoolWith({});
        test::writeFile(file, xml);
        const test::Snapshot before = test::snapshotOf(fixture.qtemp.path());
        // No course answers are scripted, so any run that got as far as the course dialog would
        // have nothing to read.
        test::ScriptedSeam seam;
        seam.files = {file.string()};
        ProcessState state;
        const std::string error = test::errorOf([&] {
            runExport(state, seam, {fixture.qtemp.path(), fixture.program.path()});
        });
        EXPECT_TRUE(test::mentions(error, "al exportar se perdería")) << c.what;
        EXPECT_TRUE(test::mentions(error, "Guarde el archivo de Séneca en otra carpeta")) << c.what;
        EXPECT_EQ(test::snapshotOf(fixture.qtemp.path()), before) << c.what;
    }
}

// The file is matched to a working table as a file, not by its name. Here a hard link and a
// symbolic link, both outside qtemp under other names, point at ASIGT.DBF. Each run must name
// ASIGT.DBF in its refusal and leave its contents as written.
TEST(SenecaFileChecks, ALinkToAWorkingTableIsRefusedWhateverItsName) {
    test::ExportFixture fixture;
    test::writeOldWorkingSet(fixture.qtemp.path());
    const std::string xml = schoolWith({});
    test::writeFile(fixture.qtemp / "ASIGT.DBF", xml);
    test::TempDir elsewhere;
    std::error_code linked;
    // The error_code overload reports a failure instead of throwing. Where a symbolic link cannot
    // be made, only the hard link is tried.
    std::filesystem::create_symlink(fixture.qtemp / "ASIGT.DBF", elsewhere / "centro.xml", linked);
    std::filesystem::create_hard_link(fixture.qtemp / "ASIGT.DBF", elsewhere / "copia.xml");
    std::vector<std::filesystem::path> names = {elsewhere / "copia.xml"};
    if (!linked) {
        names.push_back(elsewhere / "centro.xml");  // Wine makes no symbolic links
    }
    for (const auto& name : names) {
        test::ScriptedSeam seam;
        seam.files = {name.string()};
        ProcessState state;
        EXPECT_TRUE(test::mentions(
            test::errorOf([&] {
                runExport(state, seam, {fixture.qtemp.path(), fixture.program.path()});
            }),
            "ASIGT.DBF"))
            << name;
        // The table still holds the XML written into it, so neither run replaced it.
        EXPECT_EQ(test::readFile(fixture.qtemp / "ASIGT.DBF"), xml) << name;
    }
}

}  // namespace
}  // namespace quimbo::app
