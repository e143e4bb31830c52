/*
 * Tests the writing of the regular-timetable XML. writeFor writes a SmallSchool into a temporary
 * directory, may replace some of its files, writes the timetables with fixed start and end dates,
 * and flattens the result into one line per teacher group and one per activity. The cases cover
 * the fallbacks for missing keys, teachers with only unplaced rows, a level 7 solution table and a
 * time that is not HH:MM, and they test HoraAMinutos on its own.
 */
#include "timetable/escribe_horarios_regulares.hpp"

#include <gtest/gtest.h>

#include "common/error.hpp"
#include "support/error_of.hpp"
#include "support/raw_dbf.hpp"
#include "support/seneca_builder.hpp"
#include "text/codepage.hpp"
#include "timetable/hora_a_minutos.hpp"
#include "timetable/timetable_fixture.hpp"

namespace quimbo::timetable {
namespace {

// The teacher groups written for a school, one line per teacher and per activity.
std::vector<std::string> writeFor(
    const test::SmallSchool& school,
    const std::function<void(const std::filesystem::path&)>& rewrite = {}) {
    test::TempDir qtemp;
    school.write(qtemp.path());
    // The rewrite runs after the school's tables are written and before they are opened, so it can
    // overwrite a table file with bytes of its own.
    if (rewrite) {
        rewrite(qtemp.path());
    }
    test::OpenTimetableTables open(qtemp.path());
    const test::WrittenTimetables written =
        test::writeTimetables(open.tables, LookupStrategy::Indexed, "15/09/2026", "22/06/2027");
    // A write failure becomes a thrown Error, so that errorOf can capture its message.
    if (!written.error.empty()) {
        throw Error(written.error);
    }
    auto document = test::parseTree(written.xml);
    access::XmlNode regulares = document->documentElement();

    std::vector<std::string> lines;
    for (const access::XmlNode& teacher : regulares.childElements("grupo_datos")) {
        // Keeps only the opening tag with its attributes, up to and including the first '>', and
        // then appends each dato's text followed by ';'.
        std::string line = teacher.xml().substr(0, teacher.xml().find('>') + 1);
        for (const access::XmlNode& dato : teacher.childElements("dato")) {
            line += dato.text() + ";";
        }
        lines.push_back(line);
        // Activity groups are nested inside the teacher's group. Each becomes its own line after
        // the teacher's line, with its values separated by '|'.
        for (const access::XmlNode& activity : teacher.childElements("grupo_datos")) {
            std::string values = activity.xml().substr(0, activity.xml().find('>') + 1);
            for (const access::XmlNode& dato : activity.childElements("dato")) {
                values += dato.text() + "|";
            }
            lines.push_back(values);
        }
    }
    return lines;
}

TEST(EscribeHorariosRegulares, TranslatesEveryPlacedRowWithItsFallbacks) {
    const std::vector<std::string> expected = {
        "<grupo_datos seq=\"HORARIO_REGULAR_PROFESOR_1\" registros=\"4\">100;01/09/2010;",
        // ASIGT pair found: its keys.
        "<grupo_datos seq=\"ACTIVIDAD_1\">1|101|A01|700000|6001|400013|15/09/2026|22/06/2027|"
        "480|540|1|",
        // ASIGT's course key blank: the unit's; a blank room: empty.
        "<grupo_datos seq=\"ACTIVIDAD_2\">1|102||700000|6001|400000|15/09/2026|22/06/2027|540|"
        "600|1|",
        // An activity: no unit, ASIGNOMT's CODTAREA.
        "<grupo_datos seq=\"ACTIVIDAD_3\">2|105|||||15/09/2026|22/06/2027|750|810|G7|",
        // Nothing found anywhere: empty keys, 0 minutes, activity 1.
        "<grupo_datos seq=\"ACTIVIDAD_4\">||||||15/09/2026|22/06/2027|0|0|1|",
        "<grupo_datos seq=\"HORARIO_REGULAR_PROFESOR_2\" registros=\"1\">200;01/09/2015;",
        // No ASIGT pair: the unit's course key, then ASIGNOMT2 located by (COD, that key);
        // frame 1 takes the afternoon slot; TAREA written as read.
        "<grupo_datos seq=\"ACTIVIDAD_1\">1|201||700000|6001|400039|15/09/2026|22/06/2027|960|"
        "1020|  T1|",
        "<grupo_datos seq=\"HORARIO_REGULAR_PROFESOR_3\" registros=\"0\">300;01/09/2020;",
    };
    EXPECT_EQ(writeFor(test::SmallSchool{}), expected);
}

TEST(EscribeHorariosRegulares, ATeacherWithOnlyUnplacedRowsGetsAnEmptyGroup) {
    test::SmallSchool school;
    // resize(1) keeps only the first teacher. Both of its SOLUC rows, one with day 0 and one with
    // day and slot blank, produce no activity, so the group says registros 0.
    school.proft.resize(1);
    school.soluc = {{{"PROF", "JGP"}, {"DIA", "0"}, {"HORA", "3"}},
                    {{"PROF", "JGP"}, {"DIA", ""}, {"HORA", ""}}};
    EXPECT_EQ(
        writeFor(school),
        std::vector<std::string>{
            "<grupo_datos seq=\"HORARIO_REGULAR_PROFESOR_1\" registros=\"0\">100;01/09/2010;"});
}

// SOLUC as the database engine of Tempario's era writes it by default: dBase level 7, with DIA
// and HORA as binary integers.
TEST(EscribeHorariosRegulares, ALevel7SolutionGivesWhatADbaseIIIOneGives) {
    const test::SmallSchool school;
    // Re-encodes the SmallSchool's SOLUC rows as a raw table whose DIA and HORA are 4-byte 'I'
    // fields. Text fields are converted to the single-byte code page and padded with blanks to the
    // field length.
    const auto level7 = [&school](const std::filesystem::path& qtemp) {
        const std::vector<test::RawField> fields = {
            {"PROF", 'C', 10}, {"DIA", 'I', 4},       {"HORA", 'I', 4},   {"MARCO", 'C', 1},
            {"ASIG", 'C', 10}, {"CODGRUPO", 'C', 10}, {"TAREA", 'C', 10}, {"AULA", 'C', 10}};
        std::vector<std::vector<std::string>> rows;
        for (const test::Row& row : school.soluc) {
            std::vector<std::string> stored;
            for (const test::RawField& field : fields) {
                const auto value = row.find(field.name);
                const std::string text = value == row.end() ? "" : value->second;
                stored.push_back(
                    field.type == 'I'
                        ? test::level7Integer(text.empty() ? 0 : std::stoi(text))
                        : text::utf8ToCp1252(text).append(
                              static_cast<std::size_t>(field.length) - text.size(), ' '));
            }
            rows.push_back(stored);
        }
        test::writeFile(qtemp / "SOLUC.DBF", test::rawTable(0x04, fields, rows));
    };
    // Both sides go through writeFor, so the replaced table must yield exactly the lines of the
    // table that SmallSchool writes itself.
    EXPECT_EQ(writeFor(school, level7), writeFor(school));
}

TEST(EscribeHorariosRegulares, ATimeThatIsNotHHMMStopsTheRunNamingItsSlot) {
    test::SmallSchool school;
    // The expected message quotes ':5', so the minutes are read from the last two characters of
    // '9:5'. The message ends by naming the DIASHORAST field and the slot's code.
    school.diashorast[0].at("HORADESDE") = "9:5";
    EXPECT_EQ(test::errorOf([&] { writeFor(school); }),
              "':5' no es un valor entero válido (tabla DIASHORAST, campo HORADESDE, tramo 101)");
}

TEST(HoraAMinutos, MinutesSinceMidnight) {
    const std::pair<std::string, std::string> cases[] = {
        {"08:30", "510"}, {"8:30", "510"}, {"14:05", "845"}, {"", "0"},
        {"00:00", "0"},   {" 8:30", "510"}};  // a blank before the hour, as a number padded on the
                                              // left
    for (const auto& [time, minutes] : cases) {
        EXPECT_EQ(HoraAMinutos(time), minutes) << time;
    }
    // Outside the timetable run, the same parse error carries no table, field or slot.
    EXPECT_EQ(test::errorOf([] { HoraAMinutos("9:5"); }), "':5' no es un valor entero válido");
}

}  // namespace
}  // namespace quimbo::timetable
