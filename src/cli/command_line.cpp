/*
 * Turns the tool's arguments into a CommandLine. The first argument must name a command. Each
 * later argument is an option from the option table, a step-back number for a command that takes
 * no file, or the one file. Options apply themselves to the line and may be given once each. After
 * the loop, the options are checked against the command, and pairs that exclude each other are
 * refused.
 */
#include "cli/command_line.hpp"

#include <set>

#include "cli/command_table.hpp"
#include "cli/commands.hpp"
#include "text/numbers.hpp"

namespace quimbo::cli {

namespace {

// "exportar, importar, … y marcos"
std::string commandList() {
    const std::vector<CommandSpec>& commands = commandTable();
    // Example: commands a, b and c give "a, b y c"; a single command gives just its name.
    std::string list;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        list += (i == 0 ? "" : (i + 1 == commands.size() ? " y " : ", ")) + commands[i].name;
    }
    return list;
}

std::string valueOf(const std::vector<std::string>& args, std::size_t& i) {
    // i points at the option; it is advanced onto the value so that the caller's loop skips it.
    if (i + 1 >= args.size()) {
        throw UsageError("Falta el valor de la opción " + args[i] + ".");
    }
    return args[++i];
}

bool allDigits(const std::string& arg) {
    return !arg.empty() && text::onlyDigits(arg);
}

// "2": the number of a step back, from 1, as `restaurar` takes it.
bool isStepBackNumber(const std::string& arg) {
    // Example: "2" and "9999" pass, while "0", "02" and "10000" do not.
    return allDigits(arg) && arg.size() <= 4 && arg[0] != '0';
}

// Every option given is one that the command takes, in the order of the option table.
void requireOptionsOfTheCommand(const CommandSpec& command, const std::set<std::string>& given) {
    // Walking the option table rather than the given set makes the option reported follow the
    // table's order.
    for (const OptionSpec& option : optionTable()) {
        if (given.contains(option.name) && !command.takes(option.name)) {
            throw UsageError("La opción " + option.name + " no sirve para «" + command.name + "».");
        }
    }
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    const CommandSpec* command = args.empty() ? nullptr : commandNamed(args[0]);
    if (!command) {
        throw UsageError("Orden desconocida: «" + (args.empty() ? std::string() : args[0]) +
                         "». Las órdenes son " + commandList() + ".");
    }
    CommandLine line;
    line.command = command->name;
    std::set<std::string> given;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (const OptionSpec* option = optionNamed(arg)) {
            if (!given.insert(arg).second) {
                throw UsageError("La opción " + arg +
                                 " está repetida: dé cada opción una sola vez.");
            }
            // An option without a value gets an empty string.
            option->apply(line, option->takesValue ? valueOf(args, i) : std::string());
        } else if (arg.starts_with("--")) {
            throw UsageError("Opción desconocida: " + arg + ".");
        } else if (command->withoutFile && !line.number && isStepBackNumber(arg)) {
            // stoul cannot overflow here, since the number has at most four digits.
            line.number = std::stoul(arg);
        } else if (command->withoutFile && !line.number && allDigits(arg)) {
            throw UsageError("«" + arg +
                             "» no es el número de ninguna de las tablas guardadas: se numeran "
                             "desde 1, las más recientes. «quimbo restaurar --lista» muestra los "
                             "números.");
        } else if (command->withoutFile) {
            throw UsageError(command->withoutFile);
        } else if (line.file.empty()) {
            line.file = arg;
        } else {
            throw UsageError("Sobra el argumento «" + arg + "»: solo se trata un archivo.");
        }
    }
    if (line.file.empty() && !command->withoutFile) {
        throw UsageError("Falta el archivo XML de Séneca.");
    }
    requireOptionsOfTheCommand(*command, given);
    // These pairs are checked only after every option has been applied and allowed for the
    // command.
    if (line.niveles && line.withoutCheckingCourses) {
        throw UsageError("Use --niveles o --sin-comprobar-cursos, no las dos.");
    }
    if (line.list && line.number) {
        throw UsageError(
            "Use --lista o un número, no los dos: «quimbo restaurar --lista» muestra "
            "los números.");
    }
    if (line.keepWork && line.startAnew) {
        throw UsageError("Use --conservar o --desde-cero, no las dos.");
    }
    return line;
}

}  // namespace quimbo::cli
