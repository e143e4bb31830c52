// The export run, in divisions: building the tables and what their errors tell; the levels and
// grades typed, kept when the tables cannot be put in place; the chosen file checked; the export's
// one sequence, for a run and a rehearsal; and the run as the front ends start it.

#include "app/export_run.hpp"

#include <functional>
#include <future>
#include <new>

#include "app/chosen_file.hpp"
#include "app/export_message.hpp"
#include "app/export_review_run.hpp"
#include "app/export_steps.hpp"
#include "app/review_page_place.hpp"
#include "app/run_end.hpp"
#include "app/step_back_run.hpp"
#include "app/tables_as_exported.hpp"
#include "app/tempario_work_question.hpp"
#include "common/error.hpp"
#include "exchange/exchange_folder.hpp"
#include "exchange/exchange_session.hpp"
#include "exchange/step_back.hpp"
#include "exchange/step_back_history.hpp"
#include "exchange/working_set_replacement.hpp"
#include "export/checks/school_year_dates.hpp"
#include "export/checks/seneca_keys.hpp"
#include "export/checks/slot_times.hpp"
#include "export/export_warnings.hpp"
#include "export/kept_work.hpp"
#include "levels/level_proposals.hpp"
#include "levels/remembered_levels.hpp"
#include "platform/file_moves.hpp"
#include "platform/local_time.hpp"
#include "platform/paths.hpp"
#include "platform/side_by_side.hpp"
#include "tempario/working_tables.hpp"

namespace quimbo::app {

namespace {

// ---- Building the tables, and what their errors tell --------------------------------------------

constexpr const char* kNadaModificado = "No se ha modificado ninguna tabla de trabajo de Tempario.";

// What the checks of the chosen file worked out for the rest of the run: the subjects' names
// (the steps and the warnings use them alike) and the warnings that the file gives.
struct CheckedFile {
    std::vector<exporting::SubjectName> subjectNames;
    std::vector<exporting::ExportWarning> warnings;
    TemparioWork work = TemparioWork::StartAnew;
};

// When the school keeps its work, the tables built in `work` take it over from those the run
// found in place; what could not be kept joins the warnings.
void keepWorkIfAsked(CheckedFile& checked, const std::filesystem::path& found,
                     const std::filesystem::path& work) {
    if (checked.work == TemparioWork::Keep) {
        for (exporting::ExportWarning& lost : exporting::keepTemparioWork(found, work)) {
            checked.warnings.push_back(std::move(lost));
        }
    }
}

// A message about a table that the run keeps out of sight (those it builds, a rehearsal's copy of
// those it finds) names it where the user knows it, in the exchange directory.
std::string asTheUserKnowsIt(std::string message, const exchange::ExchangeSession& session,
                             const std::filesystem::path& work) {
    const std::filesystem::path& qtemp = session.folder().qtemp();
    message = exchange::withFolderShownAs(std::move(message), work, qtemp);
    return exchange::withFolderShownAs(std::move(message), session.tablesFound(), qtemp);
}

// The steps' errors reach the user with the assurance that the tables are as they were.
BuiltTables buildTablesOrExplain(ProcessState& state, Seam& seam, const Environment& environment,
                                 const exporting::LevelProposer& propose,
                                 const exchange::ExchangeSession& session,
                                 const std::filesystem::path& work, CheckedFile& checked) {
    try {
        BuiltTables built =
            buildTables(state, seam, environment, propose, work, checked.subjectNames);
        if (built.outcome == BuildOutcome::Built) {
            keepWorkIfAsked(checked, session.tablesFound(), work);
        }
        return built;
    } catch (const Error& error) {
        throw Error(asTheUserKnowsIt(error.what(), session, work) + " " + kNadaModificado);
    } catch (const std::bad_alloc&) {
        throw Error(std::string("No hay memoria suficiente para terminar la exportación. ") +
                    kNadaModificado);
    }
}

// The overlapping slots are told of the frames that Tempario receives, once they are chosen.
void addOverlapWarnings(const seneca::School& school, const std::vector<std::string>& frames,
                        std::vector<exporting::ExportWarning>& warnings) {
    for (exporting::ExportWarning& overlap : exporting::overlapWarnings(school, frames)) {
        warnings.push_back(std::move(overlap));
    }
}

}  // namespace

namespace {

// ---- Levels and grades typed, kept when the tables cannot be put in place -----------------------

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

// ---- The chosen file checked --------------------------------------------------------------------

// What must hold of the chosen file before anything is built: it is not one of the files the
// export replaces, and every key that goes back to Séneca fits Tempario's fields as it came, and
// every slot fits in a day. The warnings that the file gives otherwise, and the subjects' names,
// are worked out while it is checked, and given only when it passes.
CheckedFile checkChosenFile(const ProcessState& state, const Environment& environment) {
    const seneca::School& school = *state.school;
    CheckedFile checked;
    std::vector<exporting::ExportWarning> warnings;
    platform::runEachSideBySide({
        [&] {
            try {
                exchange::requireOutsideWorkingSet(exchange::ExchangeFolder(environment.qtemp),
                                                   platform::pathFromUtf8(state.rutaXml));
                exporting::checks::requireKeysKeptWhole(school);
                exporting::checks::requireSlotTimes(school);
                exporting::checks::requireSchoolYearDates(school);
            } catch (const Error& error) {
                throw Error(std::string(error.what()) + " " + kNadaModificado);
            }
        },
        [&] {
            checked.subjectNames = exporting::subjectNamesOf(school);
            warnings = exporting::warningsOf(school, checked.subjectNames);
        },
    });
    const std::string& declared = state.documentoXml->declaredButUtf8;
    if (!declared.empty()) {
        checked.warnings.push_back(exporting::readAsUtf8(state.rutaXml, declared));
    }
    for (exporting::ExportWarning& warning : warnings) {
        checked.warnings.push_back(std::move(warning));
    }
    return checked;
}

// ---- The export's one sequence ------------------------------------------------------------------

enum class ExportMode { Replace, Rehearsal };

// The tables built, as their images: what is put in place, remembered and reviewed, none of it
// read again from disk.
tempario::WorkingSetImages readBuiltImages(const exchange::ExchangeSession& session,
                                           const std::filesystem::path& work) {
    try {
        return tempario::readWorkingSetImages(work);
    } catch (const Error& error) {
        throw Error(asTheUserKnowsIt(error.what(), session, work) + " " + kNadaModificado);
    }
}

// The tables built, read from their images as the review reads any set. Its error says nothing
// of what was left as it was: the replacement, which waits for it, says that.
exporting::WorkingSetSnapshot readBuiltSet(const exchange::ExchangeSession& session,
                                           const std::filesystem::path& work,
                                           const tempario::WorkingSetImages& images) {
    try {
        auto set = exporting::readWorkingSet(images);
        if (!set) {
            throw Error("No se encuentran las tablas que ha escrito la exportación.");
        }
        return std::move(*set);
    } catch (const Error& error) {
        throw Error(asTheUserKnowsIt(error.what(), session, work));
    }
}

// The working tables that the new ones replace, as their images; what kept them from being read,
// for the review to say, since a damaged table among them never stops the export that replaces
// it. Whether they are those written is told once both are read.
ReplacedImages readTablesFound(const exchange::ExchangeSession& session,
                               const std::filesystem::path& work) {
    try {
        return {tempario::readWorkingSetImages(session.tablesFound()), ""};
    } catch (const std::bad_alloc&) {
        return {{}, "No hay memoria suficiente."};
    } catch (const std::exception& error) {
        return {{}, asTheUserKnowsIt(error.what(), session, work)};
    }
}

PlacedSetCheck& placedSetCheck() {
    static PlacedSetCheck check;
    return check;
}

// The courses of CURSOST as the levels remembered for the next export keep them.
std::vector<levels::RememberedCourse> coursesToRemember(const exporting::WorkingSetSnapshot& set) {
    std::vector<levels::RememberedCourse> courses;
    for (const exporting::SnapshotCourse& course : set.courses) {
        courses.push_back({course.clave, course.estud, course.nivel, course.curso});
    }
    return courses;
}

// Where the page goes, settled before anything is replaced: it lists what the replaced tables had,
// and must not be lost with them. A rehearsal's goes beside the Séneca file.
ReviewPagePlace placeOfPage(const exchange::ExchangeSession& session,
                            const std::filesystem::path& senecaFile, bool rehearsal,
                            const std::function<std::string()>& keepTyped) {
    if (rehearsal) {
        return ReviewPagePlace{exportReviewPathFor(senecaFile, true), ""};
    }
    try {
        return reviewPagePlace(session.folder(), exportReviewPathFor(senecaFile, false));
    } catch (const Error& error) {
        throw Error(std::string(error.what()) + " " + kNadaModificado + keepTyped());
    }
}

// The new tables put in place, the old ones kept as the step back, with the run's own work about
// them alongside.
void replaceTables(const exchange::ExchangeSession& session,
                   const std::filesystem::path& senecaFile,
                   const std::function<std::string()>& keepTyped,
                   const exchange::AlongsideReplacement& alongside) {
    try {
        exchange::replaceWorkingTables(session.folder(), exchange::WhenNotStaged::Keep,
                                       stepBackOfExportNow(senecaFile), alongside);
    } catch (const Error& error) {
        throw Error(std::string(error.what()) + keepTyped());
    }
}

// How the run ended: the message of a finished run or rehearsal, or how the user ended it in a
// dialog before anything was replaced.
struct Replacement {
    RunOutcome outcome = RunOutcome::Finished;
    std::optional<FinishedRun> finished;
};

// The export's one sequence. The tables built apart replace the working tables all at once, only
// when the run ends as it should: a failure, a table held elsewhere, a dialog left or a kill
// leaves them as they were. Then, still holding the exchange directory, the review compares them
// with those they replaced. A rehearsal takes the same steps with another destination: it builds
// in a private folder, compares with a copy of the tables the export would find, and writes
// nothing in the exchange directory, only its own page beside the Séneca file.
Replacement exportInto(ProcessState& state, Seam& seam, const Environment& environment,
                       const exporting::LevelProposer& propose, CheckedFile& checked,
                       ExportMode mode) {
    const bool rehearsal = mode == ExportMode::Rehearsal;
    std::vector<exporting::ExportWarning>& warnings = checked.warnings;
    const exchange::ExchangeSession session(environment.qtemp, rehearsal
                                                                   ? exchange::SessionUse::Rehearse
                                                                   : exchange::SessionUse::Replace);
    if (const auto& warning = session.tidyUpWarning()) {
        seam.showMessage(*warning);
    }
    exchange::requireWorkingTablesFree(environment.qtemp);
    WaitCursor cursor(seam);
    const exchange::StagingFolder staging(session);
    const levels::LevelSources levels =
        levels::levelSources(environment.programDirectory, environment.qtemp);
    if (const auto warning = levels::missingStudiesTable(levels)) {
        seam.showMessage(*warning);
    }
    // The levels and grades typed are kept for the next try of a run that does not end; a
    // rehearsal, which writes nothing in the exchange directory, keeps nothing.
    const auto keepTyped = [&] {
        return rehearsal ? std::string()
                         : keepTypedAnswers(staging.path(), levels.rememberedLevels);
    };
    const BuiltTables built =
        buildTablesOrExplain(state, seam, environment, propose, session, staging.path(), checked);
    if (built.outcome == BuildOutcome::ForcedExit) {
        return {RunOutcome::ForcedExit, std::nullopt};  // the nine tables stay as they were
    }
    if (built.outcome == BuildOutcome::Cancelled) {
        cursor.restore();
        seam.showMessage(cancelledText(environment.qtemp, keepTyped()));
        return {RunOutcome::ExportCancelled, std::nullopt};
    }
    addOverlapWarnings(*state.school, built.frames, warnings);
    exchange::requireStaged(session.folder(), staging.path(), tempario::workingTableNames());
    const std::filesystem::path senecaFile = platform::pathFromUtf8(state.rutaXml);
    // The tables that the new ones replace, read before they are moved aside, while the new ones
    // are read.
    std::future<ReplacedImages> foundRead =
        std::async(std::launch::async, [&] { return readTablesFound(session, staging.path()); });
    const tempario::WorkingSetImages writtenImages = readBuiltImages(session, staging.path());
    // The tables written are read into the review's snapshot while those they replace are read
    // and the new ones synced; no table is moved before they have been read whole.
    exporting::WorkingSetSnapshot writtenSet;
    const std::shared_future<void> writtenRead =
        std::async([&] {
            writtenSet = readBuiltSet(session, staging.path(), writtenImages);
        }).share();
    const ReviewPagePlace pagePlace = placeOfPage(session, senecaFile, rehearsal, keepTyped);
    // What the last export wrote, to tell the values typed in Tempario since, which only a table
    // that the new ones change can show.
    const ReplacedImages found = [&] {
        ReplacedImages replaced = foundRead.get();
        replaced.sameAsWritten =
            replaced.problem.empty() && replaced.images.shareSameBytes(writtenImages);
        return replaced;
    }();
    const tempario::WorkingSetImages asExported =
        found.sameAsWritten ? tempario::WorkingSetImages()
                            : readTablesAsExported(session.folder(), found.images);
    // The review needs nothing of the replacement: it is made while the tables are put in place.
    // Until it is, `warnings`, to which it adds, is its alone.
    const ExportReviewPlaces places{pagePlace.page, environment.qtemp, rehearsal};
    std::vector<exporting::CourseWithoutLevel> withoutLevel;
    // Each thread waits for the set through a copy of its own of `writtenRead`.
    std::future<ComposedExportReview> composing = std::async([&, read = writtenRead] {
        try {
            read.get();
        } catch (const std::exception&) {
            return ComposedExportReview{};  // the run stops, and says why
        }
        withoutLevel = exporting::coursesWithoutLevelOrGrade(writtenSet.courses);
        for (const exporting::CourseWithoutLevel& course : withoutLevel) {
            warnings.push_back(exporting::warningOf(course));
        }
        return composeExportReview({writtenImages, writtenSet, found, asExported}, places,
                                   *state.school, state.rutaXml, warnings);
    });
    ExportReviewOutcome review;
    const auto told = [&](ExportReviewOutcome outcome) {
        outcome.problem = asTheUserKnowsIt(outcome.problem, session, staging.path());
        return outcome;
    };
    if (rehearsal) {
        try {
            writtenRead.get();
        } catch (const Error& error) {
            throw Error(std::string(error.what()) + " " + kNadaModificado);
        }
        review = told(writeComposedReview(composing.get(), places));
    } else {
        // The page and its note are written beside their places and synced while the tables are
        // put in place, and the copy of what the last export wrote goes before the tables it
        // describes are replaced. Once the new ones are in place, the page and its note take
        // their places, and the copy of what was put in place and the levels remembered go to
        // disk, beside the step back taking its place; the note is forgotten after, if the page
        // could not be written. A run that fails before drops what was written beside.
        std::unique_ptr<platform::FileBesideItsPlace> note;
        std::future<PreparedExportReview> preparing = std::async(
            std::launch::async, [&] { return prepareComposedReview(composing.get(), places); });
        std::optional<std::string> levelsWarning;
        exchange::AlongsideReplacement alongside;
        if (found.problem.empty()) {
            alongside.placedHoldTemparioWork =
                exchange::tablesHoldTemparioWork(found.images.find(tempario::kAsigt));
        }
        alongside.beforeMoves = {[read = writtenRead] { read.get(); },
                                 [&] { forgetTablesAsExported(session.folder()); },
                                 [&] { note = notePageBeside(session.folder(), pagePlace.page); }};
        alongside.oncePlaced = {
            [&] { review = told(placePreparedReview(preparing.get(), places)); },
            [&] { putNoteInPlace(std::move(note)); },
            [&] { keepTablesAsExported(session.folder(), writtenImages); },
            [&] {
                // Only a finished run is remembered, from CURSOST as Tempario now reads it.
                levelsWarning =
                    levels::rememberLevels(coursesToRemember(writtenSet), levels.rememberedLevels);
            }};
        replaceTables(session, senecaFile, keepTyped, alongside);
        if (!review.page) {
            forgetPageOfTablesInPlace(session.folder());
        }
        if (levelsWarning) {
            seam.showMessage(*levelsWarning);
        }
    }
    if (placedSetCheck()) {
        placedSetCheck()(rehearsal ? staging.path() : environment.qtemp, writtenSet);
    }
    cursor.restore();
    const std::string opening =
        rehearsal
            ? std::string(kEnsayoTerminado) +
                  "\n\nNo se ha cambiado ninguna tabla de trabajo de Tempario en " +
                  platform::pathToUtf8(environment.qtemp) + "."
            : std::string(kProcesoFinalizado) + "\n\nLas tablas de trabajo de Tempario están en " +
                  platform::pathToUtf8(environment.qtemp) + ".";
    return {rehearsal ? RunOutcome::Rehearsed : RunOutcome::Finished,
            FinishedRun{opening + reviewLines(review, warnings, withoutLevel, pagePlace.elsewhere),
                        review.page,
                        rehearsal ? std::nullopt : exchange::stepBackDescription(session.folder()),
                        {},
                        warnings,
                        review.totals,
                        review.problem}};
}

// Before the course dialog, when the tables in place hold work done in Tempario, the user says
// what becomes of it. Returns false when the export is cancelled there.
bool settleTemparioWork(Seam& seam, const Environment& environment, ExportMode& mode,
                        CheckedFile& checked) {
    if (mode != ExportMode::Replace || !seam.asksAboutTemparioWork()) {
        return true;  // a rehearsal asked for rehearses what it was asked
    }
    const auto question = temparioWorkQuestion(environment.qtemp);
    if (!question) {
        return true;
    }
    switch (seam.askAboutTemparioWork(*question)) {
        case WorkAnswer::AsAsked:
            return true;
        case WorkAnswer::Keep:
            checked.work = TemparioWork::Keep;
            return true;
        case WorkAnswer::StartAnew:
            checked.work = TemparioWork::StartAnew;
            return true;
        case WorkAnswer::ShowChanges:
            checked.work = TemparioWork::StartAnew;
            mode = ExportMode::Rehearsal;
            return true;
        case WorkAnswer::Cancel:
            break;
    }
    return false;
}

RunOutcome runExportAs(ProcessState& state, Seam& seam, const Environment& environment,
                       const ExportMode asked, TemparioWork work) {
    ExportMode mode = asked;
    if (const auto ended = chooseExistingFile(state, seam)) {
        return *ended;
    }
    // The tables of studies the courses are proposed from are read while the file is.
    const exporting::LevelProposer propose =
        levels::proposerFor(levels::levelSources(environment.programDirectory, environment.qtemp));
    if (!loadSenecaFile(state, seam, kNadaModificado)) {
        return RunOutcome::Refused;
    }
    CheckedFile checked = checkChosenFile(state, environment);
    checked.work = work;
    if (!seam.acceptSchool(*state.school)) {
        return RunOutcome::AnswersRefused;
    }
    if (!settleTemparioWork(seam, environment, mode, checked)) {
        return RunOutcome::Cancelled;  // nothing touched
    }
    const Replacement replacement = exportInto(state, seam, environment, propose, checked, mode);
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
    if (replacement.outcome == RunOutcome::Rehearsed) {
        FinishedRun rehearsed = finished;
        // Asked for from the question on the work in place, the page is what the user came for.
        rehearsed.openPage = asked == ExportMode::Replace;
        seam.showFinished(rehearsed);  // nothing to undo, and the program's work goes on
        return RunOutcome::Rehearsed;
    }
    // The exchange directory is free again, so the message may offer to undo the export.
    // An export undone there takes its review page away with its tables.
    const bool undone = seam.showFinished(finished);
    endFinishedRun(state, seam, undone);
    return undone ? RunOutcome::Undone : RunOutcome::Finished;
}

}  // namespace

// ---- The run as the front ends start it ---------------------------------------------------------

void checkEachPlacedSet(PlacedSetCheck check) {
    placedSetCheck() = std::move(check);
}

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
