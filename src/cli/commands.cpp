/*
 * Parses the arguments into a CommandLine, then dispatches to the run function of the command it
 * names in the command table.
 */
#include "cli/commands.hpp"

#include "cli/command_line.hpp"
#include "cli/command_table.hpp"

namespace quimbo::cli {

int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const CommandLine line = parseCommandLine(args);
    return commandNamed(line.command)->run(line, out, err);
}

}  // namespace quimbo::cli
