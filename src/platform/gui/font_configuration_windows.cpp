#include "platform/gui/font_configuration.hpp"

namespace quimbo::platform {

// Windows keeps its fonts' list itself: there is no configuration to read beforehand.
FontConfigurationReading::FontConfigurationReading() = default;

}  // namespace quimbo::platform
