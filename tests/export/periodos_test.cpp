/*
 * Checks TraspasaPeriodos, which writes the PERIODOS table (CURSOANNO, F_INICIO, F_FIN) in the
 * exchange folder. It builds the table from a Séneca school's value groups and the frames in
 * JORNADAS_ESCOLARES. Each check builds a school with SenecaBuilder, runs the step on a fresh
 * folder and reads PERIODOS back, one line per row.
 */
#include "export/traspasa_periodos.hpp"

#include <gtest/gtest.h>

#include "common/error.hpp"
#include "support/error_of.hpp"
#include "support/python.hpp"
#include "support/seneca_builder.hpp"
#include "support/table_rows.hpp"
#include "support/temp_dir.hpp"

namespace quimbo::exporting {
namespace {

using test::Registro;
using test::SenecaBuilder;

// kYear and kOther have three values and qualify, and kOther's end date is empty. kTooShort has a
// single value and does not qualify.
const Registro kYear = {{"C_ANNO", "2026"}, {"F_INICIO", "15/09/2026"}, {"F_FIN", "22/06/2027"}};
const Registro kOther = {{"C_ANNO", "2027"}, {"F_INICIO", "01/10/2027"}, {"F_FIN", ""}};
const Registro kTooShort = {{"X", "solo uno"}};
// Where dates are replaced, the expected rows show those of the first frame, M: 10/09/2026 and
// 20/06/2027.
const std::vector<Registro> kFrames = {
    {{"X_JORNADA", "M"}, {"D", "Mañana"}, {"F1", "10/09/2026"}, {"F2", "20/06/2027"}},
    {{"X_JORNADA", "T"}, {"D", "Tarde"}, {"F1", "11/11/2026"}, {"F2", "12/12/2027"}}};

// One line per row, with the fields joined by | in file order.
std::string rowsOf(const std::filesystem::path& qtemp) {
    std::string text;
    for (const auto& row : test::readRows(qtemp, "PERIODOS")) {
        text += row.at("CURSOANNO") + "|" + row.at("F_INICIO") + "|" + row.at("F_FIN") + "\n";
    }
    return text;
}

TEST(TraspasaPeriodos, RowsFollowWhichOfTheFirstTwoGroupsQualify) {
    struct Case {
        const char* what;
        Registro first;
        Registro second;
        std::string rows;
    };
    // A row whose end date is empty, blank or missing takes both dates from the first frame, so
    // 2027 with 01/10/2027 gives 2027|10/09/2026|20/06/2027. Values longer than their fields are
    // cut to the widths 4 and 10, so 2026/27 becomes 2026 and 15/09/2026XY becomes 15/09/2026.
    const Case cases[] = {
        {"both qualify: the second row may take the frame's dates", kYear, kOther,
         "2026|15/09/2026|22/06/2027\n2027|10/09/2026|20/06/2027\n"},
        {"only the first", kYear, kTooShort, "2026|15/09/2026|22/06/2027\n"},
        {"only the second: fallback replaces both dates", kTooShort, kOther,
         "2027|10/09/2026|20/06/2027\n"},
        {"first with an empty end date",
         {{"C_ANNO", "2026"}, {"F_INICIO", "15/09/2026"}, {"F_FIN", " "}},
         kTooShort,
         "2026|10/09/2026|20/06/2027\n"},
        {"values cut to their widths",
         {{"C_ANNO", "2026/27"}, {"F_INICIO", "15/09/2026XY"}, {"F_FIN", "22/06/2027"}},
         kTooShort,
         "2026|15/09/2026|22/06/2027\n"},
        {"exactly two values: the end date is missing and comes from the frame",
         {{"C_ANNO", "2026"}, {"F_INICIO", "15/09/2026"}},
         kTooShort,
         "2026|10/09/2026|20/06/2027\n"},
    };
    for (const Case& c : cases) {
        test::TempDir qtemp;
        const auto school = SenecaBuilder()
                                .valueGroup("PRIMERO", c.first)
                                .valueGroup("SEGUNDO", c.second)
                                .group("JORNADAS_ESCOLARES", kFrames)
                                .school();
        TraspasaPeriodos(*school, qtemp.path());
        EXPECT_EQ(rowsOf(qtemp.path()), c.rows) << c.what;
    }
}

TEST(TraspasaPeriodos, NeitherGroupQualifyingStopsWithTheTableMessage) {
    test::TempDir qtemp;
    // Only group A, with a single value, so no group qualifies.
    const auto school =
        SenecaBuilder().valueGroup("A", kTooShort).group("JORNADAS_ESCOLARES", kFrames).school();
    const std::string error = test::errorOf([&] { TraspasaPeriodos(*school, qtemp.path()); });
    // The table's own words, then what they mean for the file.
    EXPECT_TRUE(error.starts_with("La fuente de datos no está en modo de edición o inserción: "))
        << error;
    EXPECT_NE(error.find("ANNO_ACADEMICO"), std::string::npos) << error;
    EXPECT_NE(error.find("PERIODOS"), std::string::npos) << error;
    // The step stops before writing any row.
    EXPECT_TRUE(test::readRows(qtemp.path(), "PERIODOS").empty());
}

TEST(TraspasaPeriodos, FallbackWithoutFramesKeepsTheDatesRead) {
    test::TempDir qtemp;
    // There is no JORNADAS_ESCOLARES group, so the empty end date stays empty and the start date
    // read is kept.
    const auto school = SenecaBuilder().valueGroup("A", kOther).school();
    TraspasaPeriodos(*school, qtemp.path());
    EXPECT_EQ(rowsOf(qtemp.path()), "2027|01/10/2027|\n");
}

TEST(TraspasaPeriodos, AnIndependentReaderSeesTheTableAsWritten) {
    QUIMBO_NEEDS_INDEPENDENT_READER();
    test::TempDir qtemp;
    TraspasaPeriodos(*SenecaBuilder().valueGroup("ANNO", kYear).school(), qtemp.path());
    // The script prints the field list, each field as name, type, width and decimals, then each
    // record's values, one line each.
    const auto dump = test::runPythonScript("dump_dbf.py", {(qtemp / "PERIODOS.DBF").string()});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_EQ(dump.out,
              "[[\"CURSOANNO\", \"C\", 4, 0], [\"F_INICIO\", \"C\", 10, 0], "
              "[\"F_FIN\", \"C\", 10, 0]]\n[\"2026\", \"15/09/2026\", \"22/06/2027\"]\n");
}

}  // namespace
}  // namespace quimbo::exporting
