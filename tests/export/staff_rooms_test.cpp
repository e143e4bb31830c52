/*
 * Tests the teacher and room export steps. Each test builds a school from named record groups with
 * SenecaBuilder, runs TraspasaProfesores or TraspasaAulas into the fixture's temporary directory,
 * then reads back the PROFT or AULAT rows and checks their columns. The teacher tests centre on
 * how ABREV is derived: the initials of the name parts, numbered when the case-folded form is
 * already taken. The room tests check identifiers cut to ten characters, repeated identifiers
 * kept, and a school with no room group.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>

#include "export/export_fixture.hpp"
#include "export/traspasa_aulas.hpp"
#include "export/traspasa_profesores.hpp"
#include "support/seneca_builder.hpp"

namespace quimbo::exporting {
namespace {

using test::Registro;
using test::SenecaBuilder;

// Builds one EMPLEADOS record with a fixed start date and department, so cases differ only in the
// identifier and the three name parts N, A1 and A2.
Registro teacherCode(const std::string& id, const std::string& n, const std::string& a1,
                     const std::string& a2) {
    return {{"X_EMPLEADO", id},
            {"F_TOMAPOS", "01/09/2020"},
            {"D_PUESTO", "Lengua"},
            {"N", n},
            {"A1", a1},
            {"A2", a2}};
}

// Trace of the expected list: Juan García Pérez takes JGP, then José Gil Pardo and Julia Gómez
// Puerta get JGP1 and JGP2. The lower-case "juan gil paz" folds to JGP and gets jgp3, keeping its
// own case. Three empty names give "", then 1 and 2. The repeated employee 1 is numbered again as
// JGP4. The record with a single value gives no row, so twelve records yield eleven rows.
TEST(TraspasaProfesores, AbbreviationsAreInitialsNumberedWhenTakenIgnoringCase) {
    test::ExportFixture f;
    const auto school =
        SenecaBuilder()
            .group("EMPLEADOS", {teacherCode("1", "Juan", "García", "Pérez"),
                                 teacherCode("2", "José", "Gil", "Pardo"),
                                 teacherCode("3", "Julia", "Gómez", "Puerta"),
                                 teacherCode("4", "juan", "gil", "paz"),
                                 teacherCode("5", "Ana", "", "Ruiz"),
                                 teacherCode("6", "", "", ""),
                                 teacherCode("7", "", "", ""),
                                 teacherCode("8", "", "", ""),
                                 teacherCode("1", "Juan", "García", "Pérez"),
                                 teacherCode("123456789012", "Eva", "Sol", "Mar"),
                                 {{"X_EMPLEADO", "solo"}},
                                 {{"X_EMPLEADO", "9"}, {"F_TOMAPOS", "01/09/2001"}}})
            .school();
    TraspasaProfesores(*school, f.qtemp.path());
    const auto rows = f.rows("PROFT");
    std::vector<std::string> abbreviations;
    for (const auto& row : rows) {
        abbreviations.push_back(row.at("ABREV"));
    }
    EXPECT_EQ(abbreviations, (std::vector<std::string>{"JGP", "JGP1", "JGP2", "jgp3", "AR", "", "1",
                                                       "2", "JGP4", "ESM", "3"}));
    // NOMBRE joins N, A1 and A2 with single spaces, and DNI has no source field, so it is empty.
    EXPECT_EQ(rows[0].at("NOMBRE"), "Juan García Pérez");
    EXPECT_EQ(rows[0].at("DEPART"), "Lengua");
    EXPECT_EQ(rows[0].at("F_TOMAPOS"), "01/09/2020");
    EXPECT_EQ(rows[0].at("DNI"), "");
    // An empty A1 still gets its separator, which leaves two spaces between Ana and Ruiz.
    EXPECT_EQ(rows[4].at("NOMBRE"), "Ana  Ruiz");
    EXPECT_EQ(rows[8].at("X_EMPLEADO"), "1");  // the same employee twice: two rows
    // The twelve-digit identifier is stored cut to its first ten characters.
    EXPECT_EQ(rows[9].at("X_EMPLEADO"), "1234567890");
    EXPECT_EQ(rows[10].at("X_EMPLEADO"), "9");  // two values: the rest read as empty
    EXPECT_EQ(rows[10].at("NOMBRE"), "");       // two blanks, stored and read without them
}

// The abbreviations of many teachers sharing initials, some of whose initials are themselves
// numbered forms ("A1"), are those of the plain rule: the first free number, counted from 1.
TEST(TraspasaProfesores, ManySharedInitialsGetTheAbbreviationsOfThePlainRule) {
    std::vector<Registro> staff;
    std::vector<std::string> expected;
    // The model keeps folded forms because the step treats JGP and jgp as the same abbreviation.
    std::set<std::string> taken;  // folded, as the step compares
    auto fold = [](std::string text) {
        for (char& c : text) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return text;
    };
    // Several initials here equal numbered forms of others: "1" is the numbered form of the empty
    // initials, A1 of A, and AG1 of AG. These draws therefore force the first-free-number search
    // to skip numbers that are already taken.
    const std::vector<std::array<const char*, 3>> names = {
        {"Ana", "Gil", "Paz"}, {"ana", "gil", "paz"}, {"Ana", "1º", ""},  {"Ana", "", ""},
        {"", "", ""},          {"1", "", ""},         {"Ana", "Gil", ""}, {"Ana", "Gil", "1"}};
    // A fixed seed makes the 3000 draws, and so the expected list, the same on every run.
    std::mt19937 random(7);
    for (int i = 0; i < 3000; ++i) {
        const auto& name = names[random() % names.size()];
        staff.push_back(teacherCode(std::to_string(i), name[0], name[1], name[2]));
        // substr(0, 1) takes one byte; every name part in the list starts with an ASCII character,
        // so that byte is the whole initial.
        const std::string initials = std::string(name[0]).substr(0, 1) +
                                     std::string(name[1]).substr(0, 1) +
                                     std::string(name[2]).substr(0, 1);
        std::string abbreviation = initials;
        // Reference rule: try the bare initials, then append 1, 2 and so on. For example, if "Ana
        // Gil 1" has already taken AG1, a second "Ana Gil" skips AG1 and gets AG2.
        for (int n = 1; taken.contains(fold(abbreviation)); ++n) {
            abbreviation = initials + std::to_string(n);
        }
        taken.insert(fold(abbreviation));
        expected.push_back(abbreviation);
    }
    test::ExportFixture f;
    TraspasaProfesores(*SenecaBuilder().group("EMPLEADOS", staff).school(), f.qtemp.path());
    EXPECT_EQ(f.column("PROFT", "ABREV"), expected);
}

// The model above folds only ASCII through std::tolower. This case checks that the step also folds
// accented capitals, so ÁÑO and áño collide and the second gets the number.
TEST(TraspasaProfesores, AbbreviationCollisionsIgnoreAccentedCaseToo) {
    test::ExportFixture f;
    TraspasaProfesores(*SenecaBuilder()
                            .group("EMPLEADOS", {teacherCode("1", "Ángel", "Ñúñez", "Ortiz"),
                                                 teacherCode("2", "ángel", "ñúñez", "ortiz")})
                            .school(),
                       f.qtemp.path());
    EXPECT_EQ(f.column("PROFT", "ABREV"), (std::vector<std::string>{"ÁÑO", "áño1"}));
}

// DEPENDENCIAS records give X as the identifier and D as the name. The extra field E is ignored,
// the two A01 rooms both get rows, and the single-value record "suelto" gives none, so four
// records yield three rows.
TEST(TraspasaAulas, RoomsKeepTheirIdentifierCutToTenWithDuplicates) {
    test::ExportFixture f;
    TraspasaAulas(*SenecaBuilder()
                       .group("DEPENDENCIAS", {{{"X", "A01"}, {"D", "Aula 1"}, {"E", "ignorado"}},
                                               {{"X", "A01"}, {"D", "Aula 1 bis"}},
                                               {{"X", "LABORATORIO1"}, {"D", "Laboratorio"}},
                                               {{"X", "suelto"}}})
                       .school(),
                  f.qtemp.path());
    const auto rows = f.rows("AULAT");
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].at("ABREV"), "A01");
    EXPECT_EQ(rows[1].at("ABREV"), "A01");
    EXPECT_EQ(rows[1].at("NOMBRE"), "Aula 1 bis");
    EXPECT_EQ(rows[2].at("ABREV"), "LABORATORI");
    // DEPCENTRO takes the same cut identifier as ABREV, and fields with no source, such as
    // EDIFICIO and MAXALUM, are written empty.
    EXPECT_EQ(rows[2].at("DEPCENTRO"), "LABORATORI");
    EXPECT_EQ(rows[2].at("EDIFICIO"), "");
    EXPECT_EQ(rows[2].at("MAXALUM"), "");
}

TEST(TraspasaAulas, MissingGroupLeavesAnEmptyTable) {
    test::ExportFixture f;
    // With no DEPENDENCIAS group, the test expects an AULAT table with no rows rather than an
    // error.
    TraspasaAulas(*SenecaBuilder().group("OTRA", {}).school(), f.qtemp.path());
    EXPECT_TRUE(f.rows("AULAT").empty());
}

}  // namespace
}  // namespace quimbo::exporting
