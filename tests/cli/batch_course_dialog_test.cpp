// The course dialog answered from --niveles: which answer each CURSOST row gets.
#include <gtest/gtest.h>

#include "cli/batch_seam.hpp"
#include "support/table_rows.hpp"
#include "support/temp_dir.hpp"
#include "tempario/working_tables.hpp"

namespace quimbo::cli {
namespace {

// CURSOST keeps the first 10 characters of a key: an answer reaches its course by them, trailing
// blanks aside; of two answers that come to the same 10 characters, the first in key order wins;
// a course without an answer is left without level and grade.
TEST(BatchCourseDialog, EachCourseGetsTheAnswerForTheKeyAsCursostKeepsIt) {
    const test::TempDir qtemp;
    test::writeTable(qtemp.path(), tempario::kCursost, tempario::cursostFields(),
                     {{{"CLAVE", "ABCDEFGHIJ"}, {"NIVEL", "X"}},
                      {{"CLAVE", "CORTA"}, {"NIVEL", "X"}},
                      {{"CLAVE", "SINRESP"}, {"NIVEL", "X"}, {"CURSO", "9"}}});
    BatchCourseDialog dialog(
        {{"ABCDEFGHIJZ", {"ZZZ", "2"}}, {"ABCDEFGHIJK", {"ESO", "1"}}, {"CORTA  ", {"BACH", "2"}}},
        /*check=*/false);
    dialog.show(qtemp.path(), false);
    EXPECT_EQ(test::readColumn(qtemp.path(), tempario::kCursost, "NIVEL"),
              (std::vector<std::string>{"ESO", "BACH", ""}));
    EXPECT_EQ(test::readColumn(qtemp.path(), tempario::kCursost, "CURSO"),
              (std::vector<std::string>{"1", "2", ""}));
}

}  // namespace
}  // namespace quimbo::cli
