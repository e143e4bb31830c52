#include "cli/command_line.hpp"

#include <algorithm>
#include <set>

#include "cli/commands.hpp"

namespace quimbo::cli {

namespace {

// In the order that the help gives them.
const std::vector<std::string> kCommands = {"exportar",  "importar", "revisar",
                                            "restaurar", "cursos",   "marcos"};

const std::set<std::string> kOptions = {
    "--qtemp", "--niveles", "--marcos", "--niveles-propuestos", "--sin-comprobar-cursos",
    "--ensayo"};

bool isCommand(const std::string& word) {
    return std::find(kCommands.begin(), kCommands.end(), word) != kCommands.end();
}

// "exportar, importar, … y marcos"
std::string commandList() {
    std::string list;
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        list += (i == 0 ? "" : (i + 1 == kCommands.size() ? " y " : ", ")) + kCommands[i];
    }
    return list;
}

std::string valueOf(const std::vector<std::string>& args, std::size_t& i) {
    if (i + 1 >= args.size()) {
        throw UsageError("Falta el valor de la opción " + args[i] + ".");
    }
    return args[++i];
}

void requireOnlyFor(const CommandLine& line, bool present, const char* option,
                    const std::set<std::string>& allowed) {
    if (present && !allowed.contains(line.command)) {
        throw UsageError(std::string("La opción ") + option + " no sirve para «" + line.command +
                         "».");
    }
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    if (args.empty() || !isCommand(args[0])) {
        throw UsageError("Orden desconocida: «" + (args.empty() ? std::string() : args[0]) +
                         "». Las órdenes son " + commandList() + ".");
    }
    line.command = args[0];
    std::set<std::string> given;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (kOptions.contains(arg) && !given.insert(arg).second) {
            throw UsageError("La opción " + arg + " está repetida: dé cada opción una sola vez.");
        }
        if (arg == "--qtemp") {
            line.qtemp = valueOf(args, i);
        } else if (arg == "--niveles") {
            line.niveles = valueOf(args, i);
        } else if (arg == "--marcos") {
            line.frames = valueOf(args, i);
        } else if (arg == "--niveles-propuestos") {
            line.proposedLevels = true;
        } else if (arg == "--sin-comprobar-cursos") {
            line.withoutCheckingCourses = true;
        } else if (arg == "--ensayo") {
            line.rehearsal = true;
        } else if (arg.starts_with("--")) {
            throw UsageError("Opción desconocida: " + arg + ".");
        } else if (line.command == "restaurar") {
            throw UsageError(
                "«restaurar» no lleva archivo: repone las tablas de la carpeta de "
                "intercambio (--qtemp DIR).");
        } else if (line.file.empty()) {
            line.file = arg;
        } else {
            throw UsageError("Sobra el argumento «" + arg + "»: solo se trata un archivo.");
        }
    }
    if (line.file.empty() && line.command != "restaurar") {
        throw UsageError("Falta el archivo XML de Séneca.");
    }
    requireOnlyFor(line, line.qtemp.has_value(), "--qtemp",
                   {"exportar", "importar", "revisar", "restaurar", "cursos"});
    requireOnlyFor(line, line.niveles.has_value(), "--niveles", {"exportar"});
    requireOnlyFor(line, line.proposedLevels, "--niveles-propuestos", {"exportar"});
    requireOnlyFor(line, line.frames.has_value(), "--marcos", {"exportar"});
    requireOnlyFor(line, line.withoutCheckingCourses, "--sin-comprobar-cursos", {"exportar"});
    requireOnlyFor(line, line.rehearsal, "--ensayo", {"exportar"});
    if (line.niveles && line.withoutCheckingCourses) {
        throw UsageError("Use --niveles o --sin-comprobar-cursos, no las dos.");
    }
    return line;
}

}  // namespace quimbo::cli
