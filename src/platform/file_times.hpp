#pragma once

// When a file was last written, and the moment now, both to the second as the time of the
// system's calendar: what tells a solution saved before a replacement of the tables from one
// saved after it.

#include <ctime>
#include <filesystem>
#include <optional>

namespace quimbo::platform {

// The moment `file` was last written; nothing when it cannot be read.
std::optional<std::time_t> lastWritten(const std::filesystem::path& file);

// The moment now, to the second.
std::time_t secondNow();

}  // namespace quimbo::platform
