#pragma once

// Programs that the tests run: any program, and Debian's python3 with the independent dBase
// reader, whose tests are skipped where it cannot run.

#include <string>
#include <vector>

namespace quimbo::test {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a program with arguments (no shell), optionally feeding `input`, and collects its output.
ProcessResult runProgram(const std::vector<std::string>& argv, const std::string& input = "");

// Runs a script of tests/scripts with Debian's python3 (where python3-dbfread and python3-dbf
// live), with the given arguments.
ProcessResult runPythonScript(const std::string& script, const std::vector<std::string>& args);

}  // namespace quimbo::test

namespace quimbo::test {

// True where the independent table reader (Debian's python3 with dbfread and dbf) runs beside
// the tests: not under Wine, which starts a Unix program without waiting for it, nor where
// configure found no such python3 (tests/CMakeLists.txt says so).
inline bool independentReaderAvailable() {
    return std::string(QUIMBO_TEST_PYTHON).size() > 0;
}

}  // namespace quimbo::test

// The tests that read tables with the independent reader are skipped where it cannot run.
#define QUIMBO_NEEDS_INDEPENDENT_READER()                                                  \
    if (!::quimbo::test::independentReaderAvailable()) {                                   \
        GTEST_SKIP()                                                                       \
            << "sin lector independiente de tablas (python3 de Debian con dbfread y dbf)"; \
    }
