#pragma once

// Rewriting an existing file where it stands, for a file that its folder does not let us
// replace (schools often let users write Tempario.ini but not create files beside it).

#include <filesystem>
#include <string>

namespace quimbo::platform {

// Writes `bytes` over the content of the existing `file`, cuts it to their length and flushes
// it to disk. Unlike an atomic replace, a failure half-way may leave the file damaged: used only
// where the replace is refused. Throws quimbo::Error naming the file.
void rewriteInPlace(const std::filesystem::path& file, const std::string& bytes);

}  // namespace quimbo::platform
