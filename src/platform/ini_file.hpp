#pragma once

// A key of a Windows profile (ini) file written to disk, as the result goes to Tempario.ini; the
// edit of the file's text is text/ini_text's.

#include <filesystem>
#include <string>

namespace quimbo::platform {

// Sets `key` of `section` in a Windows profile (ini) file to `value`, creating the file, the
// section or the key when missing. Every other line of the file stays byte for byte; section
// and key names are matched without regard to case, as WritePrivateProfileString does. The file
// is replaced atomically; where its folder refuses a new file beside it, it is rewritten in place.
// Throws quimbo::Error "Unable to write to <path>" when it cannot be written either way.
void writeIniValue(const std::filesystem::path& file, const std::string& section,
                   const std::string& key, const std::string& value);

}  // namespace quimbo::platform
