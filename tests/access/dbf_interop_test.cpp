/*
 * Checks the table layer against a separate Python DBF reader and writer run through
 * runPythonScript. The first test writes a table with one full row and one empty row, then
 * compares the reader's JSON-like dump of field definitions and values, along with a few raw
 * header and trailer bytes. The parameterised suite has Python write dBase and FoxPro tables that
 * include a deleted row, then reads them back through Table.
 */
#include <gtest/gtest.h>

#include "access/table.hpp"
#include "support/python.hpp"
#include "support/table_rows.hpp"
#include "support/temp_dir.hpp"
#include "text/codepage.hpp"

namespace quimbo::access {
namespace {

using test::runPythonScript;

TEST(DbfInterop, AnIndependentReaderReadsEveryFieldTypeWeWrite) {
    test::TempDir dir;
    // The field list covers every kind the writer offers: text of two widths, integer, float and
    // logical. OFERTAMATRI is a text field holding digits, so it must come back quoted as a
    // string, not as a number.
    recreateTable(dir.path(), "MIXTA",
                  {textField("NOMBRE", 80), textField("COD", 10), integerField("NUM"),
                   floatField("HORAS"), logicalField("ESTAREA"), textField("OFERTAMATRI", 20)});
    Table table(dir.path(), "MIXTA");
    table.open();
    table.append();
    table.setText("NOMBRE", text::utf8ToCp1252("Educación Física y Ñandú"));
    // COD is 10 wide, so the 15-character value is cut to "DEMASIADO " and the reader drops the
    // trailing blank, giving "DEMASIADO".
    table.setText("COD", "DEMASIADO LARGO");
    // The largest 32-bit int has 10 digits and must fit the 11-wide number field that integerField
    // produces, as the dump's ["NUM", "N", 11, 0] confirms.
    table.setInteger("NUM", 2147483647);
    table.setFloat("HORAS", 4);
    table.setBoolean("ESTAREA", true);
    table.setText("OFERTAMATRI", "6001");
    table.post();
    table.append();  // every value empty
    table.post();
    table.close();

    // The dump prints the field list on its first line and one line per row, with null for empty
    // numbers and logicals and "" for empty text.
    const auto result = runPythonScript("dump_dbf.py", {(dir / "MIXTA.DBF").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "[[\"NOMBRE\", \"C\", 80, 0], [\"COD\", \"C\", 10, 0], [\"NUM\", \"N\", 11, 0], "
              "[\"HORAS\", \"N\", 19, 4], [\"ESTAREA\", \"L\", 1, 0], "
              "[\"OFERTAMATRI\", \"C\", 20, 0]]\n"
              "[\"Educación Física y Ñandú\", \"DEMASIADO\", 2147483647, 4.0, true, \"6001\"]\n"
              "[\"\", \"\", null, null, null, \"\"]\n");
    // dbfread drops trailing blanks itself; the stored width is checked through our reader.
    const std::string bytes = test::readFile(dir / "MIXTA.DBF");
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x03);
    EXPECT_EQ(static_cast<unsigned char>(bytes[29]), 0x57);
    // The file must end with the 0x1A end-of-file byte that dBase files close with.
    EXPECT_EQ(bytes.back(), '\x1A');
}

// Parameter is the format name passed to write_dbf.py: "db3" or "vfp".
class ForeignTable : public ::testing::TestWithParam<const char*> {};

TEST_P(ForeignTable, ReadsTablesWrittenByAnotherProgramWithDeletedRowsHidden) {
    test::TempDir dir;
    const auto path = dir / "AJENA.DBF";
    // The script writes three rows, one of them deleted, and Table must show only the two live
    // rows.
    const auto written = runPythonScript("write_dbf.py", {path.string(), GetParam()});
    ASSERT_EQ(written.exitCode, 0) << written.err;
    Table table(dir.path(), "ajena");
    table.open();
    // Only two rows are counted, so the deleted "Borrada" row stays hidden from recordCount as
    // well as from navigation.
    EXPECT_EQ(table.recordCount(), 2);
    EXPECT_EQ(text::cp1252ToUtf8(table.asText("NOMBRE")), "Educación Física");
    EXPECT_EQ(table.asInteger("HORAS"), 4);
    EXPECT_DOUBLE_EQ(table.asFloat("PESO"), 2.5);
    EXPECT_TRUE(table.asBoolean("ACTIVO"));
    table.next();
    EXPECT_EQ(text::cp1252ToUtf8(table.asText("NOMBRE")), "Música");
    EXPECT_DOUBLE_EQ(table.asFloat("PESO"), -1.25);
    EXPECT_FALSE(table.asBoolean("ACTIVO"));
    // An empty HORAS in the foreign file reads as 0, the same as for tables this code writes.
    EXPECT_EQ(table.asInteger("HORAS"), 0);
    table.next();
    EXPECT_TRUE(table.eof());
    // locate also skips the deleted row, so its name is never found.
    EXPECT_FALSE(table.locate("NOMBRE", {"Borrada"}));
}

INSTANTIATE_TEST_SUITE_P(DbaseAndFoxPro, ForeignTable, ::testing::Values("db3", "vfp"));

}  // namespace
}  // namespace quimbo::access
