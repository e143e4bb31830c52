#pragma once

// UTF-8 encoding, and the UTF-16 that Windows writes in its files (Tempario.ini, answer files).

#include <string>
#include <string_view>

namespace quimbo::text {

// Appends the UTF-8 bytes of a code point (a surrogate is encoded as it stands, so that a text
// decoded from UTF-16 with a lone one in it comes back unchanged).
void appendUtf8(std::string& out, char32_t cp);

// UTF-16 bytes (without their byte-order mark) as UTF-8. A lone surrogate is kept as its own
// three bytes, so that utf16LeFromUtf8 gives every code unit back as it was; an odd last byte
// is dropped.
std::string utf8FromUtf16Le(std::string_view bytes);
std::string utf8FromUtf16Be(std::string_view bytes);

// UTF-8 as UTF-16LE bytes, without a byte-order mark.
std::string utf16LeFromUtf8(std::string_view text);

}  // namespace quimbo::text
