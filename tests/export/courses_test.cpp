/*
 * Tests the courses step of an export. TraspasaCursos writes one CURSOST row per course of the
 * school's CURSOS_DEL_CENTRO group, with a proposed level and grade, before the scripted dialog is
 * shown. When a check fails, the dialog is shown again until the check passes or the exit is
 * forced. An unreadable studies table stops the step before CURSOST changes. Each test builds its
 * own ExportFixture, so no state passes from one test to the next.
 */
#include "export/traspasa_cursos.hpp"

#include <gtest/gtest.h>

#include "access/table.hpp"
#include "common/error.hpp"
#include "export/export_fixture.hpp"
#include "levels/level_proposals.hpp"
#include "support/error_of.hpp"
#include "support/scripted_dialogs.hpp"
#include "support/seneca_builder.hpp"

namespace quimbo::exporting {
namespace {

using test::SenecaBuilder;

// Three courses give two rows: the one with only the key "solo" gives none, and the twelve-digit
// key tests how keys are cut.
const std::vector<test::Registro> kCourses = {
    {{"X", "6001"}, {"D", "1º ESO"}},
    {{"X", "solo"}},
    {{"X", "123456789012"}, {"D", "Curso de clave larga"}, {"E", "ignorado"}},
};

// Proposals come from the studies sources beside the program and in the exchange directory, so
// replacing niveles_estudios.csv in f.program changes them.
LevelProposer proposerOf(const test::ExportFixture& f) {
    return levels::proposerFor(levels::levelSources(f.program.path(), f.qtemp.path()));
}

TEST(TraspasaCursos, WritesOneRowPerCourseWithItsProposalBeforeTheDialogShows) {
    test::ExportFixture f;
    test::ScriptedCourseDialog dialog;
    std::vector<test::Row> shown;
    // CURSOST is read at the moment the dialog shows, which proves that the rows and their
    // proposals are already written by then.
    dialog.then([&](const std::filesystem::path& directory) {
        shown = test::readRows(directory, "CURSOST");
        return CourseDialogResult{};
    });
    bool reintento = false;
    const auto outcome =
        TraspasaCursos(*SenecaBuilder().group("CURSOS_DEL_CENTRO", kCourses).school(),
                       f.qtemp.path(), proposerOf(f), dialog, reintento);
    EXPECT_EQ(outcome, CoursesOutcome::Continue);
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_EQ(shown[0], (test::Row{{"ABREV", ""},
                                   {"TURNO", ""},
                                   {"NIVEL", "ESO"},
                                   {"CURSO", "1"},
                                   {"CLAVE", "6001"},
                                   {"ESTUD", "1º ESO"}}));
    // The key 123456789012 keeps only its first ten characters, 1234567890.
    EXPECT_EQ(shown[1].at("CLAVE"), "1234567890");
    EXPECT_EQ(shown[1].at("NIVEL"), "CCL");  // "Curso de clave larga": no known studies
    EXPECT_EQ(shown[1].at("CURSO"), "");     // nor any grade
    // showings holds the reintento flag of each showing; a single false means one showing, which
    // is not marked as a retry.
    EXPECT_EQ(dialog.showings, std::vector<bool>{false});
}

// A table of studies that is there but cannot be read, or is wrongly edited, stops the step
// before CURSOST is touched (a missing one does not: see the export run).
TEST(TraspasaCursos, AStudiesTableThatCannotBeReadLeavesCursostAsItWas) {
    struct Case {
        const char* what;
        std::string content;  // empty: a folder stands in its place
        std::string message;
    };
    const Case cases[] = {
        {"a folder in its place", "", "niveles_estudios.csv, que debe estar junto al programa"},
        {"a line without its level", "NIVEL;ESTUDIOS\n;Bachillerato\n",
         "niveles_estudios.csv, línea 2: falta el NIVEL."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ExportFixture f;
        // An old CURSOST with the single field VIEJA and no rows is written first, so any rewrite
        // would show up as a changed first field.
        test::writeTable(f.qtemp.path(), "CURSOST", {access::textField("VIEJA", 1)}, {});
        const auto table = f.program / "niveles_estudios.csv";
        std::filesystem::remove(table);
        // Empty content means a folder takes the file's place, so the table is there but cannot be
        // read.
        if (c.content.empty()) {
            std::filesystem::create_directory(table);
        } else {
            test::writeFile(table, c.content);
        }
        test::ScriptedCourseDialog dialog;
        bool reintento = false;
        EXPECT_NE(test::errorOf([&] {
                      TraspasaCursos(*SenecaBuilder().group("CURSOS_DEL_CENTRO", kCourses).school(),
                                     f.qtemp.path(), proposerOf(f), dialog, reintento);
                  }).find(c.message),
                  std::string::npos);
        EXPECT_EQ(f.rows("CURSOST").size(), 0U);
        access::Table cursos(f.qtemp.path(), "CURSOST");
        cursos.open();
        EXPECT_EQ(cursos.fields().front().name, "VIEJA");
        // The dialog is never shown when the studies table stops the step.
        EXPECT_TRUE(dialog.showings.empty());
    }
}

TEST(TraspasaCursos, AFailedCheckShowsAFreshDialogUntilItPassesOrTheExitIsForced) {
    struct Case {
        const char* what;
        // showings lists what each showing returns, in order; reintentos lists the flag expected
        // on each showing, which is false only for the first.
        std::vector<CourseDialogResult> showings;
        CoursesOutcome outcome;
        std::vector<bool> reintentos;
    };
    const Case cases[] = {
        {"check passes at once", {{false, false}}, CoursesOutcome::Continue, {false}},
        {"gap, then complete",
         {{true, false}, {false, false}},
         CoursesOutcome::Continue,
         {false, true}},
        {"gap, then forced exit",
         {{true, false}, {false, true}},
         CoursesOutcome::ForcedExit,
         {false, true}},
        {"two gaps, then the close box",
         {{true, false}, {true, false}, {false, false}},
         CoursesOutcome::Continue,
         {false, true, true}},
    };
    // In the close-box case, the third showing returns {false, false}, just as a check that passes
    // at once does, and the step continues.
    for (const Case& c : cases) {
        test::ExportFixture f;
        test::ScriptedCourseDialog dialog;
        for (const CourseDialogResult result : c.showings) {
            dialog.then([result](const std::filesystem::path&) { return result; });
        }
        bool reintento = false;
        EXPECT_EQ(TraspasaCursos(*SenecaBuilder().group("CURSOS_DEL_CENTRO", kCourses).school(),
                                 f.qtemp.path(), proposerOf(f), dialog, reintento),
                  c.outcome)
            << c.what;
        EXPECT_EQ(dialog.showings, c.reintentos) << c.what;
    }
}

// A row counts as missing a value when its NIVEL or CURSO is blank, made only of control
// characters, or absent; an empty table misses nothing.
TEST(CourseCheck, BlanksAndControlCharactersCountAsMissing) {
    struct Case {
        const char* what;
        std::vector<test::Row> rows;
        bool missing;
    };
    const Case cases[] = {
        {"empty table", {}, false},
        {"complete", {{{"NIVEL", "ESO"}, {"CURSO", "1"}}}, false},
        {"only blanks", {{{"NIVEL", "   "}, {"CURSO", "1"}}}, true},
        {"control characters", {{{"NIVEL", "ESO"}, {"CURSO", "\t\x01"}}}, true},
        {"a gap in a later row", {{{"NIVEL", "ESO"}, {"CURSO", "1"}}, {{"NIVEL", "BCT"}}}, true},
    };
    for (const Case& c : cases) {
        test::ExportFixture f;
        test::writeTable(f.qtemp.path(), "CURSOST", tempario::cursostFields(), c.rows);
        access::Table cursos(f.qtemp.path(), "CURSOST");
        cursos.open();
        EXPECT_EQ(someValueMissing(cursos), c.missing) << c.what;
    }
}

}  // namespace
}  // namespace quimbo::exporting
