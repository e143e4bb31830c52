// The indexes must find exactly the rows the straightforward scans from the first row find: random
// small schools, with duplicate keys, names differing in case and blank fields, go through both
// strategies and must give byte-for-byte the same tables and the same HORARIOS groups.
#include <gtest/gtest.h>

#include <random>

#include "export/export_fixture.hpp"
#include "export/traspasa_asignaciones.hpp"
#include "export/traspasa_grupos.hpp"
#include "export/traspasa_materias.hpp"
#include "support/seneca_builder.hpp"
#include "timetable/escribe_horarios_regulares.hpp"
#include "timetable/timetable_fixture.hpp"

namespace quimbo {
namespace {

// Builds random catalogue and timetable tables from one seeded generator, so a given seed always
// reproduces the same school. Values come from short lists that mix case variants, trailing
// blanks, empty strings and over-long strings. Every pick and number call advances random_, so the
// order of calls is part of what a seed means.
class RandomSchool {
  public:
    // A test that fails reports its seed, and that seed rebuilds exactly the same draws.
    explicit RandomSchool(unsigned seed) : random_(seed) {}

    // Uniform index into choices, with both ends included. choices must not be empty, because
    // size() - 1 would wrap around to the largest size_t.
    std::string pick(const std::vector<std::string>& choices) {
        return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random_)];
    }
    // Both bounds are inclusive: number(0, 25) yields 0 through 25, and a count of 0 gives an
    // empty table.
    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::vector<test::Registro> subjects() {
        // The list holds one name in three cases, a name with a trailing blank, an empty name and
        // an 85-character name, so the indexed and scanning runs meet near-duplicates.
        const std::vector<std::string> names = {"Latín",
                                                "latín",
                                                "LATÍN",
                                                "Música",
                                                "Música ",
                                                "",
                                                "Lengua Castellana y Literatura",
                                                "Lengua Clásica Latina",
                                                std::string(85, 'x')};
        std::vector<test::Registro> records;
        // The count is drawn once, then each record makes three picks in argument order. A value
        // listed twice is likelier: "2" appears twice among five choices, so it is drawn with
        // probability 2/5.
        for (int i = number(0, 25); i > 0; --i) {
            records.push_back(test::subject(pick({"1", "2", "2", "3", ""}), pick(names),
                                            pick({"10", "11", "11", "", std::string(22, '9')})));
        }
        return records;
    }

    test::SmallSchool timetable() {
        // "MAT " sits beside "MAT", and "eso1a" beside "ESO1A", so keys that differ only by a
        // trailing blank or by case occur together.
        const std::vector<std::string> codes = {"MAT", "ING", "GUA", "X", "", "MAT "};
        const std::vector<std::string> units = {"ESO1A", "ESO1B", "", "eso1a"};
        test::SmallSchool school;
        // Calls make count times in a row. Because make draws from random_, the tables below are
        // filled in the order written, and moving one of them changes every later table for the
        // same seed.
        auto rows = [&](int count, auto make) {
            std::vector<test::Row> result;
            for (int i = 0; i < count; ++i) {
                result.push_back(make());
            }
            return result;
        };
        school.proft = rows(number(0, 6), [&] {
            return test::Row{{"ABREV", pick({"JGP", "jgp", "O'B", "", "AB"})},
                             {"X_EMPLEADO", std::to_string(number(1, 9))}};
        });
        school.asigt = rows(number(0, 8), [&] {
            return test::Row{{"CASIG", pick(codes)},
                             {"CGRUP", pick(units)},
                             {"CLAVE", pick({"1", "2", ""})},
                             {"CLAVECURSO", pick({"6001", ""})}};
        });
        school.asignomt = rows(number(0, 6), [&] {
            return test::Row{{"COD", pick(codes)}, {"CODTAREA", pick({"", "7", "8"})}};
        });
        school.asignomt2 = rows(number(0, 6), [&] {
            return test::Row{{"COD", pick(codes)},
                             {"OFERTAMATRI", pick({"6001", "6002", ""})},
                             {"MATERIA", pick({"100", "200", ""})}};
        });
        school.diashorast = rows(number(0, 8), [&] {
            // DIHO is the day digit followed by the slot digit: day 2 and slot 3 give "23". Both
            // range over 1 to 3, so up to eight rows often repeat a DIHO.
            const int day = number(1, 3);
            const int hora = number(1, 3);
            return test::Row{{"DIHO", std::to_string(day) + std::to_string(hora)},
                             {"DIA", std::to_string(day)},
                             {"CODDIHO", std::to_string(number(100, 105))},
                             {"MARCO", pick({"0", "1", ""})},
                             {"HORADESDE", pick({"08:00", "09:30", ""})},
                             {"HORAHASTA", pick({"09:00", "10:30"})}};
        });
        school.grupost = rows(number(0, 4), [&] {
            return test::Row{{"ABREV", pick(units)},
                             {"CLAVE", std::to_string(number(1, 5))},
                             {"CLAVECURSO", pick({"6001", "6002", ""})}};
        });
        // DIA and HORA start at 0, below the 1 to 3 range of the slots, and MARCO may be "01" or
        // blank. This puts rows that match no slot, and odd frame values, through both strategies.
        school.soluc = rows(number(0, 20), [&] {
            return test::Row{{"PROF", pick({"JGP", "jgp", "O'B", "", "AB", "ZZ"})},
                             {"DIA", std::to_string(number(0, 3))},
                             {"HORA", std::to_string(number(0, 3))},
                             {"MARCO", pick({"0", "1", "", "01"})},
                             {"ASIG", pick(codes)},
                             {"CODGRUPO", pick(units)},
                             {"TAREA", pick({"", "", " T"})},
                             {"AULA", pick({"", "A1", "  "})}};
        });
        return school;
    }

  private:
    std::mt19937 random_;
};

// The comparison is byte for byte from offset 4 on, so every other header byte and every record
// must be identical.
std::string tableBytes(const std::filesystem::path& dir, const char* table) {
    std::string bytes = test::readFile(dir / (std::string(table) + ".DBF"));
    return bytes.substr(4);  // the date of last update may differ, nothing else
}

// Writes the school into a fresh directory, opens its tables and writes the timetable XML with the
// given strategy. An error is appended to the XML, so the two strategies must also fail alike,
// with the same message.
std::string timetables(const test::SmallSchool& school, LookupStrategy strategy) {
    test::TempDir qtemp;
    school.write(qtemp.path());
    test::OpenTimetableTables open(qtemp.path());
    const test::WrittenTimetables written = test::writeTimetables(open.tables, strategy);
    return written.error.empty() ? written.xml : written.xml + "\nERROR: " + written.error;
}

TEST(Differential, SubjectCatalogueIndexesFindWhatTheScansFind) {
    // For each of 150 seeds, the same random subject list is exported once per strategy, each into
    // its own fixture and registry. ASSERT stops at the first seed whose ASIGNOMT or ASIGNOMT2
    // bytes differ.
    for (unsigned seed = 1; seed <= 150; ++seed) {
        RandomSchool random(seed);
        const auto school = test::SenecaBuilder().group("MATERIAS", random.subjects()).school();
        test::ExportFixture indexed;
        test::ExportFixture scanning;
        exporting::SubjectRegistry first;
        exporting::SubjectRegistry second;
        exporting::TraspasaMaterias(*school, indexed.qtemp.path(), indexed.program.path(), first,
                                    LookupStrategy::Indexed);
        exporting::TraspasaMaterias(*school, scanning.qtemp.path(), scanning.program.path(), second,
                                    LookupStrategy::Scanning);
        for (const char* table : {"ASIGNOMT", "ASIGNOMT2"}) {
            ASSERT_EQ(tableBytes(indexed.qtemp.path(), table),
                      tableBytes(scanning.qtemp.path(), table))
                << "seed " << seed << " " << table;
        }
    }
}

TEST(Differential, UnitAndOfferIndexesFindWhatTheScansFind) {
    for (unsigned seed = 1; seed <= 150; ++seed) {
        RandomSchool random(seed);
        std::vector<test::Registro> units;
        // X takes the loop counter, so unit keys are distinct within a seed, while C repeats and
        // may be blank.
        for (int i = random.number(0, 12); i > 0; --i) {
            units.push_back({{"X", std::to_string(i)},
                             {"N", "n"},
                             {"C", random.pick({"1", "2", "2", "3", ""})}});
        }
        std::vector<test::Row> courses;
        for (int i = random.number(0, 5); i > 0; --i) {
            courses.push_back({{"CLAVE", random.pick({"1", "2", "3", ""})},
                               {"NIVEL", random.pick({"ESO", "eso", "", "BACHILLER"})},
                               {"CURSO", random.pick({"1", "10", ""})}});
        }
        std::vector<test::Row> catalogue;
        for (int i = random.number(0, 6); i > 0; --i) {
            catalogue.push_back(
                {{"COD", random.pick({"LAT", "MUS", "", "X"})},
                 {"NOMBRE", random.pick({"Latín", "LATíN", "latín", "Música", ""})}});
        }
        const auto school = test::SenecaBuilder()
                                .group("UNIDADES", units)
                                .group("MATERIAS", random.subjects())
                                .school();
        std::vector<std::string> results;
        // CURSOST and ASIGNOMT are built once per seed, outside this loop, so both strategies get
        // identical rows. results[0] holds the indexed run and results[1] the scanning run.
        for (const LookupStrategy strategy : {LookupStrategy::Indexed, LookupStrategy::Scanning}) {
            test::ExportFixture f;
            test::writeTable(f.qtemp.path(), "CURSOST", tempario::cursostFields(), courses);
            test::writeTable(f.qtemp.path(), "ASIGNOMT", tempario::asignomtFields(), catalogue);
            // Within each run, TraspasaGrupos runs before TraspasaAsignaciones, and GRUPOST and
            // ASIGT are then joined into one string for a single comparison.
            exporting::TraspasaGrupos(*school, f.qtemp.path(), strategy);
            exporting::TraspasaAsignaciones(*school, f.qtemp.path(), strategy);
            results.push_back(tableBytes(f.qtemp.path(), "GRUPOST") + "|" +
                              tableBytes(f.qtemp.path(), "ASIGT"));
        }
        ASSERT_EQ(results[0], results[1]) << "seed " << seed;
    }
}

TEST(Differential, TimetableIndexesFindWhatTheScansFind) {
    // Twice as many seeds as the other tests. The school is drawn once per seed and written afresh
    // for each strategy, so both runs read the same rows.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        const test::SmallSchool school = RandomSchool(seed).timetable();
        ASSERT_EQ(timetables(school, LookupStrategy::Indexed),
                  timetables(school, LookupStrategy::Scanning))
            << "seed " << seed;
    }
}

}  // namespace
}  // namespace quimbo
