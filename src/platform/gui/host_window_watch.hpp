#pragma once

// Watching the window of the program that the main window is embedded in (Tempario's), so that
// the process never outlives it.

#include <cstdint>
#include <functional>

class QWidget;

namespace quimbo::platform {

// Calls `whenGone` once the foreign window in which `window` was embedded has been destroyed (the
// host program closed or ended), even while a modal dialog of the program is open. Only after a
// successful embedInForeignWindow; the watch lives as long as `window`.
void watchForeignWindow(QWidget& window, std::uint32_t handle, std::function<void()> whenGone);

}  // namespace quimbo::platform
