#include "app/export_run.hpp"

#include <new>

#include "app/chosen_file.hpp"
#include "app/export_review_run.hpp"
#include "app/export_steps.hpp"
#include "app/review_page_place.hpp"
#include "app/run_end.hpp"
#include "app/step_back_run.hpp"
#include "app/tables_as_exported.hpp"
#include "common/error.hpp"
#include "exchange/exchange_folder.hpp"
#include "exchange/exchange_session.hpp"
#include "exchange/step_back.hpp"
#include "exchange/working_set_replacement.hpp"
#include "export/export_warnings.hpp"
#include "export/kept_work.hpp"
#include "export/school_year_dates.hpp"
#include "export/seneca_keys.hpp"
#include "export/slot_times.hpp"
#include "levels/level_proposals.hpp"
#include "levels/remembered_levels.hpp"
#include "platform/file_moves.hpp"
#include "platform/local_time.hpp"
#include "platform/paths.hpp"
#include "platform/private_folder.hpp"
#include "tempario/working_tables.hpp"

namespace quimbo::app {

namespace {

constexpr const char* kNadaModificado = "No se ha modificado ninguna tabla de trabajo de Tempario.";

// What the checks of the chosen file worked out for the rest of the run: the subjects' names
// (the steps and the warnings use them alike) and the warnings that the file gives.
struct CheckedFile {
    std::vector<exporting::SubjectName> subjectNames;
    std::vector<exporting::ExportWarning> warnings;
    TemparioWork work = TemparioWork::StartAnew;
};

// When the school keeps its work, the tables built in `work` take it over from those in place;
// what could not be kept joins the warnings.
void keepWorkIfAsked(CheckedFile& checked, const std::filesystem::path& qtemp,
                     const std::filesystem::path& work) {
    if (checked.work == TemparioWork::Keep) {
        for (exporting::ExportWarning& lost : exporting::keepTemparioWork(qtemp, work)) {
            checked.warnings.push_back(std::move(lost));
        }
    }
}

// The steps' errors reach the user with the assurance that the tables are as they were.
// A table is named where the user knows it, never in the hidden folder where it is built.
BuiltTables buildTablesOrExplain(ProcessState& state, Seam& seam, const Environment& environment,
                                 const levels::LevelSources& levels,
                                 const exchange::ExchangeFolder& folder,
                                 const std::filesystem::path& work, CheckedFile& checked) {
    try {
        BuiltTables built =
            buildTables(state, seam, environment, levels, work, checked.subjectNames);
        if (built.outcome == BuildOutcome::Built) {
            keepWorkIfAsked(checked, environment.qtemp, work);
        }
        return built;
    } catch (const Error& error) {
        throw Error(exchange::withTablesNamedAsTheUserKnowsThem(folder, error.what()) + " " +
                    kNadaModificado);
    } catch (const std::bad_alloc&) {
        throw Error(std::string("No hay memoria suficiente para terminar la exportación. ") +
                    kNadaModificado);
    }
}

// The overlapping slots are told of the frames that Tempario receives, once they are chosen.
void addOverlapWarnings(const seneca::ExchangeDocument& document,
                        const std::vector<std::string>& frames,
                        std::vector<exporting::ExportWarning>& warnings) {
    for (exporting::ExportWarning& overlap : exporting::overlapWarnings(document, frames)) {
        warnings.push_back(std::move(overlap));
    }
}

}  // namespace

namespace {

// When the tables cannot be put in place (one held by another program since the course dialog),
// the levels and grades typed in the dialog are not lost: they are remembered as a finished export
// would remember them, and proposed at the next try. Returns what to add to the message.
std::string keepTypedAnswers(const std::filesystem::path& staging,
                             const std::filesystem::path& remembered) {
    if (!platform::findFileIgnoringCase(staging, tempario::dbfFileName(tempario::kCursost)) ||
        levels::rememberLevels(staging, remembered)) {
        return "";
    }
    return " Los NIVEL y CURSO escritos en «Asignación de Niveles y Cursos» se han guardado: se "
           "propondrán al volver a exportar.";
}

// The message of an export called off in the time-frame dialog: the tables as they were, and
// the levels and grades typed kept for the next try.
std::string cancelledText(const std::filesystem::path& qtemp, const std::string& kept) {
    std::string text = std::string(kExportacionCancelada) +
                       "\n\nNo se ha modificado ninguna tabla de trabajo de Tempario en " +
                       platform::pathToUtf8(qtemp) + ": siguen las que había.";
    if (!kept.empty()) {
        text += "\n\n" + kept.substr(1);  // kept begins with the blank that joins a sentence
    }
    return text;
}

// The courses that reach Tempario without level or grade, named in the final message itself:
// they give units without a proper abbreviation.
std::string coursesWithoutLevelLine(const std::vector<exporting::ExportWarning>& courses) {
    if (courses.empty()) {
        return "";
    }
    std::string text =
        "\n\n" +
        std::string(courses.size() == 1 ? "Un curso ha llegado" : "Estos cursos han llegado") +
        " a Tempario sin NIVEL o sin CURSO:";
    for (const exporting::ExportWarning& course : courses) {
        text += "\n- " + course.text;
    }
    return text;
}

// The final message's words on the warnings: how many, and where to read them.
std::string warningsLine(const std::vector<exporting::ExportWarning>& warnings, bool pageWritten) {
    if (warnings.empty()) {
        return "";
    }
    return "\n\n" +
           (warnings.size() == 1 ? std::string("Hay 1 aviso")
                                 : "Hay " + std::to_string(warnings.size()) + " avisos") +
           " sobre lo que Tempario ha recibido distinto de como venía en el archivo de Séneca "
           "(nombres cambiados o acortados, datos que no encajan): " +
           (pageWritten ? "están en la página de revisión y en «" : "pulse «") + kVerLosAvisos +
           "».";
}

// The final message's words on the review: what changed, the warnings, and where the page is or
// why it could not be written.
std::string reviewLines(const ExportReviewOutcome& review,
                        const std::vector<exporting::ExportWarning>& warnings,
                        const std::vector<exporting::ExportWarning>& withoutLevel,
                        const std::string& pageElsewhere = "") {
    std::string text;
    if (!review.totals.empty()) {
        text += "\n\n" + review.totals + ".";
    }
    text += coursesWithoutLevelLine(withoutLevel) + warningsLine(warnings, review.page.has_value());
    if (review.page) {
        if (!pageElsewhere.empty()) {
            text += "\n\n" + pageElsewhere;
        }
        text += "\n\nPágina de revisión:\n" + platform::pathToUtf8(*review.page);
    } else {
        text += "\n\nNo se ha podido escribir la página de revisión. " + review.problem;
    }
    return text;
}

// How the replacement ended: the message of a finished run, or how the user ended it in a dialog
// before anything was replaced.
struct Replacement {
    RunOutcome outcome = RunOutcome::Finished;
    std::optional<FinishedRun> finished;
};

// The tables built apart replace the working tables all at once, only when the run ends as it
// should: a failure, a table held elsewhere, a dialog left or a kill leaves them as they were.
// Then, still holding the exchange directory, the review compares them with those they replaced.
Replacement replaceTables(ProcessState& state, Seam& seam, const Environment& environment,
                          CheckedFile& checked) {
    std::vector<exporting::ExportWarning>& warnings = checked.warnings;
    const exchange::ExchangeSession session(environment.qtemp);
    if (const auto& warning = session.tidyUpWarning()) {
        seam.showMessage(*warning);
    }
    exchange::requireWorkingTablesFree(environment.qtemp);
    WaitCursor cursor(seam);
    const exchange::StagingFolder staging(session.folder());
    const levels::LevelSources levels =
        levels::levelSources(environment.programDirectory, environment.qtemp);
    if (const auto warning = levels::missingStudiesTable(levels)) {
        seam.showMessage(*warning);
    }
    const BuiltTables built = buildTablesOrExplain(state, seam, environment, levels,
                                                   session.folder(), staging.path(), checked);
    if (built.outcome == BuildOutcome::ForcedExit) {
        return {RunOutcome::ForcedExit, std::nullopt};  // the nine tables stay as they were
    }
    if (built.outcome == BuildOutcome::Cancelled) {
        cursor.restore();
        seam.showMessage(cancelledText(environment.qtemp,
                                       keepTypedAnswers(staging.path(), levels.rememberedLevels)));
        return {RunOutcome::ExportCancelled, std::nullopt};
    }
    addOverlapWarnings(*state.documentoXml, built.frames, warnings);
    exchange::requireStaged(session.folder(), tempario::workingTableNames());
    // Where the page goes is settled before anything is replaced: it lists what the replaced
    // tables had, and must not be lost with them.
    const std::filesystem::path senecaFile = platform::pathFromUtf8(state.rutaXml);
    const ReviewPagePlace pagePlace = [&] {
        try {
            return reviewPagePlace(session.folder(), exportReviewPathFor(senecaFile, false));
        } catch (const Error& error) {
            throw Error(std::string(error.what()) + " " + kNadaModificado +
                        keepTypedAnswers(staging.path(), levels.rememberedLevels));
        }
    }();
    const auto asExported = takeTablesAsExported(session.folder());
    try {
        exchange::replaceWorkingTables(session.folder(), exchange::WhenNotStaged::Keep,
                                       stepBackOfExportNow(platform::pathFromUtf8(state.rutaXml)));
    } catch (const Error& error) {
        throw Error(std::string(error.what()) +
                    keepTypedAnswers(staging.path(), levels.rememberedLevels));
    }
    // Only a finished run is remembered, from CURSOST where Tempario now reads it.
    if (const auto warning = levels::rememberLevels(environment.qtemp, levels.rememberedLevels)) {
        seam.showMessage(*warning);
    }
    const std::vector<exporting::ExportWarning> withoutLevel =
        exporting::coursesWithoutLevelOrGrade(environment.qtemp);
    warnings.insert(warnings.end(), withoutLevel.begin(), withoutLevel.end());
    const ExportReviewOutcome review =
        writeExportReview({environment.qtemp,
                           exchange::stepBackHoldsTables(session.folder())
                               ? std::optional(session.folder().stepBack())
                               : std::nullopt,
                           pagePlace.page, environment.qtemp, false},
                          asExported, *state.documentoXml, state.rutaXml, warnings);
    notePageOfTablesInPlace(session.folder(), review.page);
    keepTablesAsExported(session.folder());
    cursor.restore();
    return {RunOutcome::Finished,
            FinishedRun{std::string(kProcesoFinalizado) +
                            "\n\nLas tablas de trabajo de Tempario están en " +
                            platform::pathToUtf8(environment.qtemp) + "." +
                            reviewLines(review, warnings, withoutLevel, pagePlace.elsewhere),
                        review.page,
                        exchange::stepBackDescription(session.folder()),
                        {},
                        warnings,
                        review.totals,
                        review.problem}};
}

// What must hold of the chosen file before anything is built: it is not one of the files the
// export replaces, and every key that goes back to Séneca fits Tempario's fields as it came, and
// every slot fits in a day. The warnings that the file gives otherwise.
CheckedFile checkChosenFile(const ProcessState& state, const Environment& environment) {
    const seneca::ExchangeDocument& document = *state.documentoXml;
    try {
        exchange::requireOutsideWorkingSet(exchange::ExchangeFolder(environment.qtemp),
                                           platform::pathFromUtf8(state.rutaXml));
        exporting::requireKeysKeptWhole(document);
        exporting::requireSlotTimes(document);
        exporting::requireSchoolYearDates(document);
    } catch (const Error& error) {
        throw Error(std::string(error.what()) + " " + kNadaModificado);
    }
    CheckedFile checked{exporting::subjectNamesOf(document), {}};
    if (!document.declaredButUtf8.empty()) {
        checked.warnings.push_back(exporting::readAsUtf8(state.rutaXml, document.declaredButUtf8));
    }
    for (exporting::ExportWarning& warning :
         exporting::warningsOf(document, checked.subjectNames)) {
        checked.warnings.push_back(std::move(warning));
    }
    return checked;
}

// A rehearsal: the whole export built in a private folder outside the exchange directory and
// compared with the tables in place, of which nothing is touched, nor our own folder there; only
// the review page is written, beside the Séneca file.
RunOutcome rehearseAfterChecks(ProcessState& state, Seam& seam, const Environment& environment,
                               CheckedFile& checked) {
    std::vector<exporting::ExportWarning>& warnings = checked.warnings;
    WaitCursor cursor(seam);
    const platform::PrivateFolder work;
    const levels::LevelSources levels =
        levels::levelSources(environment.programDirectory, environment.qtemp);
    if (const auto warning = levels::missingStudiesTable(levels)) {
        seam.showMessage(*warning);
    }
    const BuiltTables built =
        buildTables(state, seam, environment, levels, work.path(), checked.subjectNames);
    if (built.outcome == BuildOutcome::ForcedExit) {
        return RunOutcome::ForcedExit;
    }
    if (built.outcome == BuildOutcome::Cancelled) {
        cursor.restore();
        seam.showMessage(cancelledText(environment.qtemp, ""));
        return RunOutcome::ExportCancelled;
    }
    addOverlapWarnings(*state.documentoXml, built.frames, warnings);
    keepWorkIfAsked(checked, environment.qtemp, work.path());
    const std::vector<exporting::ExportWarning> withoutLevel =
        exporting::coursesWithoutLevelOrGrade(work.path());
    warnings.insert(warnings.end(), withoutLevel.begin(), withoutLevel.end());
    const ExportReviewOutcome review = writeExportReview(
        {work.path(), environment.qtemp,
         exportReviewPathFor(platform::pathFromUtf8(state.rutaXml), true), environment.qtemp, true},
        readTablesAsExported(exchange::ExchangeFolder(environment.qtemp)), *state.documentoXml,
        state.rutaXml, warnings);
    cursor.restore();
    seam.showFinished({std::string(kEnsayoTerminado) +
                           "\n\nNo se ha cambiado ninguna tabla de trabajo de Tempario en " +
                           platform::pathToUtf8(environment.qtemp) + "." +
                           reviewLines(review, warnings, withoutLevel),
                       review.page,
                       std::nullopt,
                       {},
                       warnings,
                       review.totals,
                       review.problem});
    return RunOutcome::Rehearsed;
}

enum class ExportMode { Replace, Rehearsal };

RunOutcome runExportAs(ProcessState& state, Seam& seam, const Environment& environment,
                       ExportMode mode, TemparioWork work) {
    if (const auto ended = chooseExistingFile(state, seam)) {
        return *ended;
    }
    if (!loadSenecaFile(state, seam, kNadaModificado)) {
        return RunOutcome::Refused;
    }
    CheckedFile checked = checkChosenFile(state, environment);
    checked.work = work;
    if (!seam.acceptDocument(*state.documentoXml)) {
        return RunOutcome::AnswersRefused;
    }
    if (mode == ExportMode::Rehearsal) {
        return rehearseAfterChecks(state, seam, environment, checked);
    }
    const Replacement replacement = replaceTables(state, seam, environment, checked);
    if (replacement.outcome == RunOutcome::ForcedExit) {
        seam.closeMainWindow();
        return RunOutcome::ForcedExit;
    }
    if (replacement.outcome == RunOutcome::ExportCancelled) {
        // Embedded, the window was opened for this one conversion; Tempario is told nothing
        // was converted. Alone, the user may start again.
        if (state.inHostMode()) {
            seam.closeMainWindow();
        }
        return RunOutcome::ExportCancelled;
    }
    const FinishedRun& finished = *replacement.finished;
    // The exchange directory is free again, so the message may offer to undo the export.
    // An export undone there takes its review page away with its tables.
    const bool undone = seam.showFinished(finished);
    endFinishedRun(state, seam, undone);
    return undone ? RunOutcome::Undone : RunOutcome::Finished;
}

}  // namespace

RunOutcome runExport(ProcessState& state, Seam& seam, const Environment& environment,
                     TemparioWork work) {
    return runExportAs(state, seam, environment, ExportMode::Replace, work);
}

RunOutcome rehearseExport(ProcessState& state, Seam& seam, const Environment& environment,
                          TemparioWork work) {
    return runExportAs(state, seam, environment, ExportMode::Rehearsal, work);
}

RunOutcome runExport(ProcessState& state, Seam& seam, const Environment& environment) {
    return runExport(state, seam, environment, TemparioWork::StartAnew);
}

RunOutcome rehearseExport(ProcessState& state, Seam& seam, const Environment& environment) {
    return rehearseExport(state, seam, environment, TemparioWork::StartAnew);
}

}  // namespace quimbo::app
