#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <string>

#include "support/directory_snapshot.hpp"
#include "support/quimbo_program.hpp"
#include "support/table_rows.hpp"
#include "support/temp_dir.hpp"
#include "tempario/working_tables.hpp"

namespace quimbo::cli {
namespace {

namespace fs = std::filesystem;
using test::quimbo;
using test::Row;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Where the record whose value `field` is `key` stands, one record a line as Séneca writes them.
std::size_t recordAt(const std::string& xml, const std::string& field, const std::string& key) {
    const std::size_t at = xml.find("nombre_dato=\"" + field + "\">" + key + "</dato>");
    EXPECT_NE(at, std::string::npos) << field << " " << key;
    return at;
}

// The Séneca file without the record whose `field` is `key`.
std::string withoutRecord(const std::string& xml, const std::string& field,
                          const std::string& key) {
    const std::size_t at = recordAt(xml, field, key);
    const std::size_t begin = xml.rfind('\n', at) + 1;
    return xml.substr(0, begin) + xml.substr(xml.find('\n', at) + 1);
}

// The Séneca file with a copy of the record whose `field` is `key` under `newKey`, right after it.
std::string withCopyOfRecord(const std::string& xml, const std::string& field,
                             const std::string& key, const std::string& newKey) {
    const std::size_t at = recordAt(xml, field, key);
    const std::size_t begin = xml.rfind('\n', at) + 1;
    const std::size_t end = xml.find('\n', at) + 1;
    std::string copy = xml.substr(begin, end - begin);
    copy.replace(copy.find("\">" + key + "<"), key.size() + 3, "\">" + newKey + "<");
    return xml.substr(0, end) + copy + xml.substr(end);
}

std::map<std::string, Row> byField(const std::vector<Row>& rows, const std::string& field) {
    std::map<std::string, Row> keyed;
    for (const Row& row : rows) {
        keyed.try_emplace(row.at(field), row);
    }
    return keyed;
}

// The sample school exported in September, worked on in Tempario, and exported again from an
// October file in which a teacher has left (one whose initials another shares, the first of the
// two), a newcomer with the same initials has arrived after the other and a unit in the middle of
// a course is gone.
class SecondExportOfTheYear : public ::testing::Test {
  protected:
    test::TempDir work;
    const fs::path september = work / "septiembre.xml";
    const fs::path october = work / "octubre.xml";
    const std::string qtemp = (work / "QTEMP").string();
    const std::string levels = std::string(QUIMBO_SOURCE_DIR) + "/examples/niveles_las_norias.csv";
    std::string leaving;   // the teacher who leaves: his abbreviation has no number
    std::string staying;   // the one who stays: the same initials numbered 1
    std::string goneUnit;  // the Séneca key of the unit that goes
    std::string renamed;   // the Séneca key of the teacher whose abbreviation becomes ZZZ
    test::Snapshot worked;

    void SetUp() override {
        fs::copy_file(std::string(QUIMBO_SOURCE_DIR) + "/examples/ies_las_norias.xml", september);
        fs::create_directory(qtemp);
        const auto exported = exportFile(september, {});
        ASSERT_EQ(exported.exitCode, 0) << exported.err;
        septemberWasLongAgo();
        findWhoLeaves();
        workInTempario();
        worked = tables();
        const std::string xml = test::readFile(september);
        test::writeFile(
            october,
            withoutRecord(withoutRecord(withCopyOfRecord(xml, "X_EMPLEADO", staying, "999999"),
                                        "X_EMPLEADO", leaving),
                          "X_UNIDAD", goneUnit));
        const auto soluc =
            test::runProgram({std::string(QUIMBO_BIN_DIR) + "/soluc_simulada", qtemp});
        ASSERT_EQ(soluc.exitCode, 0) << soluc.err;
        fs::last_write_time(qtemp + "/SOLUC.DBF",
                            fs::last_write_time(qtemp + "/SOLUC.DBF") - std::chrono::hours(1));
    }
    test::ProcessResult exportFile(const fs::path& file, std::vector<std::string> options) const {
        std::vector<std::string> args = {"exportar",  file.string(), "--qtemp",  qtemp,
                                         "--niveles", levels,        "--marcos", "105221,105222"};
        args.insert(args.end(), options.begin(), options.end());
        return quimbo(args);
    }
    // September's export, as its step back notes it, two hours back: the solution saved an hour
    // ago was made with its tables.
    void septemberWasLongAgo() const {
        const fs::path note = fs::path(qtemp) / ".transquimbo" / "anteriores" / "LEAME.txt";
        std::string text = test::readFile(note);
        const std::string label = "Sustituidas en el segundo: ";
        const std::size_t at = text.find(label) + label.size();
        const std::size_t end = text.find('\n', at);
        text.replace(at, end - at, std::to_string(std::stoll(text.substr(at, end - at)) - 7200));
        test::writeFile(note, text);
    }
    test::Snapshot tables() const {
        test::Snapshot all = test::snapshotOf(qtemp);
        std::erase_if(all, [](const auto& file) {
            return !file.first.ends_with(".DBF") || file.first == "SOLUC.DBF";
        });
        return all;
    }
    void findWhoLeaves() {
        const auto teachers = test::readRows(qtemp, tempario::kProft);
        const auto byCode = byField(teachers, "ABREV");
        for (const Row& teacher : teachers) {
            const std::string& code = teacher.at("ABREV");
            if (code.ends_with("1") && byCode.contains(code.substr(0, code.size() - 1))) {
                staying = teacher.at("X_EMPLEADO");
                leaving = byCode.at(code.substr(0, code.size() - 1)).at("X_EMPLEADO");
                break;
            }
        }
        ASSERT_FALSE(leaving.empty()) << "the sample school has no two teachers alike";
        const auto units = test::readRows(qtemp, tempario::kGrupost);
        for (std::size_t i = 0; i + 2 < units.size(); ++i) {
            if (units[i].at("CLAVECURSO") == units[i + 2].at("CLAVECURSO")) {
                goneUnit = units[i + 1].at("CLAVE");
                break;
            }
        }
        ASSERT_FALSE(goneUnit.empty());
    }
    // A few weeks in Tempario: every lesson given a teacher, a room and other hours; a teacher's
    // abbreviation corrected; a teacher and a subject typed by hand; a room's capacity.
    void workInTempario() {
        auto teachers = test::readRows(qtemp, tempario::kProft);
        for (Row& teacher : teachers) {
            if (teacher.at("X_EMPLEADO") != leaving && teacher.at("X_EMPLEADO") != staying) {
                teacher["ABREV"] = "ZZZ";
                renamed = teacher.at("X_EMPLEADO");
                break;
            }
        }
        teachers.push_back({{"ABREV", "TUTOR"}, {"NOMBRE", "Tutoría compartida"}});
        auto rooms = test::readRows(qtemp, tempario::kAulat);
        rooms[0]["MAXALUM"] = "30";
        auto subjects = test::readRows(qtemp, tempario::kAsignomt);
        subjects.push_back({{"COD", "TALLER"}, {"NOMBRE", "Taller de teatro"}, {"ESTAREA", "F"}});
        auto lessons = test::readRows(qtemp, tempario::kAsigt);
        for (std::size_t i = 0; i < lessons.size(); ++i) {
            lessons[i]["CPROF"] = teachers[i % (teachers.size() - 1)].at("ABREV");
            lessons[i]["CAULA"] = rooms[i % rooms.size()].at("ABREV");
            lessons[i]["HORAS"] = "3";
            lessons[i]["SESIONES"] = "21";
        }
        test::writeTable(qtemp, tempario::kProft, tempario::proftFields(), teachers);
        test::writeTable(qtemp, tempario::kAulat, tempario::aulatFields(), rooms);
        test::writeTable(qtemp, tempario::kAsignomt, tempario::asignomtFields(), subjects);
        test::writeTable(qtemp, tempario::kAsigt, tempario::asigtFields(), lessons);
    }
};

TEST_F(SecondExportOfTheYear, KeepingTheWorkKeepsEveryCodeAndTheWorkWhoseKeysRemain) {
    const auto teachersBefore = test::readRows(qtemp, tempario::kProft);
    const auto before = byField(teachersBefore, "X_EMPLEADO");
    const auto lessonsBefore = test::readRows(qtemp, tempario::kAsigt);
    const auto kept = exportFile(october, {"--conservar"});
    ASSERT_EQ(kept.exitCode, 0) << kept.err;

    // Every teacher who stays has the code he had, in the same order; the newcomer one that
    // nobody had.
    std::set<std::string> septemberCodes;
    std::vector<std::string> stayed;
    for (const Row& teacher : teachersBefore) {
        septemberCodes.insert(teacher.at("ABREV"));
    }
    for (const Row& teacher : teachersBefore) {
        if (teacher.at("X_EMPLEADO") != leaving) {
            stayed.push_back(teacher.at("ABREV"));
        }
    }
    std::vector<std::string> codesNow;
    for (const Row& teacher : test::readRows(qtemp, tempario::kProft)) {
        if (teacher.at("X_EMPLEADO") == "999999") {
            EXPECT_FALSE(septemberCodes.contains(teacher.at("ABREV"))) << teacher.at("ABREV");
        } else {
            codesNow.push_back(teacher.at("ABREV"));
        }
    }
    EXPECT_EQ(codesNow, stayed);
    EXPECT_EQ(byField(test::readRows(qtemp, tempario::kProft), "ABREV").count("TUTOR"), 1U);
    EXPECT_EQ(byField(test::readRows(qtemp, tempario::kAsignomt), "COD").count("TALLER"), 1U);
    EXPECT_EQ(test::readRows(qtemp, tempario::kAulat)[0].at("MAXALUM"), "30");

    const std::string leavingCode = before.at(leaving).at("ABREV");
    std::map<std::string, Row> septemberLessons;
    for (const Row& lesson : lessonsBefore) {
        septemberLessons.try_emplace(lesson.at("CLAVE") + ";" + lesson.at("CGRUP"), lesson);
    }
    for (const Row& lesson : test::readRows(qtemp, tempario::kAsigt)) {
        const Row& was = septemberLessons.at(lesson.at("CLAVE") + ";" + lesson.at("CGRUP"));
        EXPECT_EQ(lesson.at("HORAS"), "3");
        EXPECT_EQ(lesson.at("SESIONES"), "21");
        EXPECT_EQ(lesson.at("CAULA"), was.at("CAULA"));
        EXPECT_EQ(lesson.at("CPROF"), was.at("CPROF") == leavingCode ? "" : was.at("CPROF"));
    }
    EXPECT_TRUE(contains(kept.err, "pierde su profesor")) << kept.err;
    EXPECT_TRUE(contains(kept.err, "(clave " + leaving + ")")) << kept.err;
    EXPECT_TRUE(contains(kept.err, "(clave " + goneUnit + "): su unidad ya no está en Séneca"))
        << kept.err;

    // September's solution still fits: none of its codes stands for another key.
    const auto imported = quimbo({"importar", october.string(), "--qtemp", qtemp});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
}

TEST_F(SecondExportOfTheYear, StartingAnewMovesCodesAndAnOldSolutionIsRefusedNamingThem) {
    const std::string leavingCode =
        byField(test::readRows(qtemp, tempario::kProft), "X_EMPLEADO").at(leaving).at("ABREV");
    const auto anew = exportFile(october, {"--desde-cero"});
    ASSERT_EQ(anew.exitCode, 0) << anew.err;
    const auto teachersNow = byField(test::readRows(qtemp, tempario::kProft), "X_EMPLEADO");
    EXPECT_EQ(teachersNow.at(staying).at("ABREV"), leavingCode);

    // Every field of September's work that went back is told, in the line and on the page: the
    // lessons that remain all had 3 hours in two sessions.
    const std::string lessons =
        std::to_string(test::readRows(qtemp, tempario::kAsigt).size()) + " clases";
    const std::string page = test::readFile(work / "octubre.xml.revision-exportacion.html");
    for (const std::string& told : {
             lessons + " con otras horas en Tempario vuelven a 4 horas",
             lessons + " con otras sesiones en Tempario vuelven a 1111",
             std::string("1 aula pierde la capacidad (MAXALUM) que tenía en Tempario"),
             std::string("1 materia escrita a mano en Tempario que ya no está"),
             std::string("1 profesor escrito a mano en Tempario que ya no está"),
         }) {
        EXPECT_TRUE(contains(anew.out, told)) << told << "\n" << anew.out;
        EXPECT_TRUE(contains(page, told)) << told;
    }
    EXPECT_TRUE(contains(anew.out, "profesores con otra abreviatura")) << anew.out;
    for (const std::string& row : {
             // What the school typed in Tempario over what the first export wrote, told as such.
             "(clave " + renamed + ")</td><td>ZZZ (escrito en Tempario)</td><td>" +
                 teachersNow.at(renamed).at("ABREV") + "</td></tr>",
             "(clave " + staying + ")</td><td>" + leavingCode + "1</td><td>" + leavingCode +
                 "</td></tr>",
             std::string("<td>30 (escrito en Tempario)</td><td>vacío</td></tr>"),
             std::string("<li>Taller de teatro</li>"),
             std::string("<li>Tutoría compartida</li>"),
         }) {
        EXPECT_TRUE(contains(page, row)) << row;
    }
    EXPECT_FALSE(contains(page, "Nada ha cambiado"));
    for (const char* command : {"importar", "revisar"}) {
        const auto refused = quimbo({command, october.string(), "--qtemp", qtemp});
        EXPECT_EQ(refused.exitCode, 1) << command << "\n" << refused.out;
        EXPECT_TRUE(contains(refused.err, "el profesor " + leavingCode + " era la clave " +
                                              leaving + " y ahora es la clave " + staying))
            << command << "\n"
            << refused.err;
    }
    EXPECT_FALSE(fs::exists(work / "ResultadoQuimbooctubre.xml"));
}

// Two exports later, September's worked tables are the second step back, and come back byte for
// byte; the list numbers every step back from the most recent.
TEST_F(SecondExportOfTheYear, SeptembersWorkComesBackFromTheHistory) {
    ASSERT_EQ(exportFile(october, {"--conservar"}).exitCode, 0);
    ASSERT_EQ(exportFile(october, {"--desde-cero"}).exitCode, 0);
    const auto list = quimbo({"restaurar", "--lista", "--qtemp", qtemp});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    EXPECT_TRUE(contains(list.out,
                         "1. Las tablas de trabajo de Tempario que había antes de la "
                         "exportación del "))
        << list.out;
    EXPECT_TRUE(contains(list.out, ", desde octubre.xml: 76 profesores, 26 unidades, "))
        << list.out;
    EXPECT_TRUE(contains(list.out, "clases con profesor o aula asignados en Tempario.\n2. "))
        << list.out;
    EXPECT_TRUE(contains(list.out, ", desde octubre.xml: 76 profesores, 27 unidades, "))
        << list.out;
    EXPECT_TRUE(contains(list.out,
                         "\n3. Las tablas de trabajo de Tempario que había antes de la "
                         "exportación del "))
        << list.out;
    EXPECT_TRUE(contains(list.out, ", desde septiembre.xml: ninguna tabla de trabajo.\n"))
        << list.out;

    const auto restored = quimbo({"restaurar", "2", "--qtemp", qtemp});
    EXPECT_EQ(restored.exitCode, 0) << restored.err;
    EXPECT_EQ(tables(), worked);
    const auto missing = quimbo({"restaurar", "9", "--qtemp", qtemp});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(contains(missing.err, "No hay tablas guardadas con el número 9")) << missing.err;
    EXPECT_EQ(tables(), worked);
}

}  // namespace
}  // namespace quimbo::cli
