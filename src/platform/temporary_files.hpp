#pragma once

// The hidden temporary files through which files are written beside their targets, and their
// removal after a write that was killed half-way.

#include <filesystem>

namespace quimbo::platform {

// The temporary file through which `target` is written: hidden beside it, named after it
// (".<name>.<number>.tmp"), so that it is on the same volume and recognisably ours. Its name
// fits the system's limit on a name whenever the target's does: a long name is cut short in it
// and followed by a digest of the whole name (".<start of name>~<digest>.<number>.tmp").
std::filesystem::path temporaryBeside(const std::filesystem::path& target);

// Removes what a write of `target` that was killed half-way left beside it: the temporary files
// named after it. Nothing else is touched; a file that cannot be removed is left.
void removeLeftoverTemporaries(const std::filesystem::path& target);

}  // namespace quimbo::platform
