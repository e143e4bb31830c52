#include "platform/gui/host_dpi.hpp"

namespace quimbo::platform {

void adoptHostDpiAwareness(std::uint32_t) {
    // X11 windows have no DPI awareness of their own: the host's scaling is the screen's.
}

}  // namespace quimbo::platform
