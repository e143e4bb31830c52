#pragma once

// The text of the error that an action raises, for tests that check a failure's message.

#include <functional>
#include <string>

#include "common/error.hpp"

namespace quimbo::test {

// The text of the quimbo::Error that `action` raises, or "(no error)".
inline std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "(no error)";
}

}  // namespace quimbo::test
