#pragma once

// The main window made a child of Tempario's (host mode), and the system's own help viewer owned
// by it: where the GUI meets the operating system's windows.

#include <cstdint>
#include <filesystem>

class QWidget;

namespace quimbo::platform {

// Makes `window` a child of the foreign window whose handle Tempario passed. Returns false when
// Qt's platform plugin cannot reach that window (offscreen and minimal never can; on Windows, a
// handle that names no window); the window then stays a top-level one.
bool embedInForeignWindow(QWidget& window, std::uint32_t handle);

// Opens the system's own help viewer at a help context (Windows' HTML Help), owned by the window
// of `owner` (Tempario's, when embedded) so that it never opens behind it. Returns false where
// there is none, or where it would refuse to show the file (a help file on a network share or
// marked as downloaded shows only "navigation cancelled"), so that the program shows its own
// help window.
bool openSystemHelp(const std::filesystem::path& chmFile, std::uint32_t context, bool contents,
                    const QWidget* owner);

}  // namespace quimbo::platform
