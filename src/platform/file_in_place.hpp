#pragma once

// Rewriting an existing file where it stands, for a file that its folder does not let us
// replace (schools often let users write Tempario.ini but not create files beside it), or one
// rewritten often whose blocks are better kept than freed and taken anew.

#include <filesystem>
#include <string>

namespace quimbo::platform {

// Whether a rewrite waits for the disk to take it, or leaves it to the system to write back: for
// a file whose damage by a power cut is told when it is read.
enum class InPlaceSync { Flushed, WrittenBack };

// Writes `bytes` over the content of the existing `file`, cuts it to their length and flushes
// it to disk. Unlike an atomic replace, a failure half-way may leave the file damaged: used only
// where the replace is refused, or for a file that is checked when read. Throws quimbo::Error
// naming the file.
void rewriteInPlace(const std::filesystem::path& file, const std::string& bytes,
                    InPlaceSync sync = InPlaceSync::Flushed);

}  // namespace quimbo::platform
