#pragma once

// Characters that cannot be shown in a message or a page: controls, format characters (a
// right-to-left override, a zero-width space, a soft hyphen) and the line and paragraph
// separators. Written raw, one of them can hide a name or turn the rest of a line around, so
// wherever a file's text reaches a reader each is named by its code instead: U+202E.

#include <string>
#include <string_view>

namespace quimbo::text {

// True for a code point that is a control (other than the tab and the line breaks), a format
// character or a line or paragraph separator.
bool isInvisible(char32_t cp);

// `utf8` with every invisible character written as its code, "[U+202E]"; tabs and line breaks stay,
// and so do bytes that are not UTF-8. Text without them comes back unchanged.
std::string withInvisibleNamed(std::string_view utf8);

}  // namespace quimbo::text
