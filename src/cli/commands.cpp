#include "cli/commands.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>

#include "access/table.hpp"
#include "app/chosen_file.hpp"
#include "app/export_run.hpp"
#include "app/process_state.hpp"
#include "app/step_back_run.hpp"
#include "app/timetable_run.hpp"
#include "cli/batch_seam.hpp"
#include "cli/command_line.hpp"
#include "cli/frames_option.hpp"
#include "cli/level_answers.hpp"
#include "exchange/exchange_session.hpp"
#include "exchange/step_back.hpp"
#include "export/traspasa_cursos.hpp"
#include "platform/local_time.hpp"
#include "platform/paths.hpp"
#include "platform/write_problem.hpp"
#include "seneca/exchange_document.hpp"
#include "seneca/exchange_reading.hpp"
#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"
#include "text/csv.hpp"
#include "timetable/review.hpp"
#include "timetable/working_set_tables.hpp"

namespace quimbo::cli {

namespace fs = std::filesystem;
using text::cp1252ToUtf8;
using text::csvField;

namespace {

// The file as the messages name it: in full, unless the full path would pass the system's limit
// on a path, which the path as given (relative to the current folder) does not.
std::string absoluteUtf8(const std::string& file) {
    std::error_code ignored;
    const fs::path given = platform::pathFromUtf8(file);
    const fs::path absolute = fs::absolute(given, ignored).lexically_normal();
    return platform::pathToUtf8(platform::withinPathLimit(absolute) ? absolute : given);
}

app::Environment environmentFor(const CommandLine& line) {
    return {line.qtemp ? platform::pathFromUtf8(*line.qtemp) : platform::qtempDirectory(),
            platform::programDirectory()};
}

// The Séneca file read for the listing commands; an error names the file and why, as the runs
// refuse it.
std::unique_ptr<seneca::ExchangeDocument> readSenecaFile(const std::string& file,
                                                         std::string& problem) {
    if (const auto notFile = app::notAFile(file)) {
        problem = *notFile;
        return nullptr;
    }
    auto document = std::make_unique<seneca::ExchangeDocument>();
    const access::XmlLoadResult loaded =
        seneca::loadExchangeDocument(platform::pathFromUtf8(file), *document);
    if (const auto refusal = app::refusalOf(file, loaded, *document)) {
        problem = *refusal;
        return nullptr;
    }
    return document;
}

std::size_t slotsOf(const seneca::ExchangeDocument& document, const std::string& code) {
    const std::string wanted = text::Left(text::AllTrim(code), 10);
    std::size_t count = 0;
    for (const seneca::Record& slot : seneca::recordsOf(document, seneca::kTramosHorarios)) {
        count += text::Left(slot.value(4), 10) == wanted ? 1 : 0;
    }
    return count;
}

void printFrameList(const seneca::ExchangeDocument& document, std::ostream& err) {
    err << "Marcos Horarios del archivo:\n";
    for (const exporting::TimeFrame& marco : exporting::framesOf(document)) {
        err << "  " << cp1252ToUtf8(text::AllTrim(marco.code)) << "  "
            << cp1252ToUtf8(text::AllTrim(marco.name)) << " ("
            << cp1252ToUtf8(text::AllTrim(marco.startDate)) << " - "
            << cp1252ToUtf8(text::AllTrim(marco.endDate)) << "), " << slotsOf(document, marco.code)
            << " tramos\n";
    }
}

int listCourses(const CommandLine& line, std::ostream& out, std::ostream& err) {
    std::string problem;
    const auto document = readSenecaFile(absoluteUtf8(line.file), problem);
    if (!document) {
        err << problem << "\n";
        return kExitRunError;
    }
    const app::Environment environment = environmentFor(line);
    const std::vector<exporting::CourseEntry> courses = exporting::coursesOf(*document);
    const levels::LevelSources sources =
        levels::levelSources(environment.programDirectory, environment.qtemp);
    if (const auto warning = levels::missingStudiesTable(sources)) {
        err << "Aviso: " << *warning << "\n";
    }
    const std::vector<LevelAndGrade> proposals = levels::proposeLevels(courses, sources);
    out << "CLAVE;ESTUD;NIVEL;CURSO\n";
    for (std::size_t i = 0; i < courses.size(); ++i) {
        for (const std::string* value :
             {&courses[i].clave, &courses[i].estud, &proposals[i].nivel}) {
            out << csvField(cp1252ToUtf8(*value)) << ";";
        }
        out << csvField(cp1252ToUtf8(proposals[i].curso)) << "\n";
    }
    return kExitOk;
}

int listFrames(const CommandLine& line, std::ostream& out, std::ostream& err) {
    std::string problem;
    const auto document = readSenecaFile(absoluteUtf8(line.file), problem);
    if (!document) {
        err << problem << "\n";
        return kExitRunError;
    }
    out << "CODIGO;NOMBRE;INICIO;FIN;TRAMOS\n";
    for (const exporting::TimeFrame& marco : exporting::framesOf(*document)) {
        out << csvField(cp1252ToUtf8(text::AllTrim(marco.code))) << ";"
            << csvField(cp1252ToUtf8(text::AllTrim(marco.name))) << ";"
            << csvField(cp1252ToUtf8(text::AllTrim(marco.startDate))) << ";"
            << csvField(cp1252ToUtf8(text::AllTrim(marco.endDate))) << ";"
            << slotsOf(*document, marco.code) << "\n";
    }
    return kExitOk;
}

void warnUnknownCourses(const seneca::ExchangeDocument& document,
                        const std::map<std::string, LevelAndGrade>& answers, std::ostream& err) {
    std::set<std::string> keys;
    for (const seneca::Record& course : seneca::recordsOf(document, seneca::kCursosDelCentro)) {
        if (course.hasEnoughValues()) {
            keys.insert(course.value(0));
        }
    }
    for (const auto& [clave, answer] : answers) {
        if (!keys.contains(clave)) {
            err << "Aviso: la CLAVE " << cp1252ToUtf8(clave)
                << " de --niveles no es un curso del archivo; se ignora.\n";
        }
    }
}

// The frame answer, checked against the file's frames before anything is touched.
std::optional<std::string> frameSelection(const CommandLine& line,
                                          const seneca::ExchangeDocument& document,
                                          std::ostream& err) {
    const auto frames = exporting::framesOf(document);
    if (frames.size() < 2) {
        if (line.frames && !frames.empty()) {  // without any, the run says so itself
            err << "Aviso: el archivo no tiene varios Marcos Horarios; se ignora --marcos.\n";
        }
        return std::nullopt;
    }
    try {
        return selectionForFrames(line.frames.value_or(""), frames);
    } catch (const Error& error) {
        printFrameList(document, err);
        throw UsageError(error.what());
    }
}

// What a finished export or rehearsal says on the output ("Proceso finalizado" or "Ensayo
// terminado", what changed, how many warnings, where the review page is), and each warning and
// message of the run on the error output.
void printFinishedExport(const BatchSeam& seam, const app::Environment& environment, bool rehearsal,
                         std::ostream& out, std::ostream& err) {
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
        err << "Aviso: no se ha podido escribir la página de revisión: " << finished.reviewProblem
            << ".\n";
    }
    for (const std::string& message : seam.messages()) {
        if (message != app::kProcesoFinalizado) {
            err << "Aviso: " << message << "\n";
        }
    }
    for (const exporting::ExportWarning& warning : finished.warnings) {
        err << "Aviso: " << warning.text << "\n";
    }
}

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
    const std::map<std::string, LevelAndGrade> given = answers;
    BatchCourseDialog courses(std::move(answers), !line.withoutCheckingCourses,
                              line.proposedLevels);
    BatchFrameDialog frames;
    BatchSeam seam(file, courses, frames);
    std::optional<UsageError> refused;
    seam.documentCheck = [&](const seneca::ExchangeDocument& document) {
        warnUnknownCourses(document, given, err);
        try {
            frames.select(frameSelection(line, document, err));
        } catch (const UsageError& error) {
            refused = error;
            return false;
        }
        return true;
    };
    app::ProcessState state;
    const app::RunOutcome outcome = line.rehearsal ? app::rehearseExport(state, seam, environment)
                                                   : app::runExport(state, seam, environment);
    if (refused) {
        throw *refused;
    }
    if (outcome == app::RunOutcome::Finished || outcome == app::RunOutcome::Rehearsed) {
        printFinishedExport(seam, environment, line.rehearsal, out, err);
        return kExitOk;
    }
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

int runImport(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const std::string file = absoluteUtf8(line.file);
    BatchCourseDialog unusedCourses({}, false);
    BatchFrameDialog unusedFrames;
    BatchSeam seam(file, unusedCourses, unusedFrames);
    app::ProcessState state;
    const app::RunOutcome outcome = app::runTimetableExport(state, seam, environmentFor(line));
    if (outcome == app::RunOutcome::Finished) {
        const fs::path seneca = platform::pathFromUtf8(file);
        out << app::kProcesoFinalizado << "\n"
            << "Archivo HORARIOS para Séneca: "
            << platform::pathToUtf8(app::horariosPathFor(seneca)) << "\n";
        // The run says whether it wrote the page and what the review found.
        if (const auto& finished = seam.finished()) {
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

int runReview(const CommandLine& line, std::ostream& out, std::ostream& err) {
    if (const auto notFile = app::notAFile(absoluteUtf8(line.file))) {
        err << *notFile << "\n";
        return kExitRunError;
    }
    const fs::path qtemp = environmentFor(line).qtemp;
    const exchange::ExchangeSession session(qtemp);  // no export may change the tables meanwhile
    if (const auto& warning = session.tidyUpWarning()) {
        err << *warning << "\n";
    }
    timetable::WorkingSetTables open(qtemp);
    open.openForReview();
    timetable::TimetableTables tables = open.timetables();
    const timetable::Review review = timetable::reviewTimetables(tables, &open.aulat());
    out << timetable::reviewAsText(review);
    return review.noFindings() ? kExitOk : kExitFindings;
}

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

}  // namespace

int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const CommandLine line = parseCommandLine(args);
    if (line.command == "cursos") {
        return listCourses(line, out, err);
    }
    if (line.command == "marcos") {
        return listFrames(line, out, err);
    }
    if (line.command == "exportar") {
        return runExport(line, out, err);
    }
    if (line.command == "revisar") {
        return runReview(line, out, err);
    }
    if (line.command == "restaurar") {
        return runRestore(line, out, err);
    }
    return runImport(line, out, err);
}

}  // namespace quimbo::cli
