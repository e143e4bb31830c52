/*
 * Reads and writes the one filter form FIELD= 'value'. parseFilter scans the text by hand: it
 * upper-cases the field name, skips blanks after the "=", and undoubles quotes inside the value.
 * filterExpression doubles quotes in the value, so parseFilter reads its output back to the same
 * value.
 */
#include "access/table_filter.hpp"

#include <algorithm>
#include <cctype>

#include "common/error.hpp"
#include "text/clipper.hpp"

namespace quimbo::access {

TableFilter parseFilter(const std::string& expression) {
    // Built once, so every rejection below throws the same message, which names the whole
    // expression.
    const Error invalid("Expresión de filtro no válida: " + expression);
    const std::size_t equals = expression.find('=');
    if (equals == std::string::npos) {
        throw invalid;
    }
    TableFilter filter;
    filter.field = text::AllTrim(expression.substr(0, equals));
    std::transform(filter.field.begin(), filter.field.end(), filter.field.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Only spaces are skipped here, not tabs. Example: "Curso =  'A''B'" gives field CURSO and
    // value A'B.
    std::size_t at = equals + 1;
    while (at < expression.size() && expression[at] == ' ') {
        ++at;
    }
    if (filter.field.empty() || at >= expression.size() || expression[at] != '\'') {
        throw invalid;
    }
    ++at;
    for (;;) {
        if (at >= expression.size()) {
            throw invalid;  // the quote is never closed
        }
        // A doubled quote stands for one quote in the value; a single quote ends the value.
        if (expression[at] == '\'') {
            if (at + 1 < expression.size() && expression[at + 1] == '\'') {
                filter.value += '\'';
                at += 2;
                continue;
            }
            ++at;
            break;
        }
        filter.value += expression[at++];
    }
    // Only blanks may remain after the closing quote, so a second condition or stray text is
    // rejected.
    if (!text::AllTrim(expression.substr(at)).empty()) {
        throw invalid;
    }
    return filter;
}

std::string filterExpression(const std::string& field, const std::string& value) {
    std::string quoted;
    for (char c : value) {
        quoted += c;
        if (c == '\'') {
            quoted += '\'';
        }
    }
    // The field is written as given, not upper-cased; parseFilter upper-cases it on reading.
    return field + "= '" + quoted + "'";
}

}  // namespace quimbo::access
