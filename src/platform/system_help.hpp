#pragma once

// Whether the system's own help viewer would show a help file: Windows' HTML Help shows only
// "navigation cancelled" for a file on a network share or one marked as downloaded.

#include <filesystem>

namespace quimbo::platform {

// True where the system's viewer would not show the pages of `chmFile` (and where there is no
// such viewer at all): the program's own help window is used instead.
bool systemHelpRefuses(const std::filesystem::path& chmFile);

}  // namespace quimbo::platform
