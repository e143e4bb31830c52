#pragma once

// Why a file could not be written, in the words the user reads: a full disk, a disk that takes no
// more files, a name longer than the system allows, a read-only volume, or the folder itself.

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

namespace quimbo::platform {

// The system's limit on one name in a folder: 255 bytes on Linux, 255 UTF-16 units on Windows.
inline constexpr std::size_t kFileNameLimit = 255;

// A name's (or a whole path's) length in the units of the system's limits.
std::size_t lengthOnThisSystem(const std::filesystem::path& path);

// The units in which the system counts a name that has letters of more than one unit, with why
// (on Linux, bytes: a letter with an accent takes two).
std::string lengthUnitsText();

// The longest whole path the system takes (PATH_MAX less its ending zero on Linux).
std::size_t pathLengthLimit();

// Whether the system's calls take `path` as it is spelt: its whole length within the limit.
bool withinPathLimit(const std::filesystem::path& path);

// What the failed call was doing: a full disk met while creating a file may be a disk that has
// run out of entries for files rather than of space (Linux says ENOSPC for both).
enum class WriteStage { Creating, Writing };

// The text of the quimbo::Error for `target`, which could not be written because of `error`: an
// errno value (generic category) or the system's own code (system category). Any error that is not
// a full disk, a name too long or a read-only volume gets the text of a missing folder or a
// permission refused, as does an empty `error`.
std::string cannotWriteText(const std::filesystem::path& target, std::error_code error,
                            WriteStage stage);

// The system's own code of a failure as the errno value that says the same, 0 for any other
// (on Windows its ERROR_ codes; elsewhere the code is errno already).
int errnoOfSystemCode(int code);

// The error of the last write of writeAllTo on this thread that the system refused, taken once:
// a write inside a callback that only answers false (or throws) is thus told apart.
std::error_code takeWriteError();
void noteWriteError(std::error_code error);

}  // namespace quimbo::platform
