/*
 * Tests how course names from the school's records become a level (NIVEL, at most 5 characters)
 * and a grade (CURSO). The sources are the shipped studies table, the school's own table read over
 * it, levels remembered from an earlier run, and otherwise the capitals of the name. Each test
 * builds courses in the code page the records use, calls proposeLevels and converts the proposals
 * back to UTF-8 to compare. The shipped table is parsed once and shared through shippedTable.
 * rememberLevels writes remembered levels from the CURSOST working table, and RememberedLevels
 * reads them back in the next run.
 */
#include "levels/level_proposals.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "common/error.hpp"
#include "export/export_fixture.hpp"
#include "support/error_of.hpp"
#include "support/injected_fault.hpp"
#include "tempario/working_tables.hpp"
#include "text/case_folding.hpp"
#include "text/codepage.hpp"

namespace quimbo::levels {
namespace {

using test::errorOf;
using test::mentions;
using text::cp1252ToUtf8;
using text::utf8ToCp1252;

// A function-local static, so every test in the run shares one parse of the shipped file instead
// of reading it again per test.
const StudiesTable& shippedTable() {
    static const StudiesTable table = StudiesTable::read(test::shippedStudiesTable());
    return table;
}

// Courses from UTF-8 names, keys 1, 2, 3...
std::vector<CourseEntry> coursesNamed(const std::vector<std::string>& names) {
    // Keys are the 1-based position, taken as courses.size() + 1 before each push, so names {"a",
    // "b"} get keys "1" and "2"; names are converted to the records' code page.
    std::vector<CourseEntry> courses;
    for (const std::string& name : names) {
        courses.push_back({std::to_string(courses.size() + 1), utf8ToCp1252(name)});
    }
    return courses;
}

// The second argument is the file name parse is given along with the text.
RememberedLevels rememberedFrom(const std::string& csv) {
    return RememberedLevels::parse(csv, "recordados.csv");
}

// Each case is proposed alone, so no other course can take its level first and push it to a
// numbered one such as ESO2; "1º" gives an empty level with grade 1, and an empty name gives both
// fields empty.
TEST(LevelProposals, EachCourseNameAsSenecaWritesItGetsItsLevelAndGrade) {
    struct Case {
        const char* name;
        const char* nivel;
        const char* curso;
    };
    const Case cases[] = {
        // ESO: with and without "de", the ordinal written every way
        {"1º de E.S.O.", "ESO", "1"},
        {"2º E.S.O.", "ESO", "2"},
        {"3.º de Educación Secundaria Obligatoria", "ESO", "3"},
        {"4º de Educ. Secundaria Obligatoria", "ESO", "4"},
        {"Primero de E.S.O.", "ESO", "1"},
        {"1o ESO", "ESO", "1"},
        {"2 ESO", "ESO", "2"},
        {"1er curso de E.S.O.", "ESO", "1"},
        {"3° ESO", "ESO", "3"},
        {"1ºESO", "ESO", "1"},
        // ESO's programmes win over ESO, being named by more words
        {"3º de E.S.O. (Diversificación Curricular)", "EDSO", "3"},
        {"2º E.S.O. (P.M.A.R.)", "PMAR", "2"},
        // Bachillerato: modalities in parentheses, abbreviated, in words
        {"1º de Bachillerato (Ciencias y Tecnología)", "BCT", "1"},
        {"Segundo de Bachillerato (Ciencias y Tecnología)", "BCT", "2"},
        {"2º Bach. (Ciencias y Tecnología)", "BCT", "2"},
        {"2.ºBach.Ciencias y Tecnología", "BCT", "2"},
        {"1º de Bachillerato (Humanidades y Ciencias Sociales)", "BHC", "1"},
        {"2º de Bachillerato (Ciencias de la Naturaleza y de la Salud)", "BCN", "2"},
        {"1º de Bachillerato (Artes Plásticas, Imagen y Diseño)", "BAP", "1"},
        {"2º de Bachillerato (Artes Escénicas, Música y Danza)", "BAE", "2"},
        {"1º de Bachillerato (General)", "BG", "1"},
        {"1º Bachillerato para Personas Adultas (Ciencias y Tecnología)", "BACT", "1"},
        {"Nivel II de E.S.P.A.", "ESPA", "2"},
        {"E.S.P.A. Semipresencial Nivel I", "ESPAS", "1"},
        // FP families, every level of FP, "ª" and ".º"
        {"1º C.F.G.M. (Gestión Administrativa)", "GAD", "1"},
        {"2º de F.P.I.G.S. (Administración y Finanzas)", "AFI", "2"},
        {"1.º C.F.G.S. Desarrollo de Aplicaciones Web", "DAW", "1"},
        {"2º Técnico Superior en Interpretación de la Lengua de Signos", "LS", "2"},
        {"1ª Formación Profesional Básica (Informática y Comunicaciones)", "FPBIC", "1"},
        {"1º C.F.G.B. (Carpintería y Mueble)", "FPBCM", "1"},
        {"1º C.F.G.M. (Carpintería y Mueble)", "CYM", "1"},
        {"2º Ciclo Formativo de Grado Medio (Sistemas Microinformáticos y Redes)", "SMR", "2"},
        // Names no rule knows: the capitals of the name
        {"1º Aula Específica de Educación Especial", "AEEE", "1"},
        {"Curso de Especialización en Ciberseguridad", "CEC", ""},
        {"2º programa de refuerzo", "PR", "2"},
        {"Compensatoria", "COM", ""},
        {"1º", "", "1"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const auto proposals =
            proposeLevels(coursesNamed({c.name}), shippedTable(), RememberedLevels());
        ASSERT_EQ(proposals.size(), 1U);
        // Proposals hold code page text, so they are converted back to UTF-8 before comparing;
        // streaming the name makes a failure say which case it was.
        EXPECT_EQ(cp1252ToUtf8(proposals[0].nivel), c.nivel) << c.name;
        EXPECT_EQ(cp1252ToUtf8(proposals[0].curso), c.curso) << c.name;
    }
}

// When a second studies would get a level already taken, the last character becomes a digit.
// Escuela de Segunda Oportunidad has capitals ESO, so it gets ESO2. Taller Agrario Bilingüe also
// has CETAB, so its fifth character is replaced and it gets CETA2, keeping five characters.
TEST(LevelProposals, GradesOfOneStudiesShareALevelThatNoOtherStudiesHas) {
    const std::vector<std::string> names = {
        "1º de E.S.O.",
        "2º de Educación Secundaria Obligatoria",
        "1º Escuela de Segunda Oportunidad",  // its capitals are ESO's
        "2º Escuela de Segunda Oportunidad",
        "1º Aula de Apoyo",
        "2º Aula de Apoyo",
        "1º Atención al Alumnado",  // capitals AA as well
        "1º Curso Especial Taller Agrario Básico",
        "1º Curso Especial Taller Agrario Bilingüe",  // the same first 5 capitals
        "1º C.F.G.M. (Gestión Administrativa)",
        "2º C.F.G.M. Gestión Administrativa",
    };
    const auto proposals = proposeLevels(coursesNamed(names), shippedTable(), RememberedLevels());
    std::vector<std::string> levels;
    for (const LevelAndGrade& proposal : proposals) {
        levels.push_back(proposal.nivel);
    }
    EXPECT_EQ(levels, (std::vector<std::string>{"ESO", "ESO", "ESO2", "ESO2", "AA", "AA", "AA2",
                                                "CETAB", "CETA2", "GAD", "GAD"}));
    // Checked as a property too: one level per studies, different studies never share the
    // first 5 characters of theirs, letter case ignored.
    std::map<std::string, std::set<std::string>> studiesOfLevel;
    // The studies a course belongs to is the shipped table's level when its name is known, and
    // otherwise its studiesKey. Grouped by the case-folded first five characters of the proposed
    // level, each group must hold one studies.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto name = readCourseName(utf8ToCp1252(names[i]));
        const auto known = shippedTable().find(name);
        studiesOfLevel[text::foldCase(levels[i].substr(0, 5))].insert(known ? known->nivel
                                                                            : name.studiesKey());
    }
    for (const auto& [level, studies] : studiesOfLevel) {
        EXPECT_EQ(studies.size(), 1U) << level;
    }
}

TEST(LevelProposals, EveryWayTheShippedTableWritesAStudiesGivesItsLevel) {
    // A way that another line shadows, or that ties with one, would give another level here.
    ASSERT_GT(shippedTable().entries().size(), 100U);
    std::set<std::string> levels;
    for (const KnownStudies& studies : shippedTable().entries()) {
        // Levels in the table must differ even with letter case ignored; insert returns false for
        // a repeat.
        EXPECT_TRUE(levels.insert(text::foldCase(studies.nivel)).second) << studies.nivel;
        for (const auto& way : studies.ways) {
            // The "1º de" prefix gives every name grade 1 and the usual connecting word, so only
            // the studies words decide the level.
            std::string name = "1º de";
            for (const NameWord& word : way) {
                name += " " + word.plain;
            }
            const auto proposals =
                proposeLevels({{"1", utf8ToCp1252(name)}}, shippedTable(), RememberedLevels());
            EXPECT_EQ(proposals[0].nivel, studies.nivel) << name;
            EXPECT_EQ(proposals[0].curso, "1") << name;
        }
    }
}

// The key is looked up first, then the exact name, then a remembered course of the same studies,
// which lends its level while the grade comes from the course's own name. A remembered row with an
// empty CURSO is skipped, so the shipped table answers for it.
TEST(LevelProposals, RememberedAnswersWinByKeyThenByName) {
    const auto remembered = rememberedFrom(
        "CLAVE;ESTUD;NIVEL;CURSO\n"
        "6001;Otro nombre;E1;9\n"
        "5555;1º de E.S.O.;SEC;1\n"
        "6101;1º de Bachillerato (Ciencias y Tecnología);BACH;1\n"
        "7000;1º Aula de Apoyo;AA;1\n"
        "8000;2º C.F.G.M. (Gestión Administrativa);GESAD;\n");  // no grade: not remembered
    const std::vector<CourseEntry> courses = {
        {"6001", utf8ToCp1252("1º de E.S.O.")},  // by key, although the name is remembered too
        {"7001", utf8ToCp1252("1º de E.S.O.")},  // by name
        {"6102", utf8ToCp1252("2º de Bachillerato (Ciencias y Tecnología)")},  // its studies'
        {"7000", utf8ToCp1252("1º Aula de Apoyo")},
        {"9001", utf8ToCp1252("1º Atención al Alumnado")},  // capitals AA: remembered for another
        {"8000", utf8ToCp1252("2º C.F.G.M. (Gestión Administrativa)")},
        {"9002", utf8ToCp1252("3º de E.S.O.")},  // remembered studies: ESO's level SEC
    };
    const auto proposals = proposeLevels(courses, shippedTable(), remembered);
    // 6001 is found by key, giving E1 and 9 although its name is remembered as SEC. 7001 is found
    // by name, giving SEC 1. 6102 takes BACH from the remembered 1º of its studies, with its own
    // grade 2. 9001 is other studies with capitals AA, which 7000 already holds, so it gets AA2.
    // 9002 takes SEC with its own grade 3.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"E1", "9"},  {"SEC", "1"}, {"BACH", "2"}, {"AA", "1"},
        {"AA2", "1"}, {"GAD", "2"}, {"SEC", "3"}};
    ASSERT_EQ(proposals.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(proposals[i].nivel, expected[i].first) << i;
        EXPECT_EQ(proposals[i].curso, expected[i].second) << i;
    }
}

TEST(LevelProposals, RememberedValuesAreCutToTheFieldsOfCursost) {
    // This header has no ESTUD column, so only the key can match. BACHILLER is cut to the 5
    // characters of NIVEL, giving BACHI, and PRIMERO to 3 characters, giving PRI.
    const auto remembered = rememberedFrom("CLAVE;NIVEL;CURSO\n6001;BACHILLER;PRIMERO\n");
    const auto proposals = proposeLevels({{"6001", "x"}}, shippedTable(), remembered);
    EXPECT_EQ(proposals[0].nivel, "BACHI");
    EXPECT_EQ(proposals[0].curso, "PRI");
}

TEST(StudiesTable, ReadsEitherEncodingAndKeepsTheLineNumbersPastComments) {
    const std::string cp1252 =
        "# comentario con \"comillas; y punto y coma\n"
        "NIVEL;ESTUDIOS\n"
        "\n"
        "BCT;Bachillerato de Ciencias y Tecnolog\xED"
        "a\n"
        "# otro\n"
        "GAD;Gesti\xF3"
        "n Administrativa|G.A.\n";
    const StudiesTable table = StudiesTable::parse(cp1252, "t.csv");
    ASSERT_EQ(table.entries().size(), 2U);
    EXPECT_EQ(table.entries()[0].line, 4);
    EXPECT_EQ(table.entries()[1].line, 6);
    EXPECT_EQ(table.entries()[1].ways.size(), 2U);
    const StudiesTable utf8 = StudiesTable::parse(
        "\xEF\xBB\xBF"
        "ESTUDIOS;NIVEL\nGestión Administrativa;GAD\n",
        "u.csv");
    // The same course name must be found in both tables, whatever encoding each was read from.
    const CourseName name = readCourseName(utf8ToCp1252("1º C.F.G.M. Gestión Administrativa"));
    ASSERT_NE(utf8.find(name), nullptr);
    EXPECT_EQ(utf8.find(name)->nivel, "GAD");
    EXPECT_EQ(table.find(name)->nivel, "GAD");
}

TEST(StudiesTable, AnEditingMistakeIsNamedWithItsLine) {
    struct Case {
        const char* what;
        std::string content;
        std::string message;
    };
    const Case cases[] = {
        {"no columns", "A;B\nESO;E.S.O.\n",
         "La tabla de estudios t.csv debe tener en su primera línea las columnas NIVEL y "
         "ESTUDIOS"},
        {"empty file", "", "las columnas NIVEL y ESTUDIOS"},
        {"level missing", "NIVEL;ESTUDIOS\nESO;E.S.O.\n;Bachillerato\n",
         "La tabla de estudios t.csv, línea 3: falta el NIVEL."},
        {"level too long", "NIVEL;ESTUDIOS\nBACHIL;Bachillerato\n",
         "línea 2: el NIVEL «BACHIL» tiene más de 5 caracteres."},
        {"blank inside", "NIVEL;ESTUDIOS\nB CT;Bachillerato\n",
         "línea 2: el NIVEL «B CT» tiene espacios."},
        {"studies missing", "NIVEL;ESTUDIOS\nESO;\n", "línea 2: faltan los ESTUDIOS"},
        {"empty way", "NIVEL;ESTUDIOS\nESO;E.S.O.||Secundaria\n", "línea 2: faltan los ESTUDIOS"},
        {"repeated level", "NIVEL;ESTUDIOS\nESO;E.S.O.\n#\nBHC;Humanidades\neso;Secundaria\n",
         "línea 5: el NIVEL «eso» ya es el de la línea 2"},
        {"open quote", "NIVEL;ESTUDIOS\n\"ESO;E.S.O.\n", "comillas sin cerrar en la línea 2"},
    };
    for (const Case& c : cases) {
        // mentions checks that the message is contained, so each case names only its telling part.
        // The repeated level "eso" clashes with "ESO" when letter case is ignored, and the comment
        // line is counted in its line number 5.
        EXPECT_TRUE(mentions(errorOf([&] { StudiesTable::parse(c.content, "t.csv"); }), c.message))
            << c.what;
    }
}

// The school's own table beside the program, which no installation touches, is read over the
// shipped one: its levels replace the shipped lines of the same level, its new studies add to
// them, and a mistake in it is named in its own file.
TEST(StudiesTable, TheSchoolsOwnTableIsReadOverTheShippedOne) {
    // The program folder gets a copy of the shipped table. proposalsWith removes the school's file
    // before each call, so the case with an empty string sees the shipped table alone.
    test::TempDir program;
    test::TempDir qtemp;
    std::filesystem::copy_file(test::shippedStudiesTable(), program / kStudiesFile);
    const auto proposalsWith = [&](const std::string& school) {
        std::filesystem::remove(program / kSchoolStudiesFile);
        if (!school.empty()) {
            test::writeFile(program / kSchoolStudiesFile, school);
        }
        return proposeLevels(coursesNamed({"1º E.S.O.", "2º Bachillerato de Artes",
                                           "1º Técnico en Jardinería Ornamental"}),
                             levelSources(program.path(), qtemp.path()));
    };
    // In the second case, BAR replaces the shipped BAR line and SEC gives E.S.O. a new level. The
    // added Jardinería studies takes the third course from TJO, as the expected levels show.
    const struct {
        const char* what;
        std::string school;
        std::vector<std::string> levels;
    } cases[] = {
        {"no table of the school's", "", {"ESO", "BAR", "TJO"}},
        {"a level replaced and a studies added",
         "NIVEL;ESTUDIOS\nBAR;Bachillerato de Artes|Artes\nSEC;E.S.O.\nJARD;Jardinería\n",
         {"SEC", "BAR", "JARD"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> levels;
        for (const LevelAndGrade& proposal : proposalsWith(c.school)) {
            levels.push_back(proposal.nivel);
        }
        EXPECT_EQ(levels, c.levels);
    }
    // An 8-character level in the school's table must raise an error that names the school's file,
    // not the shipped one.
    EXPECT_TRUE(mentions(errorOf([&] { proposalsWith("NIVEL;ESTUDIOS\nJARDINES;Jardinería\n"); }),
                         kSchoolStudiesFile))
        << "a wrong level in the school's table";
}

TEST(RememberedLevels, WhatAFinishedRunKeepsIsReadBackByTheNext) {
    test::TempDir qtemp;
    // Row 6003 has no CURSO, so it is not kept.
    test::writeTable(
        qtemp.path(), "CURSOST", tempario::cursostFields(),
        {{{"CLAVE", "6001"}, {"ESTUD", "1º de E.S.O."}, {"NIVEL", "ESO"}, {"CURSO", "1"}},
         {{"CLAVE", "6002"}, {"ESTUD", "Con \"comillas\"; y más"}, {"NIVEL", "X"}, {"CURSO", "2"}},
         {{"CLAVE", "6003"}, {"ESTUD", "sin curso"}, {"NIVEL", "Y"}}});
    // rememberLevels returns nullopt when it succeeds. The file it writes is UTF-8 with a byte
    // order mark and CRLF line ends, and a field containing quotes or a semicolon is quoted with
    // its quotes doubled.
    const auto file = qtemp / tempario::kRememberedLevels;
    ASSERT_EQ(rememberLevels(qtemp.path(), file), std::nullopt);
    const std::string written = test::readFile(file);
    EXPECT_EQ(written,
              "\xEF\xBB\xBF"
              "CLAVE;ESTUD;NIVEL;CURSO\r\n"
              "6001;1º de E.S.O.;ESO;1\r\n"
              "6002;\"Con \"\"comillas\"\"; y más\";X;2\r\n");
    const RememberedLevels read = RememberedLevels::read(file);
    ASSERT_EQ(read.courses().size(), 2U);
    EXPECT_EQ(read.byName(utf8ToCp1252("Con \"comillas\"; y más"))->clave, "6002");
    EXPECT_EQ(read.byKey("6001")->nivel, "ESO");
    EXPECT_EQ(read.byKey("6003"), nullptr);

    // The next run that finds the same levels leaves the file as it is: no write, no sync; one
    // that finds others writes them.
    {
        // RecordedDiskSteps collects disk events while in scope; none at all shows the unchanged
        // file was neither rewritten nor synced.
        test::RecordedDiskSteps steps;
        ASSERT_EQ(rememberLevels(qtemp.path(), file), std::nullopt);
        EXPECT_TRUE(steps.events().empty());
    }
    // Only the grade of 6001 changes, so the file is rewritten and row 6002, gone from CURSOST, is
    // gone from it too.
    test::writeTable(
        qtemp.path(), "CURSOST", tempario::cursostFields(),
        {{{"CLAVE", "6001"}, {"ESTUD", "1º de E.S.O."}, {"NIVEL", "ESO"}, {"CURSO", "2"}}});
    ASSERT_EQ(rememberLevels(qtemp.path(), file), std::nullopt);
    EXPECT_EQ(test::readFile(file),
              "\xEF\xBB\xBF"
              "CLAVE;ESTUD;NIVEL;CURSO\r\n"
              "6001;1º de E.S.O.;ESO;2\r\n");
}

TEST(RememberedLevels, AMissingFileRemembersNothingAndABrokenOneIsNamed) {
    test::TempDir dir;
    // A missing file gives an empty set of remembered courses, not an error.
    EXPECT_TRUE(RememberedLevels::read(dir / "no-existe.csv").courses().empty());
    // The first content lacks the CURSO column; the second opens a quote it never closes. Both
    // must name the file and tell the user to fix or delete it.
    for (const std::string content : {"CLAVE;NIVEL\n6001;ESO\n", "CLAVE;NIVEL;CURSO\n\"6001\n"}) {
        test::writeFile(dir / "roto.csv", content);
        const std::string error = errorOf([&] { RememberedLevels::read(dir / "roto.csv"); });
        EXPECT_TRUE(
            mentions(error, "El archivo de niveles recordados " + (dir / "roto.csv").string()))
            << content;
        EXPECT_TRUE(mentions(error, "Corríjalo o bórrelo")) << content;
    }
}

TEST(RememberedLevels, AFileThatCannotBeWrittenGivesAWarningNotAnError) {
    test::TempDir qtemp;
    test::writeTable(qtemp.path(), "CURSOST", tempario::cursostFields(),
                     {{{"CLAVE", "6001"}, {"NIVEL", "ESO"}, {"CURSO", "1"}}});
    // The target's folder does not exist, so writing fails. The failure comes back as a warning,
    // since the Tempario tables are already complete.
    const auto warning =
        rememberLevels(qtemp.path(), qtemp / "no-existe" / tempario::kRememberedLevels);
    ASSERT_TRUE(warning.has_value());
    // rfind at position 0 returns 0 only when the warning starts with this sentence.
    EXPECT_EQ(warning->rfind("Las tablas de Tempario están completas, pero no se han podido "
                             "guardar los niveles",
                             0),
              0U)
        << *warning;
    EXPECT_NE(warning->find("no-existe"), std::string::npos) << *warning;
}

}  // namespace
}  // namespace quimbo::levels
