#include "platform/paths.hpp"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "common/error.hpp"
#include "platform/own_entries.hpp"
#include "text/clipper.hpp"

namespace quimbo::platform {

namespace fs = std::filesystem;

fs::path senecaDirectory() {
    return qtempDirectory() / "seneca";
}

std::optional<fs::path> findFileIgnoringCase(const fs::path& directory,
                                             const std::string& fileName) {
    return FolderListing(directory).find(fileName);
}

FolderListing::FolderListing(const fs::path& directory) {
    try {
        entries_ = listFolder(directory);
    } catch (const Error&) {
        // a folder that cannot be read holds no file to be found
    }
}

std::optional<fs::path> FolderListing::find(const std::string& fileName) const {
    // The entry as it is spelt on disk: a file system that ignores case would say that the
    // requested spelling exists too, and the caller would then name the file wrongly.
    const std::string wanted = text::upperAToZ(fileName);
    std::optional<fs::path> found;
    for (const fs::path& entry : entries_) {
        const std::string name = pathToUtf8(entry.filename());
        if (name == fileName) {
            return entry;
        }
        if (!found && text::upperAToZ(name) == wanted) {
            found = entry;
        }
    }
    return found;
}

fs::path pathFromUtf8(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string pathToUtf8(const fs::path& path) {
    // A path the user reads has the system's own separators throughout: a folder chosen in a
    // dialog may come with "/" on Windows, and the names joined to it with "\\".
    const std::u8string text = fs::path(path).make_preferred().u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace quimbo::platform
