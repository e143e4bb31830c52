#include "platform/console.hpp"

namespace quimbo::platform {

std::vector<std::string> argumentsAsUtf8(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

// A terminal here takes UTF-8 as it comes, and line endings are never rewritten.
Utf8Console::Utf8Console() = default;

Utf8Console::~Utf8Console() = default;

}  // namespace quimbo::platform
