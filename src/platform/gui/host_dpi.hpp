#pragma once

// The scaling of the window embedded in Tempario's: it must draw as Tempario's own window does,
// or the system scales it a second time (or clips it) inside Tempario's.

#include <cstdint>

namespace quimbo::platform {

// Before the application object exists: when `handle` is a window of another program, makes the
// window toolkit take that window's DPI awareness instead of its own per-monitor one. Does
// nothing where the system has no such notion, or for a handle that names no window.
void adoptHostDpiAwareness(std::uint32_t handle);

}  // namespace quimbo::platform
