#pragma once

// The ";"-separated text files that people edit by hand or in a spreadsheet.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quimbo::text {

// One line of fields and the number of the line of the text where it starts (from 1).
struct CsvLine {
    int number = 0;
    std::vector<std::string> fields;
};

// A ";"-separated text as lines of fields; a field may be quoted with double quotes (a doubled
// quote inside). A UTF-8 byte-order mark and CR before LF are ignored; empty lines give nothing.
// Throws quimbo::Error with the line number on an unterminated quote.
std::vector<CsvLine> parseCsvLines(const std::string& text);

// The same, without the line numbers.
std::vector<std::vector<std::string>> parseCsv(const std::string& text);

// The index of the column named `name` in a header line, compared without surrounding blanks
// and without regard to the case of the letters a to z.
std::optional<std::size_t> csvColumn(const std::vector<std::string>& header, std::string_view name);

// The field at `index` without surrounding blanks; empty when the line is shorter.
std::string csvCell(const std::vector<std::string>& fields, std::size_t index);

// One field written so that parseCsv reads it back.
std::string csvField(const std::string& value);

}  // namespace quimbo::text
