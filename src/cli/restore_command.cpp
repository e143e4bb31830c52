#include "cli/command_runs.hpp"

#include <filesystem>

#include "app/step_back_run.hpp"
#include "cli/command_support.hpp"
#include "cli/commands.hpp"
#include "platform/paths.hpp"

namespace quimbo::cli {

namespace fs = std::filesystem;

namespace {

int listStepBacks(const fs::path& qtemp, std::ostream& out, std::ostream& err) {
    const std::vector<std::string> lines = app::stepBackList(qtemp);
    if (lines.empty()) {
        err << "No hay tablas guardadas en " << platform::pathToUtf8(qtemp)
            << ": todavía no se ha hecho ninguna exportación que sustituyera tablas de trabajo.\n";
    }
    for (const std::string& line : lines) {
        out << line << "\n";
    }
    return kExitOk;
}

}  // namespace

int runRestore(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const fs::path qtemp = environmentFor(line).qtemp;
    if (line.list) {
        return listStepBacks(qtemp, out, err);
    }
    const std::size_t number = line.number.value_or(1);
    const auto restored = app::restoreStepBackNumber(
        qtemp, number, [&](const std::string& warning) { err << warning << "\n"; });
    if (!restored && number > 1) {
        err << "No hay tablas guardadas con el número " << number << " en "
            << platform::pathToUtf8(qtemp)
            << ": «quimbo restaurar --lista» muestra las que hay. No se ha modificado nada.\n";
        return kExitUsage;
    }
    if (!restored) {
        err << "No hay nada que restaurar en " << platform::pathToUtf8(qtemp)
            << ": todavía no se ha hecho ninguna exportación que sustituyera tablas de trabajo. "
               "No se ha modificado nada.\n";
        return kExitOk;
    }
    out << app::restoredText(qtemp, *restored)
        << "\nLas que había se guardan a su vez: «quimbo restaurar» otra vez las vuelve a poner.\n";
    return kExitOk;
}

}  // namespace quimbo::cli
