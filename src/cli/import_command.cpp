/*
 * Runs the Tempario to Séneca conversion. The seam gets course and frame dialogs that hold no
 * answers, and the timetable export runs through it. On success the output shows the HORARIOS file
 * beside the Séneca file, plus the review page and findings when the run reports them, and other
 * messages go to the error output. Any other outcome prints all messages and returns 1.
 */
#include "cli/command_runs.hpp"

#include <filesystem>

#include "app/process_state.hpp"
#include "app/timetable_run.hpp"
#include "cli/batch_seam.hpp"
#include "cli/command_support.hpp"
#include "cli/commands.hpp"
#include "platform/paths.hpp"

namespace quimbo::cli {

namespace fs = std::filesystem;

int runImport(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const std::string file = absoluteUtf8(line.file);
    // This conversion answers no course or frame question, so the dialogs get no answers and the
    // course check flag is false.
    BatchCourseDialog unusedCourses({}, false);
    BatchFrameDialog unusedFrames;
    BatchSeam seam(file, unusedCourses, unusedFrames);
    app::ProcessState state;
    const app::RunOutcome outcome = app::runTimetableExport(state, seam, environmentFor(line));
    if (outcome == app::RunOutcome::Finished) {
        // The HORARIOS path is derived from the chosen Séneca file by horariosPathFor, not read
        // back from the run.
        const fs::path seneca = platform::pathFromUtf8(file);
        out << app::kProcesoFinalizado << "\n"
            << "Archivo HORARIOS para Séneca: "
            << platform::pathToUtf8(app::horariosPathFor(seneca)) << "\n";
        // The run says whether it wrote the page and what the review found.
        if (const auto& finished = seam.finished()) {
            // reviewPage is empty when the page could not be written; the run's messages printed
            // below then say why.
            if (finished->reviewPage) {
                out << "Página de revisión: " << platform::pathToUtf8(*finished->reviewPage)
                    << "\n";
            }
            if (!finished->reviewFindings.empty()) {
                out << finished->reviewFindings << "\n";
            }
        }
        for (const std::string& message : seam.messages()) {
            if (message != app::kProcesoFinalizado) {
                err << message << "\n";  // what the run could not do besides, such as the page
            }
        }
        return kExitOk;
    }
    for (const std::string& message : seam.messages()) {
        err << message << "\n";
    }
    return kExitRunError;
}

}  // namespace quimbo::cli
