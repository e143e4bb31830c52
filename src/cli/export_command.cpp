/*
 * Runs an export or a rehearsal from the command line. The --niveles answers are read first and
 * handed to a batch course dialog. The frame dialog gets its selection from --marcos inside the
 * seam's school check, which runs once the Séneca file is read and can stop the run there. After
 * the run, the outcome chooses between the finished summary (exit 0), the list of courses missing
 * NIVEL or CURSO (exit 3) and the run's own messages (exit 1).
 */
#include "cli/command_runs.hpp"

#include <map>
#include <optional>
#include <set>

#include "app/export_run.hpp"
#include "app/process_state.hpp"
#include "cli/batch_seam.hpp"
#include "cli/command_support.hpp"
#include "cli/commands.hpp"
#include "cli/frames_option.hpp"
#include "cli/level_answers.hpp"
#include "export/time_frames.hpp"
#include "platform/paths.hpp"
#include "text/codepage.hpp"

namespace quimbo::cli {

using text::cp1252ToUtf8;

namespace {

// Compares each CLAVE of --niveles with the xOfertaMatriG text of the file's courses; one that
// matches none is only warned about and ignored, never refused.
void warnUnknownCourses(const seneca::School& school,
                        const std::map<std::string, LevelAndGrade>& answers, std::ostream& err) {
    std::set<std::string> keys;
    for (const seneca::Course& course : school.courses) {
        keys.insert(course.xOfertaMatriG.text);
    }
    for (const auto& [clave, answer] : answers) {
        if (!keys.contains(clave)) {
            err << "Aviso: la CLAVE " << cp1252ToUtf8(clave)
                << " de --niveles no es un curso del archivo; se ignora.\n";
        }
    }
}

// The frame answer, checked against the file's frames before anything is touched.
std::optional<std::string> frameSelection(const CommandLine& line, const seneca::School& school,
                                          std::ostream& err) {
    const auto frames = exporting::framesOf(school);
    if (frames.size() < 2) {
        // With exactly one frame, --marcos has nothing to choose, so it is warned about and
        // dropped; with none, nothing is said here.
        if (line.frames && !frames.empty()) {  // without any, the run says so itself
            err << "Aviso: el archivo no tiene varios Marcos Horarios; se ignora --marcos.\n";
        }
        return std::nullopt;
    }
    // An invalid answer lists the file's frames on the error output for the user to choose from,
    // then is rethrown as UsageError so it ends with exit code 2.
    try {
        return selectionForFrames(line.frames.value_or(""), frames);
    } catch (const Error& error) {
        printFrameList(school, err);
        throw UsageError(error.what());
    }
}

// What a finished export or rehearsal says on the output ("Proceso finalizado" or "Ensayo
// terminado", what changed, how many warnings, where the review page is), and each warning and
// message of the run on the error output.
void printFinishedExport(const BatchSeam& seam, const app::Environment& environment, bool rehearsal,
                         std::ostream& out, std::ostream& err) {
    // Dereferenced without a check: it is only called after a Finished or Rehearsed outcome, when
    // the seam holds the finished run.
    const app::FinishedRun& finished = *seam.finished();
    if (rehearsal) {
        out << app::kEnsayoTerminado << "\nNo se ha cambiado ninguna tabla de Tempario en "
            << platform::pathToUtf8(environment.qtemp) << "\n";
    } else {
        out << app::kProcesoFinalizado << "\nTablas de Tempario en "
            << platform::pathToUtf8(environment.qtemp) << "\n";
    }
    if (!finished.changes.empty()) {
        out << finished.changes << ".\n";
    }
    const std::size_t warnings = finished.warnings.size();
    out << "Avisos: " << warnings
        << (warnings == 0 ? "" : " (en la salida de error y en la página de revisión)") << "\n";
    if (finished.reviewPage) {
        out << "Página de revisión: " << platform::pathToUtf8(*finished.reviewPage) << "\n";
    } else {
        err << "Aviso: no se ha podido escribir la página de revisión. " << finished.reviewProblem
            << "\n";
    }
    // The finished message was already printed on the output above, so it is not repeated here as
    // a warning.
    for (const std::string& message : seam.messages()) {
        if (message != app::kProcesoFinalizado) {
            err << "Aviso: " << message << "\n";
        }
    }
    for (const exporting::ExportWarning& warning : finished.warnings) {
        err << "Aviso: " << warning.text << "\n";
    }
}

}  // namespace

int runExport(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const std::string file = absoluteUtf8(line.file);
    const app::Environment environment = environmentFor(line);
    std::map<std::string, LevelAndGrade> answers;
    if (line.niveles) {
        try {
            answers = readLevelAnswers(platform::pathFromUtf8(*line.niveles));
        } catch (const Error& error) {
            throw UsageError(error.what());
        }
    }
    // Kept as a copy because answers is moved into the course dialog next, and the school check
    // still needs them to warn about unknown CLAVEs.
    const std::map<std::string, LevelAndGrade> given = answers;
    BatchCourseDialog courses(std::move(answers), !line.withoutCheckingCourses,
                              line.proposedLevels);
    BatchFrameDialog frames;
    BatchSeam seam(file, courses, frames);
    std::optional<UsageError> refused;
    // Returning false stops the run. The UsageError is stored instead of thrown, so it does not
    // pass through the app layer's run.
    seam.schoolCheck = [&](const seneca::School& school) {
        warnUnknownCourses(school, given, err);
        try {
            frames.select(frameSelection(line, school, err));
        } catch (const UsageError& error) {
            refused = error;
            return false;
        }
        return true;
    };
    app::ProcessState state;
    // Anything but --conservar starts anew, so giving neither option behaves like --desde-cero, as
    // the help says.
    const app::TemparioWork work =
        line.keepWork ? app::TemparioWork::Keep : app::TemparioWork::StartAnew;
    const app::RunOutcome outcome = line.rehearsal
                                        ? app::rehearseExport(state, seam, environment, work)
                                        : app::runExport(state, seam, environment, work);
    // A refused frame answer is rethrown only after the run has returned, and main turns it into
    // exit code 2.
    if (refused) {
        throw *refused;
    }
    if (outcome == app::RunOutcome::Finished || outcome == app::RunOutcome::Rehearsed) {
        printFinishedExport(seam, environment, line.rehearsal, out, err);
        return kExitOk;
    }
    // Only a forced exit caused by the course check lists the incomplete courses and returns 3;
    // any other outcome falls through to the run's messages and exit code 1.
    if (outcome == app::RunOutcome::ForcedExit && courses.checkFailed()) {
        err << "¡Atención! Falta algún Dato\nCursos sin NIVEL o sin CURSO (CLAVE;ESTUD):\n";
        for (const std::string& course : courses.incompleteCourses()) {
            err << "  " << course << "\n";
        }
        err << "No se ha modificado ninguna tabla de trabajo de Tempario.\n";
        return kExitCoursesIncomplete;
    }
    for (const std::string& message : seam.messages()) {
        err << message << "\n";
    }
    return kExitRunError;
}

}  // namespace quimbo::cli
