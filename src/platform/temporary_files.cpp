#include "platform/temporary_files.hpp"

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <system_error>

#include "platform/own_entries.hpp"
#include "platform/paths.hpp"

namespace quimbo::platform {

namespace fs = std::filesystem;

namespace {

const std::string kSuffix = ".tmp";

// ".<name>." followed by digits and ".tmp"
bool isTemporaryOf(const std::string& candidate, const std::string& name) {
    const std::string prefix = "." + name + ".";
    if (candidate.size() <= prefix.size() + kSuffix.size() || !candidate.starts_with(prefix) ||
        !candidate.ends_with(kSuffix)) {
        return false;
    }
    const auto digits = std::string_view(candidate).substr(
        prefix.size(), candidate.size() - prefix.size() - kSuffix.size());
    return std::all_of(digits.begin(), digits.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

fs::path temporaryBeside(const fs::path& target) {
    std::random_device device;
    const auto tag = std::to_string(device());
    return target.parent_path() /
           pathFromUtf8("." + pathToUtf8(target.filename()) + "." + tag + kSuffix);
}

void removeLeftoverTemporaries(const fs::path& target) {
    const std::string name = pathToUtf8(target.filename());
    std::error_code error;
    for (fs::directory_iterator it(target.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        if (isTemporaryOf(pathToUtf8(it->path().filename()), name)) {
            removeOwnTree(it->path());
        }
    }
}

}  // namespace quimbo::platform
