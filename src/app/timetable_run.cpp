/*
 * Writes the HORARIOS file for Séneca from the working tables and SOLUC in the exchange directory,
 * then reviews the timetable. runTimetableExport chooses and loads the Séneca file and takes the
 * exchange session; writeHorarios checks SOLUC, opens the tables, reads the school-year dates from
 * PERIODOS, and streams the document into a temporary file that atomically replaces the earlier
 * result. The earlier review page is removed inside that replacement, before the new file lands.
 * The review and its page follow, and their failures are reported without undoing the file. Then
 * the final message is shown and the run is ended.
 */
#include "app/timetable_run.hpp"

#include <functional>
#include <new>
#include <string_view>
#include <system_error>

#include "access/table.hpp"
#include "access/xml_stream_writer.hpp"
#include "app/chosen_file.hpp"
#include "app/run_end.hpp"
#include "app/solution_check.hpp"
#include "common/error.hpp"
#include "exchange/exchange_session.hpp"
#include "export/checks/school_year_dates.hpp"
#include "export/time_frames.hpp"
#include "platform/atomic_file.hpp"
#include "platform/file_moves.hpp"
#include "platform/local_time.hpp"
#include "platform/paths.hpp"
#include "seneca/horarios_document.hpp"
#include "tempario/working_set_tables.hpp"
#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"
#include "timetable/escribe_horarios_regulares.hpp"
#include "timetable/review.hpp"
#include "timetable/review_page.hpp"
#include "timetable/review_summary.hpp"
#include "timetable/timetable_lookups.hpp"

namespace quimbo::app {

namespace {

// The school year's first and last days as PERIODOS stores them, kept as text and handed unchanged
// to each activity.
struct Period {
    std::string inicio;
    std::string fin;
};

// Only the first row of PERIODOS is read.
Period readPeriod(const std::filesystem::path& qtemp) {
    access::Table periods(qtemp, tempario::kPeriodos);
    periods.open();
    periods.first();
    Period period{periods.asText("F_INICIO"), periods.asText("F_FIN")};
    periods.close();
    return period;
}

// True when some teacher of PROFT has a lesson placed in SOLUC: one activity at least to write.
bool anyLessonPlaced(tempario::TimetableTables& tables, timetable::TimetableLookups& lookups) {
    // Each PROFT teacher's SOLUC rows are found by ABREV; a row with day 0 is not placed. Returns
    // on the first placed one.
    for (tables.proft.first(); !tables.proft.eof(); tables.proft.next()) {
        for (const timetable::SolucRow& row : lookups.rowsOf(tables.proft.asText("ABREV"))) {
            if (row.dia.get() != 0) {
                return true;
            }
        }
    }
    return false;
}

// Every activity carries the school year's dates, and Séneca takes none without them.
void requireDatesForActivities(const Period& period, const std::filesystem::path& qtemp) {
    // Either date missing stops the export; missingSchoolYearDates words which of the two is
    // missing.
    const bool noStart = text::isBlank(period.inicio);
    const bool noEnd = text::isBlank(period.fin);
    if (noStart || noEnd) {
        throw Error(
            "La tabla PERIODOS de " + platform::pathToUtf8(qtemp) + " no tiene " +
            exporting::checks::missingSchoolYearDates(noStart, noEnd) +
            " del curso escolar (F_INICIO y F_FIN de su primera fila), y cada clase del "
            "horario iría a Séneca sin esas fechas, que Séneca no admite. Vuelva a transformar "
            "los datos desde Séneca hacia Tempario con un archivo que traiga las fechas "
            "del curso. No se ha escrito ningún archivo.");
    }
}

// Streams the document into the temporary file through which `path` is replaced.
void streamHorariosFile(const std::filesystem::path& path, const std::filesystem::path& temporary,
                        const access::XmlDeclaration& declaration,
                        const std::function<void(access::XmlStreamWriter&)>& write) {
    // Each chunk the writer produces goes straight to the temporary file's descriptor, so the
    // document is never held whole in memory; the message given is the writer's text for a failed
    // write.
    platform::writeThroughDescriptor(path, temporary, [&](int descriptor) {
        access::XmlStreamWriter out(
            [descriptor](const char* bytes, std::size_t size) {
                return platform::writeAllTo(descriptor, std::string_view(bytes, size));
            },
            declaration,
            "No se puede escribir el archivo " + platform::pathToUtf8(path) +
                ". Compruebe que la carpeta existe y que tiene permiso de escritura.");
        write(out);
        return true;
    });
}

// The review page of an earlier run goes before the HORARIOS file is replaced: a page that cannot
// be written now must not pass for this run's.
void removeEarlierReviewPage(const std::filesystem::path& page) {
    // Called inside the replacement, before the new file takes the earlier one's place, so a throw
    // here leaves the earlier HORARIOS file as it was.
    if (!platform::removeFile(page)) {
        throw Error("No se puede quitar la página de revisión anterior " +
                    platform::pathToUtf8(page) +
                    ", que ya no correspondería al nuevo archivo HORARIOS. Compruebe que no "
                    "está abierta en otro programa. No se ha escrito ningún archivo.");
    }
}

// Writes the review page after the HORARIOS file; a failure is reported and undoes nothing. True
// when the page was written.
bool writeReviewPage(const std::optional<timetable::Review>& review, const std::string& problem,
                     timetable::ReviewPage& page, const std::filesystem::path& pagePath,
                     const timetable::PageHeading& heading, Seam& seam) {
    try {
        // A missing review becomes an Error carrying its problem, so both failures reach the user
        // through the one message below.
        if (!review) {
            throw Error(problem);
        }
        page.write(*review, heading);
        return true;
    } catch (const std::exception& error) {
        // The HORARIOS file is already in place and stays; only the page is reported missing.
        seam.showMessage("El archivo HORARIOS se ha escrito, pero no la página de revisión " +
                         platform::pathToUtf8(pagePath) + ": " + error.what());
        return false;
    }
}

std::string finishedText(const std::filesystem::path& horariosFile,
                         const std::optional<timetable::Review>& review,
                         const std::optional<std::filesystem::path>& page) {
    // Example of the text: "Proceso finalizado", the HORARIOS path, the review summary, then the
    // page path; the summary is told whether the page exists so it can point to it.
    const bool pageWritten = page.has_value();
    std::string text = std::string(kProcesoFinalizado) + "\n\nArchivo HORARIOS para Séneca:\n" +
                       platform::pathToUtf8(horariosFile);
    if (review) {
        text += "\n\n" + timetable::reviewSummary(*review, pageWritten);
    }
    if (pageWritten) {
        text += "\n\nPágina de revisión:\n" + platform::pathToUtf8(*page);
    }
    return text;
}

// Everything after the file is loaded and the exchange directory is this run's.
RunOutcome writeHorarios(ProcessState& state, Seam& seam, const Environment& environment,
                         const seneca::ExchangeDocument& document, WaitCursor& cursor) {
    // Checked before any table is opened, so a missing solution stops with nothing open and
    // nothing written.
    if (!platform::findFileIgnoringCase(environment.qtemp,
                                        tempario::dbfFileName(tempario::kSoluc))) {
        throw Error(
            "Tempario todavía no ha escrito ninguna solución de horario: falta " +
            tempario::dbfFileName(tempario::kSoluc) + " en " +
            platform::pathToUtf8(environment.qtemp) +
            ". Genere el horario en Tempario y guarde la solución; después vuelva a transformar "
            "los datos desde Tempario hacia Séneca. No se ha escrito ningún archivo.");
    }
    // Throws when SOLUC's codes changed meaning since it was saved.
    requireSolutionOfTheTablesInPlace(environment.qtemp);
    tempario::WorkingSetTables open(environment.qtemp);
    open.openForExport();
    const std::string year = seneca::academicYear(document);
    if (!platform::findFileIgnoringCase(environment.qtemp,
                                        tempario::dbfFileName(tempario::kPeriodos))) {
        // The cursor comes back and the tables close before the message, and nothing has been
        // written yet.
        cursor.restore();
        open.closeAll();
        seam.showMessage(kPeriodosNoEncontrado);
        return RunOutcome::PeriodosMissing;
    }
    const Period period = readPeriod(environment.qtemp);
    tempario::TimetableTables tables = open.timetables();
    const std::filesystem::path senecaFile = platform::pathFromUtf8(state.rutaXml);
    const std::filesystem::path horariosFile = horariosPathFor(senecaFile);
    // Built once, then shared by the writer and the review so both see the same SOLUC rows.
    const auto lookups = timetable::indexedLookups(tables);  // the file's and the review's
    // The dates are demanded only when some lesson is placed: with no activity to write they are
    // never used.
    if (anyLessonPlaced(tables, *lookups)) {
        requireDatesForActivities(period, environment.qtemp);
    }
    const std::filesystem::path page = reviewPathFor(senecaFile);
    // The file is complete and flushed in its temporary before the earlier page goes; only then
    // does it replace the earlier file, and the review runs once it is in place.
    platform::replaceFileAtomically(horariosFile, [&](const std::filesystem::path& temporary) {
        streamHorariosFile(
            horariosFile, temporary, document.declaration, [&](access::XmlStreamWriter& out) {
                // The header gets the academic year, the current date and time in regional form,
                // and the number of teachers in PROFT.
                seneca::writeHorariosDocument(
                    out, {year, platform::regionalDateTimeNow(), open.proft().recordCount()},
                    [&](access::XmlStreamWriter& timetables) {
                        timetable::EscribeHorariosRegulares(timetables, period.inicio, period.fin,
                                                            tables, *lookups);
                    });
            });
        removeEarlierReviewPage(page);
    });
    std::optional<timetable::Review> review;
    bool pageWritten = false;
    {
        // The weeks put aside go as soon as the page is written, before the message shows.
        const timetable::FrameNames frames = exporting::frameNamesByCode(*state.school);
        timetable::ReviewPage reviewPage(page, frames);
        std::string reviewProblem;
        try {
            // The file is already in place, so a failing review is caught and its text kept for
            // the page's report instead of ending the run.
            review = timetable::reviewTimetables(
                tables, *lookups, &open.aulat(),
                [&reviewPage](const timetable::ReviewedTeacher& teacher,
                              const std::vector<timetable::FrameSlot>& slots) {
                    reviewPage.addWeek(teacher, slots);
                });
        } catch (const std::exception& error) {
            reviewProblem = error.what();
        }
        // The tables close before the page is written and before the final message.
        open.closeAll();
        pageWritten = writeReviewPage(
            review, reviewProblem, reviewPage, page,
            {seneca::academicYearText(year), platform::dateInWordsNow(), frames}, seam);
    }

    cursor.restore();
    // The page path is passed on only when it was written, so the message never points to an
    // absent page.
    const auto written = pageWritten ? std::optional(page) : std::nullopt;
    // No step back is given, so this message offers no undo; the findings are the review's
    // summary, empty without a review.
    seam.showFinished({finishedText(horariosFile, review, written), written, std::nullopt,
                       review ? timetable::reviewSummary(*review, pageWritten) : std::string()});
    // Not undone: Resultado 1 and the buttons disabled.
    endFinishedRun(state, seam);
    return RunOutcome::Finished;
}

}  // namespace

std::filesystem::path reviewPathFor(const std::filesystem::path& senecaFile) {
    std::filesystem::path page = horariosPathFor(senecaFile);
    page += ".revision.html";
    return page;
}

std::filesystem::path horariosPathFor(const std::filesystem::path& senecaFile) {
    return senecaFile.parent_path() /
           platform::pathFromUtf8("ResultadoQuimbo" + platform::pathToUtf8(senecaFile.filename()));
}

RunOutcome runTimetableExport(ProcessState& state, Seam& seam, const Environment& environment) {
    // An outcome here means the run ended while choosing the file (cancelled or file missing).
    if (const auto ended = chooseExistingFile(state, seam)) {
        return *ended;
    }
    if (!loadSenecaFile(state, seam, "No se ha escrito ningún archivo.")) {
        return RunOutcome::Refused;
    }
    const seneca::ExchangeDocument& document = *state.documentoXml;
    // The session lives until the run returns, keeping the directory this run's throughout; a
    // tidy-up warning is shown and the run goes on.
    const exchange::ExchangeSession session(environment.qtemp);
    if (const auto& warning = session.tidyUpWarning()) {
        seam.showMessage(*warning);
    }
    // Declared after the session, so the normal cursor comes back on every exit, exceptions
    // included.
    WaitCursor cursor(seam);
    try {
        return writeHorarios(state, seam, environment, document, cursor);
    } catch (const std::bad_alloc&) {
        throw Error(
            "No hay memoria suficiente para escribir el archivo HORARIOS. No se ha "
            "escrito ningún archivo.");
    }
}

}  // namespace quimbo::app
