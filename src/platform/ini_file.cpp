#include "platform/ini_file.hpp"

#include <system_error>

#include "common/error.hpp"
#include "platform/atomic_file.hpp"
#include "platform/file_in_place.hpp"
#include "platform/paths.hpp"
#include "text/ini_text.hpp"

namespace quimbo::platform {

void writeIniValue(const std::filesystem::path& file, const std::string& section,
                   const std::string& key, const std::string& value) {
    const Error failure("Unable to write to " + pathToUtf8(file));
    std::error_code error;
    std::string content;
    if (std::filesystem::exists(file, error)) {
        try {
            content = readWholeFile(file);
        } catch (const Error&) {
            throw failure;
        }
    }
    const std::string edited = text::withIniValueInFile(content, section, key, value);
    try {
        writeFileAtomically(file, edited);
    } catch (const Error&) {
        // A folder where users may write this one file but not create another beside it.
        if (!std::filesystem::exists(file, error)) {
            throw failure;
        }
        try {
            rewriteInPlace(file, edited);
        } catch (const Error&) {
            throw failure;
        }
    }
}

}  // namespace quimbo::platform
