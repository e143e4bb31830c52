#pragma once

// "This call fails with this message": errorOf gives the text of the error a call raises, and
// mentions checks a part of it, failing as well when the call raised nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/error.hpp"

namespace quimbo::test {

// What errorOf gives for a call that raised nothing.
inline const std::string kNoError = "(no error)";

// The text of the quimbo::Error that `action` raises, or "(no error)".
inline std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return kNoError;
}

// For EXPECT_TRUE(mentions(errorOf(...), part)): an error was raised and its text holds `part`.
// A failure shows the whole text, or says that the call went through.
inline ::testing::AssertionResult mentions(const std::string& error, const std::string& part) {
    if (error == kNoError) {
        return ::testing::AssertionFailure()
               << "the call raised no error; one mentioning \"" << part << "\" was expected";
    }
    if (error.find(part) == std::string::npos) {
        return ::testing::AssertionFailure()
               << "the error does not mention \"" << part << "\": " << error;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace quimbo::test
