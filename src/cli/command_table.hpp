#pragma once

// The batch tool's commands in one table: each command's name, the options it takes, its lines of
// the help and the function that runs it; and the options, each with what it sets. A new option
// or command is added here and in the file of the command that uses it.

#include <ostream>
#include <string>
#include <vector>

#include "cli/command_line.hpp"

namespace quimbo::cli {

struct OptionSpec {
    std::string name;
    // Sets the option on the command line; `value` is empty for an option without one.
    void (*apply)(CommandLine& line, const std::string& value);
    bool takesValue = true;
};

struct CommandSpec {
    std::string name;
    // For a command that takes no file: why, said when one is given. Nothing for the others.
    const char* withoutFile;
    std::vector<std::string> options;
    const char* help;  // its lines of `quimbo --help`
    int (*run)(const CommandLine& line, std::ostream& out, std::ostream& err);

    bool takes(const std::string& option) const;
};

const std::vector<OptionSpec>& optionTable();
const std::vector<CommandSpec>& commandTable();
// Nothing for a name the tool does not know.
const OptionSpec* optionNamed(const std::string& name);
const CommandSpec* commandNamed(const std::string& name);

// The whole text of `quimbo --help`.
std::string helpText();

}  // namespace quimbo::cli
