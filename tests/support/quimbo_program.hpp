#pragma once

// The batch tool as the tests run it, a program of its own, and the sample school it works on.
#include <filesystem>
#include <string>
#include <vector>

#include "support/python.hpp"
#include "support/temp_dir.hpp"

namespace quimbo::test {

// A copy of the sample school in a folder of the test program's own: an export writes its review
// page beside the Séneca file, and never into the source tree.
inline const TempDir kSampleFolder;
inline const std::string kSampleSchool = [] {
    const std::filesystem::path copy = kSampleFolder / "ies_alminar.xml";
    std::filesystem::copy_file(std::string(QUIMBO_SOURCE_DIR) + "/examples/ies_alminar.xml", copy);
    return copy.string();
}();
inline const std::string kSampleLevels = std::string(QUIMBO_SOURCE_DIR) + "/examples/niveles.csv";

// Runs the built quimbo with `args` and waits for it.
inline ProcessResult quimbo(std::vector<std::string> args) {
    args.insert(args.begin(), std::string(QUIMBO_BIN_DIR) + "/quimbo");
    return runProgram(args);
}

}  // namespace quimbo::test
