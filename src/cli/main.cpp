// quimbo: the conversions of TransQuimboSeneca without a window.
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_table.hpp"
#include "cli/commands.hpp"
#include "cli/visible_output.hpp"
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
    // What is printed may quote a file's names: what cannot be shown is named, never written raw.
    quimbo::cli::VisibleOutput outBuffer(std::cout);
    quimbo::cli::VisibleOutput errBuffer(std::cerr);
    std::ostream out(&outBuffer);
    std::ostream err(&errBuffer);
    err.setf(std::ios::unitbuf);
    try {
        return quimbo::cli::runCommand(args, out, err);
    } catch (const quimbo::cli::UsageError& error) {
        err << error.what() << "\nUse «quimbo --help» para ver las opciones.\n";
        return quimbo::cli::kExitUsage;
    } catch (const std::exception& error) {
        err << quimbo::userMessage(error) << "\n";
        return quimbo::cli::kExitRunError;
    }
}
