#include "platform/system_help.hpp"

namespace quimbo::platform {

bool systemHelpRefuses(const std::filesystem::path&) {
    return true;  // no system viewer here
}

}  // namespace quimbo::platform
