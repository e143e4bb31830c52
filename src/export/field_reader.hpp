#pragma once

// A working table's rows read by the names of their fields, for what the export's review reads of
// a folder: a field of the table that an older table lacks reads as empty text, while a name that
// is none of the table's fields (a misspelling) is refused, never read as empty.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "access/field_definition.hpp"
#include "access/table_image.hpp"
#include "export/text_rows.hpp"

namespace quimbo::exporting {

class FieldReader {
  public:
    // `table` holds the working table `tableName`, `fields` are the fields that the export gives
    // that table. Each field is looked for once, not once per row.
    FieldReader(const access::TableImage& table, std::string tableName,
                access::FieldDefinitions fields);
    // Makes a stored row of the table the current one.
    void moveTo(std::size_t row) { row_ = row; }
    // The field's value in the current row, as text; empty when the table lacks the field.
    // Throws quimbo::Error naming the table and the field when `name` is none of its fields.
    std::string text(std::string_view name) const;
    // The same for a logical field: false when the table lacks it.
    bool flag(std::string_view name) const;

  private:
    const access::DbfField* fieldNamed(std::string_view name) const;

    const access::TableImage& table_;
    std::size_t row_ = 0;
    std::string tableName_;
    access::FieldDefinitions fields_;
    mutable std::vector<std::pair<std::string, const access::DbfField*>> found_;
    mutable std::size_t next_ = 0;  // where in found_ the next field asked for is looked first
};

}  // namespace quimbo::exporting
