#pragma once

// A working table held whole as rows of text: read from a folder, changed, and written back with
// the fields the export gives it. What an export that keeps Tempario's work reads and rewrites.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "access/field_definition.hpp"

namespace quimbo::exporting {

// One row, each field read as text (Windows-1252); a field the table lacks reads as empty.
class TextRow {
  public:
    std::string operator[](const std::string& field) const {
        const auto found = values_.find(field);
        return found == values_.end() ? std::string() : found->second;
    }
    void set(const std::string& field, std::string value) { values_[field] = std::move(value); }

  private:
    std::map<std::string, std::string> values_;
};

using TextRows = std::vector<TextRow>;

// A logical field read as text: "True", or T or Y as other programs write it.
inline bool readsTrue(const std::string& logical) {
    return !logical.empty() &&
           (logical[0] == 'T' || logical[0] == 't' || logical[0] == 'Y' || logical[0] == 'y');
}

// Every visible row of `table` in `directory`, read with others free to read it too; none when
// the table is not there. Throws quimbo::Error when it cannot be read.
TextRows readTextRows(const std::filesystem::path& directory, const char* table);

// Re-creates `table` in `directory` with `fields` and the rows, in their order.
void writeTextRows(const std::filesystem::path& directory, const char* table,
                   const access::FieldDefinitions& fields, const TextRows& rows);

}  // namespace quimbo::exporting
