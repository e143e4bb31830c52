// quimbo: the conversions of TransQuimboSeneca without a window.
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_table.hpp"
#include "cli/commands.hpp"
#include "common/error.hpp"
#include "platform/console.hpp"
#include "platform/memory_reuse.hpp"

int main(int argc, char** argv) {
    quimbo::platform::keepLargeBlocksForReuse();
    const quimbo::platform::Utf8Console console;  // as it was again when main returns
    const std::vector<std::string> args = quimbo::platform::argumentsAsUtf8(argc, argv);
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "ayuda") {
        std::cout << quimbo::cli::helpText();
        return args.empty() ? quimbo::cli::kExitUsage : quimbo::cli::kExitOk;
    }
    try {
        return quimbo::cli::runCommand(args, std::cout, std::cerr);
    } catch (const quimbo::cli::UsageError& error) {
        std::cerr << error.what() << "\nUse «quimbo --help» para ver las opciones.\n";
        return quimbo::cli::kExitUsage;
    } catch (const std::exception& error) {
        std::cerr << quimbo::userMessage(error) << "\n";
        return quimbo::cli::kExitRunError;
    }
}
