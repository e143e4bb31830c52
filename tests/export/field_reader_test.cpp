// What the export's review reads of a folder, field by field: a table written by an older program
// may lack a field, which reads as empty; a name that is none of the table's fields is a fault of
// the program and is refused by name, never read as an empty value.
#include "export/field_reader.hpp"

#include <gtest/gtest.h>

#include "access/table_image.hpp"
#include "support/error_of.hpp"
#include "support/table_rows.hpp"
#include "support/temp_dir.hpp"
#include "tempario/working_tables.hpp"

namespace quimbo::exporting {
namespace {

// CURSOST as an older program wrote it: its key and name, no level or grade.
struct OlderCourses : ::testing::Test {
    test::TempDir folder;
    access::TableImage table = [&] {
        test::writeTable(folder.path(), "CURSOST",
                         {access::textField("CLAVE", 10), access::textField("ESTUD", 80)},
                         {{{"CLAVE", "6001"}, {"ESTUD", "1º ESO"}}});
        return access::TableImage::read(folder.path() / "CURSOST.DBF");
    }();
};

TEST_F(OlderCourses, AFieldTheTableHasReadsItsValueAndOneItLacksReadsEmpty) {
    const FieldReader row(table, "CURSOST", tempario::cursostFields());
    EXPECT_EQ(row.text("CLAVE"), "6001");
    EXPECT_EQ(row.text("NIVEL"), "");
    EXPECT_FALSE(row.flag("NIVEL"));
}

TEST_F(OlderCourses, ANameThatIsNoneOfTheTablesFieldsIsRefusedByName) {
    const FieldReader row(table, "CURSOST", tempario::cursostFields());
    for (const char* misspelt : {"NIVELL", "clave", "CLAVE "}) {
        const std::string error = test::errorOf([&] { row.text(misspelt); });
        EXPECT_TRUE(test::mentions(error, "la tabla CURSOST un campo " + std::string(misspelt) +
                                              " que esa tabla no tiene"));
        EXPECT_TRUE(test::mentions(test::errorOf([&] { row.flag(misspelt); }), misspelt));
    }
}

}  // namespace
}  // namespace quimbo::exporting
