// The one reading of numbers: what it takes, what it refuses, and the same answers through the
// table engine, where a number field's blanks are padding.
#include "text/numbers.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "access/table.hpp"
#include "support/error_of.hpp"
#include "support/raw_dbf.hpp"
#include "support/temp_dir.hpp"

namespace quimbo::text {
namespace {

constexpr auto kNoNumber = std::nullopt;

TEST(Numbers, WholeNumbersTakeOneSignThenDigitsOnly) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"007", 7},
        {"+7", 7},
        {"-5", -5},
        {"2147483647", std::numeric_limits<std::int32_t>::max()},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        // two signs, no digits, or something besides digits
        {"+-5", kNoNumber},
        {"-+5", kNoNumber},
        {"--5", kNoNumber},
        {"++5", kNoNumber},
        {"", kNoNumber},
        {"+", kNoNumber},
        {"-", kNoNumber},
        {"9a", kNoNumber},
        {"1.5", kNoNumber},
        {"0x10", kNoNumber},
        {"1e3", kNoNumber},
        // blanks are padding only where the caller strips them
        {" 1", kNoNumber},
        {"1 ", kNoNumber},
        {"1 2", kNoNumber},
        {"- 5", kNoNumber},
        // beyond 32 bits
        {"2147483648", kNoNumber},
        {"-2147483649", kNoNumber},
        {"99999999999", kNoNumber},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseInteger(c.text), c.value) << "[" << c.text << "]";
    }
}

TEST(Numbers, DecimalsTakeOneSignThenDigitsWithAtMostOnePoint) {
    struct Case {
        std::string text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"5", 5.0},           {"-0.25", -0.25},
        {"+3.5", 3.5},        {"5.", 5.0},
        {".5", 0.5},          {"0012.0500", 12.05},
        {"+-5", kNoNumber},   {"--1.0", kNoNumber},
        {"-+1", kNoNumber},   {"", kNoNumber},
        {".", kNoNumber},     {"-.", kNoNumber},
        {"1.2.3", kNoNumber}, {"1,5", kNoNumber},
        {"1e5", kNoNumber},   {"inf", kNoNumber},
        {"nan", kNoNumber},   {"1 .5", kNoNumber},
        {" 1.5", kNoNumber},  {"1.5 ", kNoNumber},
        {"1.5x", kNoNumber},  {"1" + std::string(400, '0'), kNoNumber},  // beyond a double
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseDecimal(c.text), c.value) << "[" << c.text << "]";
    }
}

TEST(Numbers, ToIntegerTakesLeadingBlanksAndNothingElseBesides) {
    EXPECT_EQ(toInteger("  -12"), -12);
    EXPECT_EQ(withoutPadding("  12 "), "12");
    EXPECT_EQ(withoutPadding("   "), "");
    for (const std::string bad : {"+-5", "--5", " + 5", "1 "}) {
        EXPECT_EQ(test::errorOf([&] { toInteger(bad); }),
                  "'" + bad + "' no es un valor entero válido");
    }
}

// A number field's blanks on either side are padding and an all-blank one reads 0; anything
// else that the parser refuses is the conversion error, naming where it stands.
TEST(Numbers, TheTableEngineReadsNumberFieldsWithTheSameParser) {
    test::TempDir dir;
    const std::vector<test::RawField> fields = {{"N", 'N', 6}, {"F", 'N', 8, 2}};
    const std::vector<std::vector<std::string>> rows = {{"  -5  ", "  -1.50 "},
                                                        {"      ", "        "},
                                                        {"  +-5 ", " --1.50 "},
                                                        {"  5 5 ", "  1.2.3 "}};
    test::writeFile(dir / "T.DBF", test::rawTable(0x03, fields, rows));
    access::Table table(dir.path(), "T");
    table.open();
    EXPECT_EQ(table.asInteger("N"), -5);
    EXPECT_EQ(table.asFloat("F"), -1.5);
    EXPECT_EQ(table.asText("F"), "-1.5");
    table.next();
    EXPECT_EQ(table.asInteger("N"), 0);
    EXPECT_EQ(table.asFloat("F"), 0.0);
    const std::string where = " (tabla " + (dir / "T.DBF").string();
    for (const auto& [row, n, f] :
         {std::tuple{"3", "+-5", "--1.50"}, std::tuple{"4", "5 5", "1.2.3"}}) {
        table.next();
        EXPECT_EQ(test::errorOf([&] { table.asInteger("N"); }),
                  std::string("'") + n + "' no es un valor entero válido" + where +
                      ", campo N, fila " + row + ")");
        EXPECT_EQ(test::errorOf([&] { table.asFloat("F"); }),
                  std::string("'") + f + "' no es un valor de coma flotante válido" + where +
                      ", campo F, fila " + row + ")");
        EXPECT_EQ(table.asText("F"), f);  // shown as stored, never as a number it is not
    }
}

}  // namespace
}  // namespace quimbo::text
