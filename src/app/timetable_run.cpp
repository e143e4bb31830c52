#include "app/timetable_run.hpp"

#include <algorithm>
#include <functional>
#include <new>
#include <string_view>
#include <system_error>

#include "access/table.hpp"
#include "access/xml_stream_writer.hpp"
#include "app/chosen_file.hpp"
#include "app/run_end.hpp"
#include "common/error.hpp"
#include "exchange/exchange_session.hpp"
#include "export/time_frames.hpp"
#include "platform/atomic_file.hpp"
#include "platform/file_moves.hpp"
#include "platform/local_time.hpp"
#include "platform/paths.hpp"
#include "platform/scratch_file.hpp"
#include "seneca/horarios_document.hpp"
#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"
#include "timetable/escribe_horarios_regulares.hpp"
#include "timetable/review.hpp"
#include "timetable/timetable_lookups.hpp"
#include "timetable/working_set_tables.hpp"

namespace quimbo::app {

namespace {

struct Period {
    std::string inicio;
    std::string fin;
};

Period readPeriod(const std::filesystem::path& qtemp) {
    access::Table periods(qtemp, tempario::kPeriodos);
    periods.open();
    periods.first();
    Period period{periods.asText("F_INICIO"), periods.asText("F_FIN")};
    periods.close();
    return period;
}

// Streams the document into the temporary file through which `path` is replaced.
void streamHorariosFile(const std::filesystem::path& path, const std::filesystem::path& temporary,
                        const access::XmlDeclaration& declaration,
                        const std::function<void(access::XmlStreamWriter&)>& write) {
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
    if (!platform::removeFile(page)) {
        throw Error("No se puede quitar la página de revisión anterior " +
                    platform::pathToUtf8(page) +
                    ", que ya no correspondería al nuevo archivo HORARIOS. Compruebe que no "
                    "está abierta en otro programa. No se ha escrito ningún archivo.");
    }
}

// The teachers' weeks of the review page, put aside on disk as the review makes them: the page
// opens with what the review found in all of them, so they are written after it.
class WeeksAside {
  public:
    WeeksAside(const std::filesystem::path& page, const timetable::FrameNames& frameNames)
        : page_(page), frameNames_(frameNames), weeks_(page) {}
    void add(const timetable::ReviewedTeacher& teacher,
             const std::vector<timetable::FrameSlot>& slots) {
        weeks_.append(timetable::weekHtml(teacher, slots, frameNames_));
    }
    // The whole page: the review's summary and findings, the weeks, the end.
    void writePage(const timetable::Review& review, const std::string& title,
                   const timetable::PageHeading& heading) {
        platform::replaceFileAtomically(page_, [&](const std::filesystem::path& temporary) {
            platform::writeThroughDescriptor(page_, temporary, [&](int descriptor) {
                const auto put = [descriptor](std::string_view bytes) {
                    return platform::writeAllTo(descriptor, bytes);
                };
                return put(timetable::reviewHtmlStart(review, title, heading)) &&
                       weeks_.readBack(put) && put(timetable::reviewHtmlEnd());
            });
        });
    }

  private:
    std::filesystem::path page_;
    const timetable::FrameNames& frameNames_;
    platform::ScratchFile weeks_;
};

// Writes the review page after the HORARIOS file; a failure is reported and undoes nothing. True
// when the page was written.
bool writeReviewPage(const std::optional<timetable::Review>& review, const std::string& problem,
                     WeeksAside& weeks, const std::filesystem::path& page,
                     const timetable::PageHeading& heading, Seam& seam) {
    try {
        if (!review) {
            throw Error(problem);
        }
        const std::string timetables = platform::pathToUtf8(page.stem().stem().filename());
        weeks.writePage(*review, "Archivo para Séneca: " + timetables, heading);
        return true;
    } catch (const std::exception& error) {
        seam.showMessage("El archivo HORARIOS se ha escrito, pero no la página de revisión " +
                         platform::pathToUtf8(page) + ": " + error.what());
        return false;
    }
}

// "2026/2027" for the academic year that Séneca numbers 2026; empty when unknown.
std::string courseOf(const std::string& year) {
    const std::string trimmed = text::AllTrim(text::cp1252ToUtf8(year));
    if (trimmed.size() != 4 ||
        !std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return trimmed;
    }
    return trimmed + "/" + std::to_string(std::stoi(trimmed) + 1);
}

// The time frames' names as the Séneca file gives them, for the page.
timetable::FrameNames frameNamesOf(const seneca::ExchangeDocument& document) {
    timetable::FrameNames names;
    for (const exporting::TimeFrame& frame : exporting::framesOf(document)) {
        names.try_emplace(text::AllTrim(frame.code), text::AllTrim(frame.name));
    }
    return names;
}

// What the review found, in the words of the message that ends the run; the page is named only
// when it was written.
std::string reviewSummary(const timetable::Review& review, bool pageWritten) {
    if (review.noFindings()) {
        return "La revisión no ha encontrado nada que corregir.";
    }
    const int lessons = review.activitiesWithEmptyKey() + review.lostRowsInTotal();
    const std::size_t others = review.errors.size() + review.impossiblePositions.size() +
                               review.clashes.size() + review.withoutTimetable.size();
    std::string text = "La revisión ha encontrado ";
    if (lessons > 0) {
        text += std::to_string(lessons) + (lessons == 1 ? " clase" : " clases") +
                " que corregir (les falta algún dato de Séneca o no llegarán a Séneca)";
    }
    if (others > 0) {
        text += std::string(lessons > 0 ? " y " : "") + std::to_string(others) +
                (others == 1 ? " aviso más" : " avisos más");
    }
    return text + (pageWritten ? ". Los detalles están en la página de revisión." : ".");
}

std::string finishedText(const std::filesystem::path& horariosFile,
                         const std::optional<timetable::Review>& review,
                         const std::optional<std::filesystem::path>& page) {
    const bool pageWritten = page.has_value();
    std::string text = std::string(kProcesoFinalizado) + "\n\nArchivo HORARIOS para Séneca:\n" +
                       platform::pathToUtf8(horariosFile);
    if (review) {
        text += "\n\n" + reviewSummary(*review, pageWritten);
    }
    if (pageWritten) {
        text += "\n\nPágina de revisión:\n" + platform::pathToUtf8(*page);
    }
    return text;
}

// Everything after the file is loaded and the exchange directory is this run's.
RunOutcome writeHorarios(ProcessState& state, Seam& seam, const Environment& environment,
                         const seneca::ExchangeDocument& document, WaitCursor& cursor) {
    if (!platform::findFileIgnoringCase(environment.qtemp, "SOLUC.DBF")) {
        throw Error(
            "Tempario todavía no ha escrito ninguna solución de horario: falta SOLUC.DBF en " +
            platform::pathToUtf8(environment.qtemp) +
            ". Genere el horario en Tempario y guarde la solución; después vuelva a transformar "
            "los datos desde Tempario hacia Séneca. No se ha escrito ningún archivo.");
    }
    timetable::WorkingSetTables open(environment.qtemp);
    open.openForExport();
    const std::string year = seneca::academicYear(document);
    if (!platform::findFileIgnoringCase(environment.qtemp, "PERIODOS.DBF")) {
        cursor.restore();
        open.closeAll();
        seam.showMessage(kPeriodosNoEncontrado);
        return RunOutcome::PeriodosMissing;
    }
    const Period period = readPeriod(environment.qtemp);
    timetable::TimetableTables tables = open.timetables();
    const std::filesystem::path senecaFile = platform::pathFromUtf8(state.rutaXml);
    const std::filesystem::path horariosFile = horariosPathFor(senecaFile);
    const auto lookups = timetable::indexedLookups(tables);  // the file's and the review's
    const std::filesystem::path page = reviewPathFor(senecaFile);
    // The file is complete and flushed in its temporary before the earlier page goes; only then
    // does it replace the earlier file, and the review runs once it is in place.
    platform::replaceFileAtomically(horariosFile, [&](const std::filesystem::path& temporary) {
        streamHorariosFile(
            horariosFile, temporary, document.declaration, [&](access::XmlStreamWriter& out) {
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
        const timetable::FrameNames frames = frameNamesOf(document);
        WeeksAside weeks(page, frames);
        std::string reviewProblem;
        try {
            review = timetable::reviewTimetables(
                tables, *lookups, &open.aulat(),
                [&weeks](const timetable::ReviewedTeacher& teacher,
                         const std::vector<timetable::FrameSlot>& slots) {
                    weeks.add(teacher, slots);
                });
        } catch (const std::exception& error) {
            reviewProblem = error.what();
        }
        open.closeAll();
        pageWritten = writeReviewPage(review, reviewProblem, weeks, page,
                                      {courseOf(year), platform::dateInWordsNow(), frames}, seam);
    }

    cursor.restore();
    const auto written = pageWritten ? std::optional(page) : std::nullopt;
    seam.showFinished({finishedText(horariosFile, review, written), written, std::nullopt,
                       review ? reviewSummary(*review, pageWritten) : std::string()});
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
    if (const auto ended = chooseExistingFile(state, seam)) {
        return *ended;
    }
    if (!loadSenecaFile(state, seam, "No se ha escrito ningún archivo.")) {
        return RunOutcome::Refused;
    }
    const seneca::ExchangeDocument& document = *state.documentoXml;
    const exchange::ExchangeSession session(environment.qtemp);
    if (const auto& warning = session.tidyUpWarning()) {
        seam.showMessage(*warning);
    }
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
