#pragma once

// The batch tool as the tests run it, a program of its own, and the sample school it works on.
#include <string>
#include <vector>

#include "support/python.hpp"

namespace quimbo::test {

inline const std::string kSampleSchool =
    std::string(QUIMBO_SOURCE_DIR) + "/examples/ies_alminar.xml";
inline const std::string kSampleLevels = std::string(QUIMBO_SOURCE_DIR) + "/examples/niveles.csv";

// Runs the built quimbo with `args` and waits for it.
inline ProcessResult quimbo(std::vector<std::string> args) {
    args.insert(args.begin(), std::string(QUIMBO_BIN_DIR) + "/quimbo");
    return runProgram(args);
}

}  // namespace quimbo::test
