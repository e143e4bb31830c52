#pragma once

// The batch tool's command line read into one subcommand and its options.

#include <optional>
#include <string>
#include <vector>

namespace quimbo::cli {

// The options of one subcommand.
struct CommandLine {
    std::string command;
    std::string file;
    std::optional<std::string> qtemp;
    std::optional<std::string> niveles;
    bool proposedLevels = false;
    bool withoutCheckingCourses = false;
    std::optional<std::string> frames;
    bool rehearsal = false;  // --ensayo: build and review, replace nothing
    bool keepWork = false;   // --conservar: keep what was done in Tempario
    // --desde-cero: rebuild from Séneca alone, as is done without either
    bool startAnew = false;
    bool list = false;                  // --lista: list the step backs
    std::optional<std::size_t> number;  // restaurar N: the step back's number, 1 the most recent
};

// Throws UsageError on an unknown subcommand or option, a missing value or file, or options
// that the subcommand does not take.
CommandLine parseCommandLine(const std::vector<std::string>& args);

}  // namespace quimbo::cli
