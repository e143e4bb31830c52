#include "platform/temporary_files.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/own_entries.hpp"
#include "platform/write_problem.hpp"

namespace quimbo::platform {

namespace fs = std::filesystem;

namespace {

using Native = fs::path::string_type;

Native native(std::string_view ascii) {
    return Native(ascii.begin(), ascii.end());
}

// The number that tells temporaries of one target apart has at most 10 digits (32 bits).
constexpr std::size_t kLongestTag = 10;
// "." + stem + "." + tag + ".tmp" within the system's limit on a name.
constexpr std::size_t kLongestStem = kFileNameLimit - 1 - 1 - kLongestTag - 4;
// A stem cut short ends in "~" and eight hexadecimal digits of the whole name.
constexpr std::size_t kDigestLength = 1 + 8;

// Whether the unit at `at` continues a character begun before it (a UTF-8 continuation byte, the
// second half of a UTF-16 surrogate pair): a name is never cut there.
bool continuesCharacter(const Native& name, std::size_t at) {
    const auto unit = static_cast<std::uint32_t>(name[at]);
    if constexpr (sizeof(fs::path::value_type) == 1) {
        return (unit & 0xC0U) == 0x80U;
    } else {
        return unit >= 0xDC00U && unit <= 0xDFFFU;
    }
}

// What stands for the target's name in its temporaries: the name itself when the temporary then
// fits the system's limit on a name; else as much of its start as fits, "~" and a digest of the
// whole name (FNV-1a), so that two long names that begin alike keep temporaries of their own and
// the next write of the same target still knows its leftovers.
Native stemOf(const fs::path& target) {
    const Native name = target.filename().native();
    if (name.size() <= kLongestStem) {
        return name;
    }
    std::uint32_t digest = 2166136261U;
    for (const auto unit : name) {
        digest = (digest ^ static_cast<std::uint32_t>(unit)) * 16777619U;
    }
    std::size_t cut = kLongestStem - kDigestLength;
    while (cut > 0 && continuesCharacter(name, cut)) {
        --cut;
    }
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(digest));
    return name.substr(0, cut) + native("~") + native(hex);
}

// ".<stem>." followed by digits and ".tmp"
bool isTemporaryOf(const Native& candidate, const Native& stem) {
    const Native prefix = native(".") + stem + native(".");
    const Native suffix = native(".tmp");
    if (candidate.size() <= prefix.size() + suffix.size() || !candidate.starts_with(prefix) ||
        !candidate.ends_with(suffix)) {
        return false;
    }
    return std::all_of(candidate.begin() + static_cast<std::ptrdiff_t>(prefix.size()),
                       candidate.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                       [](auto unit) { return unit >= '0' && unit <= '9'; });
}

// The number in a temporary name. One random device serves the whole process: making one asks
// the processor what it offers, which on a virtual machine is a trip to the host every time.
unsigned nextTag() {
    static std::mutex guard;
    static std::random_device device;
    const std::lock_guard lock(guard);
    return device();
}

}  // namespace

fs::path temporaryBeside(const fs::path& target) {
    const auto tag = std::to_string(nextTag());
    return target.parent_path() /
           fs::path(native(".") + stemOf(target) + native("." + tag + ".tmp"));
}

void removeLeftoverTemporaries(const fs::path& target) {
    const Native stem = stemOf(target);
    std::error_code error;
    for (fs::directory_iterator it(target.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        if (isTemporaryOf(it->path().filename().native(), stem)) {
            removeOwnTree(it->path());
        }
    }
}

}  // namespace quimbo::platform
