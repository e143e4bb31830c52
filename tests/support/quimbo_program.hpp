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

// The two sample schools of examples/: one in the shape of Séneca's own export, and the older one,
// written in a shape of our own, as the second case. Each with the answers for its courses.
struct SampleSchool {
    const char* name;        // in tests' names
    const char* file;        // the Séneca file in examples/
    const char* levels;      // its answers for the courses in examples/
    const char* bothFrames;  // --marcos for its two time frames
    const char* firstFrame;  // --marcos for its first frame alone
    std::string source() const { return std::string(QUIMBO_SOURCE_DIR) + "/examples/" + file; }
    std::string levelsFile() const {
        return std::string(QUIMBO_SOURCE_DIR) + "/examples/" + levels;
    }
};
inline const SampleSchool kSampleSchools[] = {
    {"LasNorias", "ies_las_norias.xml", "niveles_las_norias.csv", "105221,105222", "105221"},
    {"Alminar", "ies_alminar.xml", "niveles.csv", "M,T", "M"},
};

// Runs the built quimbo with `args` and waits for it.
inline ProcessResult quimbo(std::vector<std::string> args) {
    args.insert(args.begin(), std::string(QUIMBO_BIN_DIR) + "/quimbo");
    return runProgram(args);
}

}  // namespace quimbo::test
