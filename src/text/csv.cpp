/*
 * Reads and writes ";"-separated text. parseCsvLines walks the bytes once with a quoted flag and
 * collects fields into lines, each tagged with the line where its record begins; parseCsv then
 * drops those numbers. csvColumn and csvCell look up header names and trimmed cells in parsed
 * lines, and csvField quotes a value so that the parser gives it back unchanged.
 */
#include "text/csv.hpp"

#include "common/error.hpp"
#include "text/clipper.hpp"

namespace quimbo::text {

std::vector<CsvLine> parseCsvLines(const std::string& input) {
    std::string_view text(input);
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    std::vector<CsvLine> lines;
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    // Set by a quote or a separator, so a line such as `""` or `;` still yields fields, while an
    // empty line yields none.
    bool lineHasContent = false;
    int lineNumber = 1;
    int quoteLine = 0;
    int lineStart = 1;
    auto endLine = [&] {
        if (lineHasContent || !field.empty() || !fields.empty()) {
            fields.push_back(field);
            lines.push_back({lineStart, fields});
        }
        fields.clear();
        field.clear();
        lineHasContent = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                lineNumber += c == '\n' ? 1 : 0;
                field += c;
            }
            continue;
        }
        // A quote in the middle of a field also opens quoted mode, and the bytes before it stay in
        // the field.
        if (c == '"') {
            quoted = true;
            quoteLine = lineNumber;
            lineHasContent = true;
        } else if (c == ';') {
            fields.push_back(field);
            field.clear();
            lineHasContent = true;
        } else if (c == '\r' && (i + 1 == text.size() || text[i + 1] == '\n')) {
            continue;  // the carriage return of a CRLF line ending
        } else if (c == '\n') {
            endLine();
            lineStart = ++lineNumber;
        } else {
            field += c;
        }
    }
    if (quoted) {
        throw Error("Hay unas comillas sin cerrar en la línea " + std::to_string(quoteLine) + ".");
    }
    endLine();
    return lines;
}

std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    for (CsvLine& line : parseCsvLines(text)) {
        rows.push_back(std::move(line.fields));
    }
    return rows;
}

std::optional<std::size_t> csvColumn(const std::vector<std::string>& header,
                                     std::string_view name) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        // Only the header cell is trimmed; `name` is compared as given.
        if (text::upperAToZ(text::AllTrim(header[i])) == text::upperAToZ(name)) {
            return i;
        }
    }
    return std::nullopt;
}

std::string csvCell(const std::vector<std::string>& fields, std::size_t index) {
    return index < fields.size() ? text::AllTrim(fields[index]) : std::string();
}

// A quote inside is doubled: the value a"b is written as "a""b".
std::string csvField(const std::string& value) {
    // A leading byte-order mark would be taken for the file's own and dropped, so it is quoted.
    if (value.find_first_of(";\"\r\n") == std::string::npos && !value.starts_with("\xEF\xBB\xBF")) {
        return value;
    }
    std::string quoted = "\"";
    for (char c : value) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

}  // namespace quimbo::text
