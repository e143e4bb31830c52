#pragma once

// Conversion between UTF-8 (XML layer, terminal, GUI) and Windows-1252 (tables and core text).

#include <string>
#include <string_view>

namespace quimbo::text {

// U+0080 to U+009F become the bytes 0x80 to 0x9F (files declared ISO-8859-1 often carry
// Windows-1252 there). A character that Windows-1252 lacks becomes its closest letter, as
// Windows' best-fit conversion gives it (Ł -> L, č -> c), a combining accent is dropped, and
// only a character with nothing close, or a malformed UTF-8 sequence, becomes "?".
std::string utf8ToCp1252(std::string_view utf8);
std::string cp1252ToUtf8(std::string_view cp1252);

// True when Windows-1252 holds every character of the UTF-8 `text` as it is, so that
// utf8ToCp1252 changes nothing a reader could see (U+0080 to U+009F pass as their bytes).
bool holdsInCp1252(std::string_view utf8);
// The characters of the UTF-8 `text` that Windows-1252 cannot hold, each once, in UTF-8.
std::string charactersNotInCp1252(std::string_view utf8);

// True when `text` is well-formed UTF-8 (plain ASCII is).
bool isUtf8(std::string_view text);

// The text of a file that a person may have saved in any of the ways Windows programs save it:
// UTF-16 with its byte-order mark (Notepad's "Unicode", PowerShell 5's redirection; little or big
// endian), UTF-8 with or without a byte-order mark, or else Windows-1252 (ANSI) as it is.
std::string textFileToCp1252(std::string_view bytes);

}  // namespace quimbo::text
