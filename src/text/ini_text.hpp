#pragma once

// The one edit that the program makes to a Windows profile (ini) file's text: a key of a section
// set to a value, every other byte kept. Writing the file is platform/ini_file's.

#include <string>

namespace quimbo::text {

// The edit on a whole file's content as Windows' profile functions read it: UTF-16LE when it
// starts with that byte-order mark (kept), the ANSI code page otherwise.
std::string withIniValueInFile(const std::string& content, const std::string& section,
                               const std::string& key, const std::string& value);

// The same edit on the lines of an 8-bit text; used by withIniValueInFile and its tests.
std::string withIniValue(const std::string& content, const std::string& section,
                         const std::string& key, const std::string& value);

}  // namespace quimbo::text
