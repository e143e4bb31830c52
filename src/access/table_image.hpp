#pragma once

// A table file held whole as its bytes and read row by row without a file: the tables an export
// has just written, kept as they will be put in place, and those it replaces. The rows and values
// are those that Table reads of the same file.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "access/dbf_layout.hpp"

namespace quimbo::access {

class TableImage {
  public:
    // The bytes of a table file; `label` names it in messages. Throws quimbo::Error, naming it,
    // when its header is damaged (see parseLayout).
    TableImage(std::string bytes, std::string label);

    // The file read with others free to read it too, as Table opens a table shared. Throws
    // quimbo::Error when it cannot be read, or when another program holds it locked.
    static TableImage read(const std::filesystem::path& file);

    const std::string& bytes() const { return bytes_; }
    const std::string& label() const { return label_; }
    const std::vector<DbfField>& fields() const { return layout_.fields; }
    // The stored rows, deleted ones included.
    std::size_t storedRows() const { return rows_; }
    bool deleted(std::size_t row) const;
    // A field's value in a stored row as text, as Table::asText reads it.
    std::string text(std::size_t row, const DbfField& field) const;
    // The stored bytes of a field in a stored row.
    std::string_view raw(std::size_t row, const DbfField& field) const;
    // True when the field's value in a stored row reads as empty text; a text field is told by
    // its bytes alone.
    bool blank(std::size_t row, const DbfField& field) const;
    // A field's value in a stored row as true or false, as Table::asBoolean reads it.
    bool flag(std::size_t row, const DbfField& field) const;

  private:
    std::string_view record(std::size_t row) const;

    std::string bytes_;
    std::string label_;
    DbfLayout layout_;
    std::size_t rows_ = 0;  // the rows the file holds whole, at most as many as its header says
};

}  // namespace quimbo::access
