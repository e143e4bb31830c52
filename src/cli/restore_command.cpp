#include "cli/command_runs.hpp"

#include <filesystem>

#include "app/step_back_run.hpp"
#include "cli/command_support.hpp"
#include "cli/commands.hpp"
#include "platform/paths.hpp"

namespace quimbo::cli {

namespace fs = std::filesystem;

int runRestore(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const fs::path qtemp = environmentFor(line).qtemp;
    const auto restored =
        app::restoreStepBack(qtemp, [&](const std::string& warning) { err << warning << "\n"; });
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
