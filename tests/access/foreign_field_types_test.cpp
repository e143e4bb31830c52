// Tables as Tempario's database engine may write them: dBase level 7 with its binary numbers,
// FoxPro's binary types, and fields whose bytes are not what a number needs. Every value reads
// as what it stores, and every one that cannot be read says where it stands, without ever
// printing binary bytes.
#include <gtest/gtest.h>

#include "access/table.hpp"
#include "common/error.hpp"
#include "support/error_of.hpp"
#include "support/raw_dbf.hpp"
#include "support/temp_dir.hpp"

namespace quimbo::access {
namespace {

using test::RawField;

using test::errorOf;

// The table is written byte by byte with header byte 0x04, so the reader has to handle a header it
// never writes itself. The field name is 25 characters long, longer than a classic dBase name, and
// must come back whole.
TEST(ForeignFieldTypes, ALevel7TableReadsEveryTypeItStores) {
    test::TempDir dir;
    const std::vector<RawField> fields = {{"NOMBRE_LARGO_DEL_PROFESOR", 'C', 10},
                                          {"DIA", 'I', 4},
                                          {"HORA", 'N', 3},
                                          {"PESO", 'O', 8},
                                          {"NUMERO", '+', 4},
                                          {"ACTIVO", 'L', 1},
                                          {"DESDE", 'D', 8},
                                          {"CUANDO", '@', 8},
                                          {"NOTA", 'F', 6, 2}};
    // An 8-byte '@' value whose text form is the date and time checked further down.
    const std::string describeSlot =
        std::string("\x00\x25\x8E\x73", 4) + std::string("\x02\x25\x51\x00", 4);
    test::writeFile(
        dir / "SOLUC.DBF",
        test::rawTable(
            0x04, fields,
            {{"Ana       ", test::level7Integer(3), "  8", test::level7Double(2.5),
              test::level7Integer(1), "T", "20260915", describeSlot, "  7.25"},
             {"Luis      ", test::level7Integer(-5), " 12", test::level7Double(-3.25),
              test::level7Integer(2), "F", "        ", std::string(8, '\0'), "      "}}));
    Table table(dir.path(), "soluc");
    table.open();
    EXPECT_EQ(table.fields().front().name, "NOMBRE_LARGO_DEL_PROFESOR");
    EXPECT_EQ(table.asText("NOMBRE_LARGO_DEL_PROFESOR"), "Ana");
    EXPECT_EQ(table.asInteger("DIA"), 3);
    // A binary 'I' value asked for as text gives its decimal digits, not its raw bytes.
    EXPECT_EQ(table.asText("DIA"), "3");
    EXPECT_EQ(table.asInteger("HORA"), 8);  // leading blanks, as a number field pads
    EXPECT_EQ(table.asFloat("PESO"), 2.5);
    EXPECT_EQ(table.asInteger("NUMERO"), 1);
    EXPECT_TRUE(table.asBoolean("ACTIVO"));
    EXPECT_EQ(table.asText("DESDE"), "20260915");
    // The '@' field is read as text in day/month/year hour:minute:second form.
    EXPECT_EQ(table.asText("CUANDO"), "15/09/2026 10:00:00");
    EXPECT_EQ(table.asFloat("NOTA"), 7.25);
    table.next();
    EXPECT_EQ(table.asInteger("DIA"), -5);
    EXPECT_EQ(table.asFloat("PESO"), -3.25);
    // A binary double read as text prints without padding or trailing zeros: -3.25, not -3.2500.
    EXPECT_EQ(table.asText("PESO"), "-3.25");
    EXPECT_EQ(table.asText("DESDE"), "");
    // An all-zero '@' value reads as empty text, the same as a blank 'D' field.
    EXPECT_EQ(table.asText("CUANDO"), "");  // no date stored
    EXPECT_EQ(table.asFloat("NOTA"), 0);
    // locate compares a binary integer through its text form, so "-5" finds the second row.
    EXPECT_TRUE(table.locate("DIA", {"-5"}));
}

// Header byte 0x30 gives a table whose 'B' fields are 8-byte doubles and whose 'Y' field is a
// fixed-point amount. In a 0x03 table, further down, 'B' is instead refused as a number type.
TEST(ForeignFieldTypes, FoxProBinaryNumbersReadAsNumbers) {
    test::TempDir dir;
    std::string currency(8, '\0');
    currency[0] = static_cast<char>(0x48);  // 12,5 = 125000 ten-thousandths = 0x1E848
    currency[1] = static_cast<char>(0xE8);
    currency[2] = static_cast<char>(0x01);
    test::writeFile(
        dir / "SOLUC.DBF",
        test::rawTable(0x30, {{"DIA", 'B', 8}, {"PRECIO", 'Y', 8}, {"HORA", 'I', 4}},
                       {{test::foxProDouble(4.0), currency, std::string("\x02\x00\x00\x00", 4)}}));
    Table table(dir.path(), "SOLUC");
    table.open();
    // A double holding 4.0 may be read with asInteger.
    EXPECT_EQ(table.asInteger("DIA"), 4);
    EXPECT_EQ(table.asFloat("PRECIO"), 12.5);
    EXPECT_EQ(table.asInteger("HORA"), 2);
}

TEST(ForeignFieldTypes, AValueThatIsNoNumberSaysWhereItStandsAndNeverShowsBinaryBytes) {
    test::TempDir dir;
    test::writeFile(dir / "SOLUC.DBF",
                    test::rawTable(0x03,
                                   {{"PROF", 'C', 3},
                                    {"DIA", 'N', 5},
                                    {"HORA", 'C', 4},
                                    {"AULA", 'M', 10},
                                    {"MARCO", 'B', 10}},
                                   {{"JGP", "    1", "   1", "          ", "          "},
                                    {"JGP", "*****", std::string("\0\x01'\x02", 4), "0000000012",
                                     "0000000003"}}));
    Table table(dir.path(), "SOLUC");
    table.open();
    // Error messages give the 1-based row, so after one next() they say "fila 2".
    table.next();
    const std::string where = "(tabla " + (dir / "SOLUC.DBF").string();
    struct Case {
        const char* field;
        std::string message;
    };
    // Conversion errors quote the stored text, except when it holds binary bytes, which are
    // described instead of printed. Errors about the field's type name the type letter and end in
    // a full stop, which conversion errors lack.
    const Case cases[] = {
        {"DIA", "'*****' no es un valor entero válido " + where + ", campo DIA, fila 2)"},
        {"HORA", "Un valor con datos binarios no es un valor entero válido " + where +
                     ", campo HORA, fila 2)"},
        {"AULA",
         "El campo no guarda números, sino datos de tipo 'M' " + where + ", campo AULA, fila 2)."},
        {"MARCO",
         "El campo no guarda números, sino datos de tipo 'B' " + where + ", campo MARCO, fila 2)."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf([&] { table.asInteger(c.field); }), c.message) << c.field;
    }
    // asFloat refuses the binary bytes the same way asInteger does.
    EXPECT_NE(errorOf([&] { table.asFloat("HORA"); }).find("datos binarios"), std::string::npos);
}

}  // namespace
}  // namespace quimbo::access
