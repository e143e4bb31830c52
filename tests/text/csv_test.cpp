#include "text/csv.hpp"

#include <gtest/gtest.h>

#include "common/error.hpp"
#include "support/error_of.hpp"

namespace quimbo::text {
namespace {

TEST(Csv, ReadsQuotedFieldsAndIgnoresBomAndCarriageReturns) {
    const auto rows = parseCsv(
        "\xEF\xBB\xBF"
        "A;B\r\n\"x;\"\"y\"\"\";z\r\n\n;\n");
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"x;\"y\"", "z"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"", ""}));
    EXPECT_EQ(parseCsv(csvField("a;\"b\"")).front().front(), "a;\"b\"");
    // Found by fuzzing: what csvField writes always reads back as the same field.
    for (const std::string field : {"x\r", "\xEF\xBB\xBF$T", "a\r\nb"}) {
        EXPECT_EQ(parseCsv(csvField(field)), std::vector<std::vector<std::string>>{{field}});
    }
}

TEST(Csv, LinesKeepTheNumberWhereTheyStart) {
    // Empty lines give nothing; a quoted line break keeps the next line's number right.
    const auto lines = parseCsvLines("A;B\n\n\"x\ny\";z\nw\n");
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0].number, 1);
    EXPECT_EQ(lines[1].number, 3);
    EXPECT_EQ(lines[1].fields, (std::vector<std::string>{"x\ny", "z"}));
    EXPECT_EQ(lines[2].number, 5);
    EXPECT_EQ(test::errorOf([] { parseCsvLines("A\n\"b\n"); }),
              "Hay unas comillas sin cerrar en la línea 2.");
}

}  // namespace
}  // namespace quimbo::text
