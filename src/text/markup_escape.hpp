#pragma once

// Characters written as references in XML and HTML: one table of what each place escapes.

#include <string>
#include <string_view>

namespace quimbo::text {

enum class MarkupPlace {
    XmlText,       // element content as saving an XML tree writes it: < > & and CR
    XmlAttribute,  // a quoted attribute value: also " and the blanks that normalisation eats
    Html,          // HTML text and attributes: < > & ", and invisible characters named (U+202E)
};

// `text` with the characters that `place` escapes replaced by their references; every other
// byte stays (UTF-8 passes through).
void escapeMarkup(std::string_view text, MarkupPlace place, std::string& out);
std::string escapeMarkup(std::string_view text, MarkupPlace place);

}  // namespace quimbo::text
