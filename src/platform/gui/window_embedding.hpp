#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

class QWidget;

namespace quimbo::platform {

// Makes `window` a child of the foreign window whose handle Tempario passed. Returns false when
// the platform cannot reach that window; the window then stays a top-level one.
bool embedInForeignWindow(QWidget& window, std::uint32_t handle);

// Calls `whenGone` once the foreign window in which `window` was embedded has been destroyed (the
// host program closed or ended), even while a modal dialog of the program is open. Only after a
// successful embedInForeignWindow; the watch lives as long as `window`.
void watchForeignWindow(QWidget& window, std::uint32_t handle, std::function<void()> whenGone);

// Opens the system's own help viewer at a help context (Windows' HTML Help); returns false
// where there is none, so that the program shows its own help window.
bool openSystemHelp(const std::filesystem::path& chmFile, std::uint32_t context, bool contents);

}  // namespace quimbo::platform
