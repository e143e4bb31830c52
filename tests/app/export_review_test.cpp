// The export's review: what Tempario received, what changed since the tables the export replaced
// and what Tempario could not hold as it came, written beside the Séneca file after the tables
// are in place; and the rehearsal, which writes that page and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "access/table.hpp"
#include "app/export_review_run.hpp"
#include "app/export_run.hpp"
#include "app/step_back_run.hpp"
#include "exchange/exchange_folder.hpp"
#include "export/export_fixture.hpp"
#include "support/directory_snapshot.hpp"
#include "support/error_of.hpp"
#include "support/injected_fault.hpp"
#include "support/lock_holder.hpp"
#include "support/scripted_seam.hpp"
#include "support/seneca_builder.hpp"
#include "support/table_rows.hpp"
#include "tempario/working_tables.hpp"

namespace quimbo::app {
namespace {

using test::Registro;

Registro teacher(const std::string& key, const std::string& name) {
    return {{"X", key},  {"F", "01/09/2010"}, {"D", "Lengua"},
            {"N", name}, {"A", "Ruiz"},       {"B", "Pérez"}};
}

Registro unit(const std::string& key, const std::string& name) {
    return {{"X", key}, {"N", name}, {"C", "6001"}};
}

// A small school as Séneca gives it; each export of the tests changes some of it.
struct School {
    std::vector<Registro> teachers = {teacher("100", "Ana"), teacher("101", "Luis")};
    std::vector<Registro> units = {unit("700000", "1º A"), unit("700001", "1º B")};
    std::vector<Registro> rooms = {{{"X", "A01"}, {"D", "Aula 1"}}};
    std::string course = "1º ESO";

    std::string xml() const {
        return test::withSchoolYear()
            .group("CURSOS_DEL_CENTRO", {{{"X", "6001"}, {"D", course}}})
            .group("MATERIAS", {test::subject("6001", "Lengua", "400000"),
                                test::subject("6099", "Latín", "400001")})
            .group("ACTIVIDADES", {{{"X", "A"}, {"C", "1"}, {"D", "Guardia"}}})
            .group("EMPLEADOS", teachers)
            .group("DEPENDENCIAS", rooms)
            .group("UNIDADES", units)
            .group("JORNADAS_ESCOLARES", {{{"X", "M"}, {"D", "Mañana"}}})
            .group("TRAMOS_HORARIOS",
                   {{{"X", "101"}, {"D", "1ª"}, {"I", "480"}, {"F", "540"}, {"J", "M"}}})
            .xml();
    }
};

// Exports (or rehearses) a school into one exchange directory, the Séneca file outside it.
struct Exports {
    test::ExportFixture fixture;
    test::TempDir seneca;
    std::filesystem::path file = seneca / "centro.xml";
    // Beside the Séneca file, named after it, so that it sorts next to it.
    std::filesystem::path page = seneca / "centro.xml.revision-exportacion.html";
    std::filesystem::path rehearsalPage = seneca / "centro.xml.ensayo-exportacion.html";
    // What happens while the course dialog is open, when anything does.
    std::function<void()> duringCourseDialog;

    std::pair<RunOutcome, FinishedRun> run(const School& school, const std::string& level,
                                           bool rehearsal = false,
                                           TemparioWork work = TemparioWork::StartAnew) {
        test::writeFile(file, school.xml());
        test::ScriptedSeam seam;
        seam.files = {file.string()};
        seam.courses.then([&](const std::filesystem::path& directory) {
            const auto answered = test::everyCourseAs(level, "1")(directory);
            if (duringCourseDialog) {
                duringCourseDialog();
            }
            return answered;
        });
        ProcessState state;
        const Environment environment{fixture.qtemp.path(), fixture.program.path()};
        const RunOutcome outcome = rehearsal ? rehearseExport(state, seam, environment, work)
                                             : runExport(state, seam, environment, work);
        return {outcome, seam.finished.empty() ? FinishedRun{} : seam.finished.front()};
    }
};

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The name of teacher 100 as the head of studies corrects it in Tempario between two exports.
constexpr const char* kNameTypedInTempario = "Mª Carmen Blanco Sánchez";

// Writes `name` as teacher 100's in the PROFT in place, as Tempario saves it.
void nameTheFirstTeacher(const std::filesystem::path& qtemp, const std::string& name) {
    std::vector<test::Row> rows = test::readRows(qtemp, tempario::kProft);
    rows[0]["NOMBRE"] = name;
    test::writeTable(qtemp, tempario::kProft, tempario::proftFields(), rows);
}

// The school as Séneca gives it next, teacher 100 now named Marta.
School withTheFirstTeacherRenamed(School school) {
    school.teachers[0] = teacher("100", "Marta");
    return school;
}

// The page's row of teacher 100 renamed Marta, over `before` told as typed in Tempario or not.
std::string renamedRow(const std::string& before, bool typed) {
    return "<tr><td>100</td><td>" + before + (typed ? " (escrito en Tempario)" : "") +
           "</td><td>Marta Ruiz Pérez</td></tr>";
}

TEST(ExportReview, AFirstExportTellsWhatTemparioReceivedAndThatNothingWasThereBefore) {
    Exports exports;
    const auto [outcome, finished] = exports.run(School{}, "ESO");
    ASSERT_EQ(outcome, RunOutcome::Finished);
    EXPECT_EQ(finished.changes,
              "Es la primera exportación a esta carpeta: antes no había tablas de trabajo de "
              "Tempario");
    EXPECT_EQ(finished.reviewPage, exports.page);
    EXPECT_TRUE(has(finished.text, "Página de revisión:\n" + exports.page.string()))
        << finished.text;
    const std::string page = test::readFile(exports.page);
    for (const std::string& part : {
             std::string("<h1>Lo que ha recibido Tempario de Séneca</h1>"),
             std::string("Curso 2026/2027"),
             std::string("<tr><td>Profesores</td><td>2</td></tr>"),
             std::string("<tr><td>Unidades</td><td>2</td></tr>"),
             // A slot counts once, not once for each day of the week that Tempario keeps it.
             std::string("<tr><td>Tramos al día del marco horario Mañana</td><td>1</td></tr>"),
             std::string("<tr><td>6001</td><td>1º ESO</td><td>ESO</td><td>1</td>"
                         "<td>ESO1A, ESO1B</td></tr>"),
             std::string("<tr><td>PROFT</td><td>2</td></tr>"),
             std::string("antes no había tablas de trabajo de Tempario, así que todo es nuevo"),
         }) {
        EXPECT_TRUE(has(page, part)) << part;
    }
    // Words a head of studies reads: the classes of each unit, not the rows of a table.
    EXPECT_TRUE(has(page, "<th>Unidad</th><th>Clases (materias y actividades)</th>")) << page;
    EXPECT_FALSE(has(page, "ilas de ASIGT")) << page;
}

// The school exports again after changes in Séneca: every change is told, matched by its key.
TEST(ExportReview, ASecondExportTellsWhatChangedSinceTheTablesItReplaced) {
    Exports exports;
    School september;
    ASSERT_EQ(exports.run(september, "ESO").first, RunOutcome::Finished);
    School october = september;
    october.teachers.push_back(teacher("102", "Marta"));
    october.units.pop_back();  // 1º B is gone; 1º A is now BCT1A, its level's
    october.rooms = {{{"X", "A01"}, {"D", "Aula Uno"}}};           // same key, new name
    october.teachers[0] = teacher("100", std::string(90, 'M'));    // a name cut to its field
    october.teachers[1] = teacher("101", "Łukasz");                // a letter Windows-1252 lacks
    const auto [outcome, finished] = exports.run(october, "BCT");  // the course's level changes
    ASSERT_EQ(outcome, RunOutcome::Finished);
    EXPECT_EQ(finished.changes,
              "Cambios desde las tablas que había antes: 1 profesor nuevo, 2 profesores con otro "
              "nombre, 1 unidad menos, 1 unidad con otro nombre, 1 aula con otro nombre, 1 curso "
              "con otro NIVEL o CURSO, 1 clase cambiada y 1 profesor con otra abreviatura");
    EXPECT_TRUE(has(finished.text, finished.changes + ".")) << finished.text;
    const std::string page = test::readFile(exports.page);
    for (const std::string& part : {
             std::string("<li>Marta Ruiz Pérez (clave 102)</li>"),
             std::string("<li>ESO1B (clave 700001)</li>"),
             std::string("<tr><td>A01</td><td>Aula 1</td><td>Aula Uno</td></tr>"),
             std::string("<tr><td>101</td><td>Luis Ruiz Pérez</td><td>Lukasz Ruiz Pérez</td></tr>"),
             std::string("<tr><td>6001</td><td>1º ESO</td><td>ESO 1</td><td>BCT 1</td></tr>"),
             std::string("<tr><td>700000</td><td>ESO1A</td><td>BCT1A</td></tr>"),
             std::string("<tr><td>ESO1B</td><td></td><td>Lengua</td></tr>"),
             // Her abbreviation follows her new name, told by her name as it was.
             std::string("<tr><td>Ana Ruiz Pérez (clave 100)</td><td>ARP</td><td>MRP</td></tr>"),
             std::string("Nombres que Tempario guarda cambiados o acortados (2)"),
             std::string("El nombre del profesor «Łukasz Ruiz Pérez» se guarda como «Lukasz Ruiz "
                         "Pérez»"),
             std::string("Materias que no se ofrecen a ninguna unidad (1)"),
             std::string("La materia «Latín»"),
         }) {
        EXPECT_TRUE(has(page, part)) << part;
    }
    EXPECT_FALSE(has(page, "Nada: todo ha llegado"));
}

// What was done in Tempario since the last export, a teacher and a room given to a lesson, is
// lost when the offers are rebuilt: the review says which.
TEST(ExportReview, TheAssignmentsMadeInTemparioThatAnExportDropsAreListed) {
    Exports exports;
    ASSERT_EQ(exports.run(School{}, "ESO").first, RunOutcome::Finished);
    const std::string teacher = exports.fixture.column("PROFT", "ABREV").front();
    const std::string room = exports.fixture.column("AULAT", "ABREV").front();
    {
        access::Table asigt(exports.fixture.qtemp.path(), "ASIGT");
        asigt.open(access::OpenMode::Exclusive);
        asigt.first();
        asigt.edit();
        asigt.setText("CPROF", teacher);
        asigt.setText("CAULA", room);
        asigt.post();
        asigt.close();
    }
    const auto [outcome, finished] = exports.run(School{}, "ESO");
    EXPECT_EQ(finished.changes,
              "Cambios desde las tablas que había antes: 1 clase pierde el profesor o el aula que "
              "se le había asignado en Tempario");
    EXPECT_TRUE(has(test::readFile(exports.page),
                    "<tr><td>ESO1A (clave 700000, 1º ESO)</td><td>Lengua</td><td>" + teacher +
                        " (Ana Ruiz Pérez)</td><td>" + room + " (Aula 1)</td></tr>"));
}

// A unit whose abbreviation another export gives to another unit is named in the lost
// assignments by its Séneca key and course as it was, and an assignment is lost or kept by the
// unit's key, never by an abbreviation that now means another unit.
TEST(ExportReview, LostAssignmentsNameTheirUnitAsItWas) {
    struct Case {
        const char* what;
        std::size_t assignedRow;  // ASIGT row: Lengua in 1º A, 1º B, 1º C
        std::vector<Registro> unitsAfter;
        std::string lostRow;  // the page's row of the lost assignment
    };
    const Case cases[] = {
        {"the unit after one that goes takes its letter",
         1,
         {unit("700000", "1º A"), unit("700002", "1º C")},
         "<tr><td>ESO1B (clave 700001, 1º ESO)</td><td>Lengua</td>"},
        {"the last unit's letter is gone",
         2,
         {unit("700000", "1º A"), unit("700001", "1º B")},
         "<tr><td>ESO1C (clave 700002, 1º ESO)</td><td>Lengua</td>"},
    };
    for (const Case& c : cases) {
        Exports exports;
        School school;
        school.units = {unit("700000", "1º A"), unit("700001", "1º B"), unit("700002", "1º C")};
        ASSERT_EQ(exports.run(school, "ESO").first, RunOutcome::Finished) << c.what;
        {
            access::Table asigt(exports.fixture.qtemp.path(), "ASIGT");
            asigt.open(access::OpenMode::Exclusive);
            ASSERT_TRUE(asigt.moveTo(static_cast<int>(c.assignedRow)));
            asigt.edit();
            asigt.setText("CPROF", exports.fixture.column("PROFT", "ABREV").front());
            asigt.post();
            asigt.close();
        }
        school.units = c.unitsAfter;
        const auto [outcome, finished] = exports.run(school, "ESO");
        EXPECT_TRUE(has(finished.changes, "1 clase pierde el profesor")) << c.what;
        EXPECT_TRUE(has(test::readFile(exports.page), c.lostRow)) << c.what;
    }
}

// What the school did in Tempario after the first export, field by field, and what the second
// export says of it: starting anew, every field that goes back is told on the page and in the
// line of changes, each thing named by its Séneca key and name (by its name when typed by hand);
// keeping the work, nothing of it changes, and nothing is said.
TEST(ExportReview, EveryFieldThatGoesBackIsTold) {
    using Rows = std::vector<test::Row>;
    struct Case {
        const char* what;
        const char* table;
        access::FieldDefinitions (*fields)();
        std::function<void(Rows&)> edit;
        std::string changes;  // the part of the line of changes that tells it
        std::string page;     // the page's line of it
    };
    const Case cases[] = {
        {"hours and sessions of two lessons", tempario::kAsigt, tempario::asigtFields,
         [](Rows& rows) {
             for (test::Row& row : rows) {
                 row["HORAS"] = "3";
             }
             rows[1]["SESIONES"] = "21";
         },
         "2 clases con otras horas en Tempario vuelven a 4 horas y 1 clase con otras sesiones en "
         "Tempario vuelve a 1111",
         "<tr><td>Lengua (clave 400000) en ESO1B (clave 700001, 1º ESO)</td><td>21 (escrito en "
         "Tempario)</td><td>1111</td></tr>"},
        {"a lesson's TURNO, NCONEX and CTAREA", tempario::kAsigt, tempario::asigtFields,
         [](Rows& rows) {
             rows[0]["TURNO"] = "M";
             rows[0]["NCONEX"] = "2";
             rows[0]["CTAREA"] = "7";
         },
         "1 clase pierde el turno que tenía en Tempario, 1 clase pierde el NCONEX que tenía en "
         "Tempario y 1 clase con otra CTAREA en Tempario vuelve a 1",
         "<tr><td>Lengua (clave 400000) en ESO1A (clave 700000, 1º ESO)</td><td>7 (escrito en "
         "Tempario)</td><td>1</td></tr>"},
        {"a teacher's abbreviation and DNI", tempario::kProft, tempario::proftFields,
         [](Rows& rows) {
             rows[1]["ABREV"] = "ZZZ";
             rows[1]["DNI"] = "12345678";
         },
         "1 profesor con otra abreviatura y 1 profesor pierde el DNI que tenía en Tempario",
         "<tr><td>Luis Ruiz Pérez (clave 101)</td><td>ZZZ (escrito en Tempario)</td><td>LRP</td>"
         "</tr>"},
        {"a room's capacity and building", tempario::kAulat, tempario::aulatFields,
         [](Rows& rows) {
             rows[0]["MAXALUM"] = "30";
             rows[0]["EDIFICIO"] = "B";
         },
         "1 aula pierde el edificio que tenía en Tempario y 1 aula pierde la capacidad (MAXALUM) "
         "que tenía en Tempario",
         "<tr><td>Aula 1 (clave A01)</td><td>30 (escrito en Tempario)</td><td>vacío</td></tr>"},
        {"a unit's shift", tempario::kGrupost, tempario::grupostFields,
         [](Rows& rows) { rows[1]["TURNO"] = "T"; },
         "1 unidad pierde el turno que tenía en Tempario",
         "<tr><td>ESO1B (clave 700001, 1º ESO)</td><td>T (escrito en Tempario)</td><td>vacío</td>"
         "</tr>"},
        {"a course's abbreviation", tempario::kCursost, tempario::cursostFields,
         [](Rows& rows) { rows[0]["ABREV"] = "1E"; },
         "1 curso pierde la abreviatura (ABREV) que tenía en Tempario",
         "<tr><td>1º ESO (clave 6001)</td><td>1E (escrito en Tempario)</td><td>vacío</td></tr>"},
        {"a subject typed by hand", tempario::kAsignomt, tempario::asignomtFields,
         [](Rows& rows) {
             rows.push_back({{"COD", "TALLER"}, {"NOMBRE", "Taller de teatro"}, {"ESTAREA", "F"}});
         },
         "1 materia escrita a mano en Tempario que ya no está", "<li>Taller de teatro</li>"},
        {"a teacher typed by hand", tempario::kProft, tempario::proftFields,
         [](Rows& rows) {
             rows.push_back({{"ABREV", "TUTOR"}, {"NOMBRE", "Tutoría"}});
         },
         "1 profesor escrito a mano en Tempario que ya no está", "<li>Tutoría</li>"},
    };
    for (const Case& c : cases) {
        for (const TemparioWork work : {TemparioWork::StartAnew, TemparioWork::Keep}) {
            const bool anew = work == TemparioWork::StartAnew;
            Exports exports;
            School school;
            ASSERT_EQ(exports.run(school, "ESO").first, RunOutcome::Finished) << c.what;
            const auto qtemp = exports.fixture.qtemp.path();
            Rows rows = test::readRows(qtemp, c.table);
            c.edit(rows);
            test::writeTable(qtemp, c.table, c.fields(), rows);
            const auto [outcome, finished] = exports.run(school, "ESO", false, work);
            ASSERT_EQ(outcome, RunOutcome::Finished) << c.what;
            ASSERT_TRUE(finished.reviewPage) << c.what << "\n" << finished.text;
            const std::string page = test::readFile(exports.page);
            EXPECT_EQ(has(finished.changes, c.changes), anew) << c.what << "\n" << finished.changes;
            EXPECT_EQ(has(page, c.page), anew) << c.what;
            if (!anew) {
                EXPECT_EQ(finished.changes, "Nada ha cambiado desde las tablas que había antes")
                    << c.what;
            }
        }
    }
}

// A value the school typed in Tempario over what the last export wrote is told as such, so that
// the head of studies knows whose it was; one that only Séneca changed is not, nor one whose
// tables a step back has put aside since.
TEST(ExportReview, AnOldValueTypedInTemparioIsToldAsSuch) {
    using Rows = std::vector<test::Row>;
    struct Case {
        const char* what;
        std::function<void(Rows&)> editProft;  // after the first export, before the second
        bool restoreBetween;                   // a third export after the second one is undone
        std::string row;                       // the page's row of the teacher of key 100
    };
    const Case cases[] = {
        {"a name corrected in Tempario",
         [](Rows& rows) { rows[0]["NOMBRE"] = "Mª Carmen Blanco Sánchez"; }, false,
         "<tr><td>100</td><td>Mª Carmen Blanco Sánchez (escrito en Tempario)</td>"
         "<td>Marta Ruiz Pérez</td></tr>"},
        {"a name that only Séneca changed", [](Rows&) {}, false,
         "<tr><td>100</td><td>Ana Ruiz Pérez</td><td>Marta Ruiz Pérez</td></tr>"},
        {"an abbreviation changed in Tempario", [](Rows& rows) { rows[0]["ABREV"] = "JEFA"; },
         false, "<tr><td>Ana Ruiz Pérez (clave 100)</td><td>JEFA (escrito en Tempario)</td>"},
        // The tables of the first export are back in place, untouched: nothing of them was typed.
        {"a name Séneca changed, the export that wrote it undone", [](Rows&) {}, true,
         "<tr><td>100</td><td>Ana Ruiz Pérez</td><td>Marta Ruiz Pérez</td></tr>"},
    };
    for (const Case& c : cases) {
        Exports exports;
        School september;
        ASSERT_EQ(exports.run(september, "ESO").first, RunOutcome::Finished) << c.what;
        const auto qtemp = exports.fixture.qtemp.path();
        Rows rows = test::readRows(qtemp, tempario::kProft);
        c.editProft(rows);
        test::writeTable(qtemp, tempario::kProft, tempario::proftFields(), rows);
        School october = september;
        october.teachers[0] = teacher("100", "Marta");
        ASSERT_EQ(exports.run(october, "ESO").first, RunOutcome::Finished) << c.what;
        if (c.restoreBetween) {
            ASSERT_TRUE(restoreStepBack(qtemp, [](const std::string&) {})) << c.what;
            ASSERT_EQ(exports.run(october, "ESO").first, RunOutcome::Finished) << c.what;
        }
        const std::string page = test::readFile(exports.page);
        EXPECT_TRUE(has(page, c.row)) << c.what << "\n" << page;
        if (!has(c.row, "escrito en Tempario")) {
            EXPECT_FALSE(has(page, "escrito en Tempario")) << c.what;
        }
        // Things by their names, never by their tables' fields.
        for (const char* table : {"PROFT.", "AULAT.", "ASIGNOMT.", "ASIGT.", "GRUPOST."}) {
            EXPECT_FALSE(has(page, table)) << c.what << ": " << table;
        }
    }
}

// The copy of what the last export wrote is kept without waiting for the disk: one that a power cut
// left cut short or zeroed in part, or without its list, is not taken at its word (a name zeroed
// in it would tell one that Séneca changed as typed in Tempario). Nothing is then told as typed,
// and the export goes on as without a copy.
TEST(ExportReview, ACopyAsLastExportedThatIsNotWholeIsPassedOver) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        bool typed;  // the name of teacher 100 corrected in Tempario between the exports
        std::function<void(const fs::path& copy)> damage;
        bool toldAsTyped;
    };
    // The name in PROFT's first row zeroed, the file's size kept: what a file system that journals
    // only its entries can leave of a file never synced, a block of it never written. The header's
    // length is at bytes 8 and 9, and the fields are described from byte 32 on, 32 bytes each
    // (the name, then the type at 11 and the length at 16), up to a byte 13.
    const auto zeroTheFirstName = [](const fs::path& copy) {
        std::fstream table(copy / "PROFT.DBF", std::ios::binary | std::ios::in | std::ios::out);
        const auto byteAt = [&](std::streamoff at) {
            table.seekg(at);
            return static_cast<unsigned char>(table.get());
        };
        std::streamoff offset = 1;  // after the mark of deletion
        std::streamoff length = 0;
        for (std::streamoff field = 32; byteAt(field) != 13; field += 32) {
            char name[11] = {};
            table.seekg(field);
            table.read(name, 10);
            length = byteAt(field + 16);
            if (std::string(name) == "NOMBRE") {
                break;
            }
            offset += length;
        }
        const std::string zeros(static_cast<std::size_t>(length), '\0');
        table.seekp(byteAt(8) + (byteAt(9) << 8) + offset);
        table.write(zeros.data(), length);
    };
    const auto cutShort = [](const fs::path& copy) {
        fs::resize_file(copy / "PROFT.DBF", fs::file_size(copy / "PROFT.DBF") / 2);
    };
    const auto listGone = [](const fs::path& copy) { fs::remove(copy / "contenido.txt"); };
    const auto whole = [](const fs::path&) {};
    const Case cases[] = {
        {"typed, the copy whole", true, whole, true},
        {"typed, the copy without its list", true, listGone, false},
        {"typed, a table of the copy cut short", true, cutShort, false},
        {"typed, a name in the copy zeroed", true, zeroTheFirstName, false},
        {"nothing typed, the copy whole", false, whole, false},
        {"nothing typed, a name in the copy zeroed", false, zeroTheFirstName, false},
    };
    for (const Case& c : cases) {
        Exports exports;
        School september;
        ASSERT_EQ(exports.run(september, "ESO").first, RunOutcome::Finished) << c.what;
        const auto qtemp = exports.fixture.qtemp.path();
        const std::string asExported = test::readRows(qtemp, tempario::kProft)[0]["NOMBRE"];
        const std::string before = c.typed ? kNameTypedInTempario : asExported;
        nameTheFirstTeacher(qtemp, before);
        c.damage(exchange::ExchangeFolder(qtemp).tablesAsExported());
        ASSERT_EQ(exports.run(withTheFirstTeacherRenamed(september), "ESO").first,
                  RunOutcome::Finished)
            << c.what;
        const std::string page = test::readFile(exports.page);
        EXPECT_TRUE(has(page, renamedRow(before, c.toldAsTyped))) << c.what << "\n" << page;
        EXPECT_EQ(has(page, "escrito en Tempario"), c.toldAsTyped) << c.what;
    }
}

// The copy is written over the one before, where it stands: a table shorter than before is cut to
// its length, and the next export still tells what was typed in Tempario since.
TEST(ExportReview, ACopyWrittenOverALongerOneIsTheNewOne) {
    Exports exports;
    School september;
    september.teachers.push_back(teacher("102", "Marta"));
    ASSERT_EQ(exports.run(september, "ESO").first, RunOutcome::Finished);
    const School october;  // one teacher fewer: a shorter PROFT
    ASSERT_EQ(exports.run(october, "ESO").first, RunOutcome::Finished);
    nameTheFirstTeacher(exports.fixture.qtemp.path(), kNameTypedInTempario);
    ASSERT_EQ(exports.run(withTheFirstTeacherRenamed(october), "ESO").first, RunOutcome::Finished);
    const std::string page = test::readFile(exports.page);
    EXPECT_TRUE(has(page, renamedRow(kNameTypedInTempario, true))) << page;
}

// An export that Tempario keeps from replacing the tables (it took one while the course dialog was
// open) leaves the copy of what the last export wrote: the tables it describes are still there, and
// the next export still tells what was typed in Tempario.
TEST(ExportReview, AnExportRefusedByATableHeldKeepsTheCopyAsLastExported) {
    Exports exports;
    School september;
    ASSERT_EQ(exports.run(september, "ESO").first, RunOutcome::Finished);
    const auto qtemp = exports.fixture.qtemp.path();
    nameTheFirstTeacher(qtemp, kNameTypedInTempario);
    const School october = withTheFirstTeacherRenamed(september);
    std::optional<test::LockHolder> tempario;
    exports.duringCourseDialog = [&] { tempario.emplace(qtemp / "ASIGT.DBF"); };
    const std::string error = test::errorOf([&] { exports.run(october, "ESO"); });
    EXPECT_TRUE(has(error, "ASIGT.DBF está en uso por otro programa")) << error;
    tempario.reset();
    exports.duringCourseDialog = nullptr;
    ASSERT_EQ(exports.run(october, "ESO").first, RunOutcome::Finished);
    const std::string page = test::readFile(exports.page);
    EXPECT_TRUE(has(page, renamedRow(kNameTypedInTempario, true))) << page;
}

// Rows typed in Tempario have no Séneca key and are matched by their name, never taken for a
// row whose key reads the same; two rows of one key (a teacher with two posts, two typed rows of
// one name) each count, so that one of them going, or changing its name, is told.
TEST(ExportReview, RowsWithoutAKeyAndRowsSharingOneAreEachTold) {
    using Rows = std::vector<test::Row>;
    // The head of studies: one key, a second post since another date.
    const auto secondPost = [](const std::string& name) {
        return Registro{{"X", "100"}, {"F", "01/09/2020"}, {"D", "Jefatura de estudios"},
                        {"N", name},  {"A", "Ruiz"},       {"B", "Pérez"}};
    };
    School twoPosts;
    twoPosts.teachers = {teacher("100", "Ana"), secondPost("Ana"), teacher("101", "Luis")};
    struct Case {
        const char* what;
        School before;
        std::function<void(const std::filesystem::path&)> typeInTempario;  // after the first
        School after;
        std::string changes;
        std::string page;  // a part of the page that tells it; empty when none is asked
    };
    const auto typed = [](const char* table, access::FieldDefinitions (*fields)(), Rows added) {
        return [=](const std::filesystem::path& qtemp) {
            Rows rows = test::readRows(qtemp, table);
            rows.insert(rows.end(), added.begin(), added.end());
            test::writeTable(qtemp, table, fields(), rows);
        };
    };
    School secondPostGone = twoPosts;
    secondPostGone.teachers.erase(secondPostGone.teachers.begin() + 1);
    School secondPostRenamed = twoPosts;
    secondPostRenamed.teachers[1] = secondPost("Ana María");
    const Case cases[] = {
        {"a room typed by hand under another room's key as its name", School{},
         typed(tempario::kAulat, tempario::aulatFields, {{{"ABREV", "X1"}, {"NOMBRE", "A01"}}}),
         School{},
         "Cambios desde las tablas que había antes: 1 aula escrita a mano en Tempario que ya no "
         "está",
         "<li>A01</li>"},
        {"two activities typed by hand with one name", School{},
         typed(tempario::kAsignomt, tempario::asignomtFields,
               {{{"COD", "PATIO1"}, {"NOMBRE", "Guardia de patio"}, {"ESTAREA", "T"}},
                {{"COD", "PATIO2"}, {"NOMBRE", "Guardia de patio"}, {"ESTAREA", "T"}}}),
         School{},
         "Cambios desde las tablas que había antes: 2 actividades escritas a mano en Tempario "
         "que ya no están",
         ""},
        {"a teacher's two posts, both still there", twoPosts, nullptr, twoPosts,
         "Nada ha cambiado desde las tablas que había antes", ""},
        {"a teacher's two posts, the second gone", twoPosts, nullptr, secondPostGone,
         "Cambios desde las tablas que había antes: 1 profesor menos", "(clave 100)"},
        {"a teacher's two posts, the second renamed", twoPosts, nullptr, secondPostRenamed,
         "Cambios desde las tablas que había antes: 1 profesor con otro nombre",
         "<td>Ana María Ruiz Pérez</td>"},
    };
    for (const Case& c : cases) {
        Exports exports;
        ASSERT_EQ(exports.run(c.before, "ESO").first, RunOutcome::Finished) << c.what;
        if (c.typeInTempario) {
            c.typeInTempario(exports.fixture.qtemp.path());
        }
        const auto [outcome, finished] = exports.run(c.after, "ESO");
        ASSERT_EQ(outcome, RunOutcome::Finished) << c.what;
        EXPECT_EQ(finished.changes, c.changes) << c.what;
        if (!c.page.empty()) {
            EXPECT_TRUE(has(test::readFile(exports.page), c.page)) << c.what;
        }
    }
}

TEST(ExportReview, AnExportThatChangesNothingSaysSo) {
    Exports exports;
    ASSERT_EQ(exports.run(School{}, "ESO").first, RunOutcome::Finished);
    const auto [outcome, finished] = exports.run(School{}, "ESO");
    EXPECT_EQ(finished.changes, "Nada ha cambiado desde las tablas que había antes");
    EXPECT_TRUE(has(test::readFile(exports.page), "Nada ha cambiado: Tempario tiene"));
}

TEST(ExportReview, EveryNameOnThePageIsEscaped) {
    Exports exports;
    School hostile;
    hostile.teachers = {teacher("100", "<script>alert(\"x\")</script>")};
    hostile.rooms = {{{"X", "A&1"}, {"D", "<img src=x onerror=alert(1)>"}}};
    hostile.course = "1º <b>ESO</b> & \"más\"";
    ASSERT_EQ(exports.run(hostile, "ESO").first, RunOutcome::Finished);
    hostile.teachers = {teacher("100", "</td></tr><script>")};
    hostile.rooms = {{{"X", "B&2"}, {"D", "<img src=x onerror=alert(2)>"}}};
    ASSERT_EQ(exports.run(hostile, "ESO").first, RunOutcome::Finished);
    const std::string page = test::readFile(exports.page);
    for (const char* raw : {"<script", "<img", "<b>ESO", "</td></tr><script>"}) {
        EXPECT_FALSE(has(page, raw)) << raw;
    }
    for (const char* escaped : {"&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;",
                                "&lt;/td&gt;&lt;/tr&gt;&lt;script&gt;",
                                "&lt;img src=x onerror=alert(1)&gt;", "A&amp;1", "B&amp;2",
                                "1º &lt;b&gt;ESO&lt;/b&gt; &amp; "
                                "&quot;más&quot;"}) {
        EXPECT_TRUE(has(page, escaped)) << escaped;
    }
}

// The rehearsal builds and compares the whole export and leaves the exchange directory byte for
// byte as it was, the program's own folder included; only its page is written.
TEST(ExportReview, ARehearsalWritesOnlyItsPage) {
    Exports exports;
    ASSERT_EQ(exports.run(School{}, "ESO").first, RunOutcome::Finished);
    const std::string realPage = test::readFile(exports.page);
    const test::Snapshot before = test::treeSnapshotOf(exports.fixture.qtemp.path());
    School october;
    october.teachers.push_back(teacher("102", "Marta"));
    const auto [outcome, finished] = exports.run(october, "ESO", /*rehearsal=*/true);
    EXPECT_EQ(outcome, RunOutcome::Rehearsed);
    EXPECT_EQ(test::treeSnapshotOf(exports.fixture.qtemp.path()), before);
    EXPECT_EQ(test::readFile(exports.page), realPage);
    EXPECT_TRUE(finished.text.starts_with("Ensayo terminado\n")) << finished.text;
    EXPECT_FALSE(finished.stepBack);  // nothing to undo
    EXPECT_EQ(finished.changes, "Cambios desde las tablas que había antes: 1 profesor nuevo");
    const std::string page = test::readFile(exports.rehearsalPage);
    EXPECT_TRUE(has(page, "Es solo un ensayo: no se ha cambiado ninguna tabla de Tempario"));
    EXPECT_TRUE(has(page, "<li>Marta Ruiz Pérez (clave 102)</li>"));
}

TEST(ExportReview, ARehearsalIntoAnEmptyFolderLeavesItEmpty) {
    Exports exports;
    const auto [outcome, finished] = exports.run(School{}, "ESO", /*rehearsal=*/true);
    EXPECT_EQ(outcome, RunOutcome::Rehearsed);
    EXPECT_TRUE(test::treeSnapshotOf(exports.fixture.qtemp.path()).empty());
    EXPECT_EQ(finished.changes,
              "Es la primera exportación a esta carpeta: antes no había tablas de trabajo de "
              "Tempario");
    EXPECT_TRUE(std::filesystem::exists(exports.rehearsalPage));
}

// The page comes after the tables: one that cannot be written is said, and the export stands.
TEST(ExportReview, APageThatCannotBeWrittenIsToldAndTheExportStands) {
    Exports exports;
    std::filesystem::create_directories(exports.page / "en el camino");
    const auto [outcome, finished] = exports.run(School{}, "ESO");
    EXPECT_EQ(outcome, RunOutcome::Finished);
    EXPECT_FALSE(finished.reviewPage);
    // Why, in the words of the system's refusal, which name the page.
    EXPECT_TRUE(has(finished.text, "No se ha podido escribir la página de revisión. "))
        << finished.text;
    EXPECT_TRUE(has(finished.text, exports.page.string())) << finished.text;
    EXPECT_FALSE(has(finished.text, "Página de revisión:\n"));
    EXPECT_EQ(exports.fixture.column("PROFT", "X_EMPLEADO"),
              (std::vector<std::string>{"100", "101"}));
    // No note names it as the page of the tables in place, for a step back to take away.
    EXPECT_FALSE(std::filesystem::exists(exports.fixture.qtemp.path() / ".transquimbo" /
                                         "revision-actual.txt"));
}

// The page and the note of it describe the tables in place: an export that cannot put its tables
// in place writes neither, and those of the export before stay. Only the levels typed are kept.
TEST(ExportReview, AnExportWhoseTablesCannotBePutInPlaceLeavesThePageOfThoseThere) {
    Exports exports;
    ASSERT_EQ(exports.run(School{}, "ESO").first, RunOutcome::Finished);
    const std::string page = test::readFile(exports.page);
    const test::Snapshot before = test::snapshotOf(exports.fixture.qtemp.path());
    const std::filesystem::path note =
        exports.fixture.qtemp.path() / ".transquimbo" / "revision-actual.txt";
    const std::string noted = test::readFile(note);
    School october;
    october.teachers.push_back(teacher("102", "Marta"));
    std::string error;
    {
        const test::InjectedFlushFault failing(
            [](const std::filesystem::path& file) { return file.filename() == "PROFT.DBF"; });
        error = test::errorOf([&] { exports.run(october, "BACH"); });
    }
    EXPECT_TRUE(has(error, "PROFT")) << error;
    EXPECT_TRUE(has(error, "No se ha modificado nada.")) << error;
    EXPECT_TRUE(has(error, "se propondrán al volver a exportar")) << error;
    EXPECT_EQ(test::readFile(exports.page), page);
    EXPECT_EQ(test::readFile(note), noted);
    test::Snapshot after = test::snapshotOf(exports.fixture.qtemp.path());
    const std::string levels = "TransQuimboSeneca-niveles-recordados.csv";
    EXPECT_TRUE(has(after[levels], ";BACH;1"));
    after[levels] = before.at(levels);
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace quimbo::app
