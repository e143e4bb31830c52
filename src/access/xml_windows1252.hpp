#pragma once

// Windows-1252 for libxml2 from our own conversion (text/codepage's), so that documents in it
// never depend on the system's iconv.

namespace quimbo::access {

// Gives libxml2 our own Windows-1252 conversion under the names "windows-1252" and "cp1252", so
// that a document declared so is read and written alike on every system, with or without iconv,
// and the five bytes that the code page leaves undefined pass as Windows' MultiByteToWideChar
// passes them.
void registerWindows1252Encoding();

}  // namespace quimbo::access
