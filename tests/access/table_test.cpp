/*
 * Exercises Table over DBF files made fresh in a temporary directory. It covers reading and
 * writing each field kind, the edit, append and post cycle, lookup by name or by a found field,
 * locate and filters, exclusive opening, and recreation. Every fixture gets a fresh "T" table
 * through SetUp. Rows are staged by append or edit, set, then stored by post, by the next append,
 * or by moving. Tests check the stored result by closing the table and reading the file back
 * through the test helpers.
 */
#include "access/table.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/error.hpp"
#include "support/error_of.hpp"
#include "support/lock_holder.hpp"
#include "support/table_rows.hpp"
#include "support/temp_dir.hpp"

namespace quimbo::access {
namespace {

// The exact message raised when a value is set or post is called while no row is being appended or
// edited.
const char* const kNotEditing = "La fuente de datos no está en modo de edición o inserción";

// Ten-wide and four-wide text fields plus one number, one float and one logical, so that cutting,
// padding and each conversion can be seen.
FieldDefinitions sampleFields() {
    return {textField("NOMBRE", 10), textField("CLAVE", 4), integerField("NUM"),
            floatField("HORAS"), logicalField("ACTIVO")};
}

class TableTest : public ::testing::Test {
  protected:
    // Each test starts from an empty T.DBF with sampleFields, so no rows carry over between tests.
    void SetUp() override { recreateTable(dir.path(), "T", sampleFields()); }
    test::TempDir dir;
};

TEST_F(TableTest, StoresAndReadsEveryFieldType) {
    Table table(dir.path(), "T");
    table.open();
    table.append();
    table.setText("NOMBRE", "  con blancos  ");
    table.setInteger("NUM", -42);
    table.setFloat("HORAS", 4);
    table.setBoolean("ACTIVO", true);
    table.post();
    table.append();
    table.post();
    table.first();
    // Text is cut to the field width of 10 and only trailing blanks are dropped, so "  con blancos
    // " reads as "  con blan".
    EXPECT_EQ(table.asText("NOMBRE"), "  con blan");  // cut to 10, leading blanks kept
    EXPECT_EQ(table.asText("nombre"), "  con blan");  // field names ignore case
    EXPECT_EQ(table.asInteger("NUM"), -42);
    EXPECT_EQ(table.asText("NUM"), "-42");
    // A float written as 4 reads back as text "4", with no decimals, even though the field stores
    // 4 decimals.
    EXPECT_EQ(table.asText("HORAS"), "4");
    EXPECT_DOUBLE_EQ(table.asFloat("HORAS"), 4.0);
    EXPECT_TRUE(table.asBoolean("ACTIVO"));
    table.next();
    EXPECT_FALSE(table.eof());
    EXPECT_EQ(table.asText("NOMBRE"), "");
    EXPECT_EQ(table.asInteger("NUM"), 0);  // an empty number reads as 0
    // An empty logical reads as empty text but as false through asBoolean.
    EXPECT_EQ(table.asText("ACTIVO"), "");
    EXPECT_FALSE(table.asBoolean("ACTIVO"));
    table.next();
    EXPECT_TRUE(table.eof());
    EXPECT_EQ(table.recordCount(), 2);
}

// A field found once by name sets a row as its name does, every kind converted alike; a field of
// another table is refused rather than written at its place in this table's rows.
TEST_F(TableTest, AFieldFoundOnceSetsWhatItsNameSets) {
    recreateTable(dir.path(), "U", sampleFields());
    Table byName(dir.path(), "T");
    Table byField(dir.path(), "U");
    byName.open();
    byField.open();
    byName.append();
    byName.setText("NOMBRE", "Lengua");
    // Text set into number and logical fields is converted: " 7 " becomes 7 and "S" becomes true.
    byName.setText("NUM", " 7 ");
    byName.setFloat("HORAS", 2.5);
    byName.setText("ACTIVO", "S");
    byName.post();
    byField.append();
    byField.setText(byField.fieldNamed("nombre"), "Lengua");
    byField.setText(byField.fieldNamed("NUM"), " 7 ");
    byField.setFloat(byField.fieldNamed("HORAS"), 2.5);
    byField.setText(byField.fieldNamed("ACTIVO"), "S");
    // Setting through a field found in another table throws rather than writing at that field's
    // position in this row. The pending row survives, as the post after it shows.
    EXPECT_NE(test::errorOf([&] {
                  byField.setText(byName.fieldNamed("CLAVE"), "x");
              }).find("no es de la tabla"),
              std::string::npos);
    byField.post();
    byName.close();
    byField.close();
    // Both tables hold equal rows, so setting by name and by a found field store the same bytes.
    EXPECT_EQ(test::readRows(dir.path(), "U"), test::readRows(dir.path(), "T"));
}

TEST_F(TableTest, SettingAFieldWithoutPendingRowIsRefused) {
    Table table(dir.path(), "T");
    table.open();
    EXPECT_EQ(test::errorOf([&] { table.setText("NOMBRE", "x"); }), kNotEditing);
    // post with nothing pending is also refused.
    EXPECT_THROW(table.post(), Error);
}

TEST_F(TableTest, AppendStoresAPendingChangedRowAndCloseDropsAnUnstoredOne) {
    {
        Table table(dir.path(), "T");
        table.open();
        table.append();
        table.setText("NOMBRE", "uno");
        // append while a changed row is pending stores that row first.
        table.append();  // stores "uno"
        table.setText("NOMBRE", "dos");
        // close drops the pending "dos" without storing it, so only "uno" reaches the file.
        table.close();  // "dos" was never stored
    }
    EXPECT_EQ(test::readColumn(dir.path(), "T", "NOMBRE"), std::vector<std::string>{"uno"});
}

TEST_F(TableTest, EditChangesTheCurrentRowAndMovingStoresIt) {
    test::writeTable(dir.path(), "T", sampleFields(),
                     {{{"NOMBRE", "a"}}, {{"NOMBRE", "b"}}, {{"NOMBRE", "c"}}});
    Table table(dir.path(), "T");
    table.open();
    // Each row is put in edit, changed, and left by next(). All three end up stored, including
    // "c", after which next() reaches the end.
    for (table.first(); !table.eof(); table.next()) {
        table.edit();
        table.setText("CLAVE", table.asText("NOMBRE") + "!");
    }
    table.close();
    EXPECT_EQ(test::readColumn(dir.path(), "T", "CLAVE"),
              (std::vector<std::string>{"a!", "b!", "c!"}));
}

// A file may name two fields alike (a crafted one does): a name is always the first field of
// that name, however the fields were asked before.
TEST_F(TableTest, AFieldNameNamesTheFirstFieldOfThatName) {
    // Three fields, two of them named A, so lookup by name has to settle which one is meant.
    recreateTable(dir.path(), "DOBLE", {textField("A", 3), textField("B", 3), textField("A", 3)});
    Table table(dir.path(), "DOBLE");
    table.open();
    table.append();
    table.setText("A", "1");
    table.setText("B", "2");
    table.setText("A", "3");  // after B, still the first A
    table.post();
    table.close();
    const std::string bytes = test::readFile(dir.path() / "DOBLE.DBF");
    // The row's bytes are the blank deletion flag, "3  " for the first A, "2  " for B and three
    // blanks for the second A, followed by the 0x1A end byte. That gives " 3  2     " then 0x1A,
    // so the second set reached the first A.
    EXPECT_NE(bytes.find(" 3  2     \x1A"), std::string::npos);
}

TEST_F(TableTest, LocateFindsTheFirstMatchOnSeveralFields) {
    test::writeTable(dir.path(), "T", sampleFields(),
                     {{{"NOMBRE", "x"}, {"CLAVE", "1"}, {"NUM", "1"}},
                      {{"NOMBRE", "y"}, {"CLAVE", "2"}, {"NUM", "2"}},
                      {{"NOMBRE", "y"}, {"CLAVE", "2"}, {"NUM", "3"}},
                      {{"NOMBRE", "Y"}, {"CLAVE", "3"}, {"NUM", "4"}}});
    Table table(dir.path(), "T");
    table.open();
    // Field names are separated by ';', and there is one value per field. Rows 2 and 3 both match,
    // and the first of them (NUM 2) is chosen.
    EXPECT_TRUE(table.locate("NOMBRE;CLAVE", {"y", "2"}));
    EXPECT_EQ(table.asInteger("NUM"), 2);
    EXPECT_TRUE(table.locate("NOMBRE", {"y "}));  // trailing blanks are insignificant
    EXPECT_EQ(table.asInteger("NUM"), 2);
    EXPECT_TRUE(table.locate("NUM", {"4"}));
    EXPECT_EQ(table.asText("NOMBRE"), "Y");
    EXPECT_FALSE(table.locate("NOMBRE;CLAVE", {"Y", "2"}));  // case counts
    EXPECT_FALSE(table.locate("NOMBRE", {" y"}));            // leading blanks count
    // A count of values that differs from the count of fields throws, and so does an unknown
    // field.
    EXPECT_THROW(table.locate("NOMBRE;CLAVE", {"y"}), Error);
    EXPECT_THROW(table.locate("FALTA", {"y"}), Error);
}

TEST_F(TableTest, FilterShowsOnlyMatchingRowsInStoredOrder) {
    test::writeTable(dir.path(), "T", sampleFields(),
                     {{{"NOMBRE", "O'B"}, {"NUM", "1"}},
                      {{"NOMBRE", "OB"}, {"NUM", "2"}},
                      {{"NOMBRE", "O'B"}, {"NUM", "3"}},
                      {{"NOMBRE", "O'BX"}, {"NUM", "4"}}});
    Table table(dir.path(), "T");
    table.open();
    // filterExpression quotes the value, doubling the apostrophe inside it, so O'B is written as
    // 'O''B'.
    table.setFilter(filterExpression("NOMBRE", "O'B"));
    EXPECT_EQ(filterExpression("NOMBRE", "O'B"), "NOMBRE= 'O''B'");
    table.setFiltered(true);
    std::vector<int> seen;
    for (table.first(); !table.eof(); table.next()) {
        seen.push_back(table.asInteger("NUM"));
    }
    // The match is exact: "O'BX" and "OB" are left out, and rows 1 and 3 come in stored order.
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    // recordCount counts only the visible rows while filtering is on, and all rows once it is off.
    EXPECT_EQ(table.recordCount(), 2);
    table.setFiltered(false);
    EXPECT_EQ(table.recordCount(), 4);
}

TEST(TableFilter, ParsesQuotedValuesAndRefusesOtherForms) {
    // parseFilter takes exactly FIELD= 'value'. The field is upper-cased, a doubled apostrophe in
    // the value becomes one, and an empty value is allowed.
    EXPECT_EQ(parseFilter("PROF= 'O''B'").value, "O'B");
    EXPECT_EQ(parseFilter("prof='x y'").field, "PROF");
    EXPECT_EQ(parseFilter("PROF= ''").value, "");
    // A missing '=', an unquoted or unclosed value, a missing field and trailing text are each
    // refused.
    for (const char* bad : {"PROF 'x'", "PROF= x", "PROF= 'x", "= 'x'", "PROF= 'x' AND"}) {
        EXPECT_THROW(parseFilter(bad), Error) << bad;
    }
}

TEST_F(TableTest, ExclusiveOpenRefusesATableHeldByAnotherProgram) {
    const auto path = dir / "T.DBF";
    Table table(dir.path(), "T");
    {
        // LockHolder holds a lock on the file for the length of this block. Opening in exclusive
        // mode during it must fail, naming the file and saying it is in use.
        test::LockHolder tempario(path);
        const std::string error = test::errorOf([&] { table.open(OpenMode::Exclusive); });
        EXPECT_TRUE(test::mentions(error, "en uso por otro programa"));
        EXPECT_TRUE(test::mentions(error, "T.DBF"));
    }
    // Once the holder is gone the same Table object opens, so the failed attempt left it in no
    // broken state.
    EXPECT_NO_THROW(table.open(OpenMode::Exclusive));
}

TEST_F(TableTest, RecreationFindsOldFilesWithoutRegardToCase) {
    std::filesystem::rename(dir / "T.DBF", dir / "t.dbf");
    test::writeFile(dir / "t.mdx", "index");
    // Recreating "T" finds the lower-case t.dbf and removes it along with t.mdx, leaving only the
    // new T.DBF.
    recreateTable(dir.path(), "T", {textField("OTRO", 3)});
    // Names as they stand on disk: a file system that ignores case finds "t.dbf" in "T.DBF".
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"T.DBF"});
    Table table(dir.path(), "T");
    table.open();
    ASSERT_EQ(table.fields().size(), 1U);
    EXPECT_EQ(table.fields()[0].name, "OTRO");
}

// A table that its own object wrote anew is opened where it was written; once closed, it is
// looked for again, as another program may have renamed it since.
TEST_F(TableTest, ATableRecreatedIsOpenedWhereItWasWrittenAndLookedForAgainOnceClosed) {
    // Through another name: a file system that ignores case may keep a spelling renamed in place.
    const auto respell = [&](const char* from, const char* to) {
        // Renaming through a third name, because a file system that ignores case may keep a
        // spelling renamed in place.
        std::filesystem::rename(dir / from, dir / "otro.tmp");
        std::filesystem::rename(dir / "otro.tmp", dir / to);
    };
    respell("T.DBF", "t.dbf");
    Table table(dir.path(), "T");
    // The old file is spelled t.dbf, yet recreate writes the table under the name it is given,
    // T.DBF.
    table.recreate({textField("OTRO", 3)});
    table.open();
    // recreate is refused while the table is open.
    EXPECT_TRUE(test::mentions(test::errorOf([&] { table.recreate(sampleFields()); }),
                               "mientras está abierta"));
    table.append();
    table.setText("OTRO", "abc");
    table.post();
    table.close();
    // Until another open, path() is still where recreate wrote the file.
    EXPECT_EQ(table.path(), dir / "T.DBF");
    respell("T.DBF", "t.dbf");
    // After close and an outside rename, path() looks the file up again and finds the new
    // spelling.
    EXPECT_EQ(table.path(), dir / "t.dbf");
    table.open();
    EXPECT_EQ(table.asText("OTRO"), "abc");
}

TEST_F(TableTest, MissingTableIsAClearError) {
    Table table(dir.path(), "FALTA");
    // The message gives the full path, with the name upper-cased and ".DBF" added.
    EXPECT_EQ(test::errorOf([&] { table.open(); }),
              "No se encuentra la tabla " + (dir / "FALTA.DBF").string() + ".");
}

TEST_F(TableTest, ReadingNumbersFromTextThatIsNotANumberRaisesTheConversionError) {
    test::writeTable(dir.path(), "T", sampleFields(), {{{"NOMBRE", "9a"}}});
    Table table(dir.path(), "T");
    table.open();
    // The conversion error quotes the text and gives the table path, field and 1-based row.
    EXPECT_EQ(test::errorOf([&] { table.asInteger("NOMBRE"); }),
              "'9a' no es un valor entero válido (tabla " + (dir / "T.DBF").string() +
                  ", campo NOMBRE, fila 1)");
}

}  // namespace
}  // namespace quimbo::access
