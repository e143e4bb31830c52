#include "platform/gui/font_configuration.hpp"

#include <fontconfig/fontconfig.h>

namespace quimbo::platform {

// FcInit is safe to call from any thread, and the window toolkit's own call finds it done.
FontConfigurationReading::FontConfigurationReading() : reader_([] { FcInit(); }) {}

}  // namespace quimbo::platform
