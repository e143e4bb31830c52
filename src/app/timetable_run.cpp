#include "app/timetable_run.hpp"

#include <algorithm>
#include <functional>
#include <new>
#include <string_view>
#include <system_error>

#include "access/table.hpp"
#include "access/xml_stream_writer.hpp"
#include "app/chosen_file.hpp"
#include "common/error.hpp"
#include "exchange/exchange_session.hpp"
#include "export/working_tables.hpp"
#include "platform/atomic_file.hpp"
#include "platform/file_moves.hpp"
#include "platform/local_time.hpp"
#include "platform/paths.hpp"
#include "platform/scratch_file.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"
#include "timetable/escribe_horarios_regulares.hpp"
#include "timetable/revision.hpp"
#include "timetable/seneca_writer.hpp"
#include "timetable/timetable_lookups.hpp"

namespace quimbo::app {

namespace {

// The nine tables of the main window, opened exclusively in this order and closed on any exit.
struct MainWindowTables {
    access::Table soluc;
    access::Table grupos;
    access::Table cursos;
    access::Table profesor;
    access::Table aulas;
    access::Table nomAsg;
    access::Table nomAsg2;
    access::Table tramos;
    access::Table asig;

    explicit MainWindowTables(const std::filesystem::path& qtemp)
        : soluc(qtemp, tables::kSolucion),
          grupos(qtemp, tables::kGrupos),
          cursos(qtemp, "CursosT"),
          profesor(qtemp, tables::kProfesores),
          aulas(qtemp, tables::kAulas),
          nomAsg(qtemp, tables::kAsignaturas),
          nomAsg2(qtemp, tables::kAsignaturas2),
          tramos(qtemp, tables::kTramos),
          asig(qtemp, tables::kAsignaciones) {}

    std::vector<access::Table*> inOrder() {
        return {&soluc, &grupos, &cursos, &profesor, &aulas, &nomAsg, &nomAsg2, &tramos, &asig};
    }
    void openAll() {
        for (access::Table* table : inOrder()) {
            table->open(access::OpenMode::Exclusive);
        }
    }
    void closeAll() {
        for (access::Table* table : inOrder()) {
            table->close();
        }
    }
};

struct Periodo {
    std::string inicio;
    std::string fin;
};

Periodo readPeriodo(const std::filesystem::path& qtemp) {
    access::Table periodos(qtemp, tables::kPeriodos);
    periodos.open();
    periodos.first();
    Periodo periodo{periodos.asText("F_INICIO"), periodos.asText("F_FIN")};
    periodos.close();
    return periodo;
}

// The academic year opens the data block: its first element (a comment or processing
// instruction before it is not data).
std::string academicYear(const access::XmlDocument& document) {
    const access::XmlNode first =
        document.selectSingleNode("/SERVICIO/BLOQUE_DATOS").firstChildElement();
    return clipper::Left(codepage::utf8ToCp1252(first.text()), 4);
}

// The HORARIOS document, written as it is made: the Séneca file's declaration (version and
// encoding) and our SERVICIO of module HORARIOS, nothing else of that file (not a document type,
// comment or processing instruction outside its root).
void writeHorariosDocument(access::XmlStreamWriter& out, const std::string& year,
                           const Periodo& periodo, int teachers, horario::TablasHorario& tablas,
                           horario::TimetableLookups& lookups) {
    out.startElement("SERVICIO");
    out.attribute("modulo", "HORARIOS");
    out.attribute("tipo", "I");
    out.attribute("autor", "TEMPARIO");
    out.attribute("fecha", platform::regionalDateTimeNow());
    out.startElement("BLOQUE_DATOS");
    horario::startGrupoDatos(out, "ANNO_ACADEMICO");
    horario::writeDato(out, "C_ANNO", year);
    out.endElement();
    horario::startGrupoDatos(out, "HORARIOS_REGULARES");
    out.attribute("registros", std::to_string(teachers));
    horario::EscribeHorariosRegulares(out, periodo.inicio, periodo.fin, tablas, lookups);
    out.endElement();
    out.endElement();
    out.endElement();
    out.finish();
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
    explicit WeeksAside(const std::filesystem::path& page) : page_(page), weeks_(page) {}
    void add(const horario::ProfesorRevisado& profesor,
             const std::vector<horario::Franja>& franjas) {
        weeks_.append(horario::semanaHtml(profesor, franjas));
    }
    // The whole page: the review's summary and findings, the weeks, the end.
    void writePage(const horario::Revision& revision, const std::string& titulo,
                   const horario::Portada& portada) {
        platform::replaceFileAtomically(page_, [&](const std::filesystem::path& temporary) {
            platform::writeThroughDescriptor(page_, temporary, [&](int descriptor) {
                const auto put = [descriptor](std::string_view bytes) {
                    return platform::writeAllTo(descriptor, bytes);
                };
                return put(horario::revisionHtmlInicio(revision, titulo, portada)) &&
                       weeks_.readBack(put) && put(horario::revisionHtmlFinal());
            });
        });
    }

  private:
    std::filesystem::path page_;
    platform::ScratchFile weeks_;
};

// Writes the review page after the HORARIOS file; a failure is reported and undoes nothing.
void writeReviewPage(const std::optional<horario::Revision>& revision, const std::string& problem,
                     WeeksAside& weeks, const std::filesystem::path& page,
                     const horario::Portada& portada, Seam& seam) {
    try {
        if (!revision) {
            throw Error(problem);
        }
        const std::string horarios = platform::pathToUtf8(page.stem().stem().filename());
        weeks.writePage(*revision, "Archivo para Séneca: " + horarios, portada);
    } catch (const std::exception& error) {
        seam.showMessage("El archivo HORARIOS se ha escrito, pero no la página de revisión " +
                         platform::pathToUtf8(page) + ": " + error.what());
    }
}

// "2026/2027" for the academic year that Séneca numbers 2026; empty when unknown.
std::string courseOf(const std::string& year) {
    const std::string trimmed = clipper::AllTrim(codepage::cp1252ToUtf8(year));
    if (trimmed.size() != 4 ||
        !std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return trimmed;
    }
    return trimmed + "/" + std::to_string(std::stoi(trimmed) + 1);
}

// What the review found, in the words of the message that ends the run.
std::string reviewSummary(const horario::Revision& revision) {
    if (revision.sinHallazgos()) {
        return "La revisión no ha encontrado nada que corregir.";
    }
    const int lessons = revision.actividadesConClaveVacia() + revision.filasPerdidasEnTotal();
    const std::size_t others = revision.errores.size() + revision.posicionesImposibles.size() +
                               revision.coincidencias.size() + revision.sinHorario.size();
    std::string text = "La revisión ha encontrado ";
    if (lessons > 0) {
        text += std::to_string(lessons) + (lessons == 1 ? " clase" : " clases") +
                " que corregir (les falta algún dato de Séneca o no llegarán a Séneca)";
    }
    if (others > 0) {
        text += std::string(lessons > 0 ? " y " : "") + std::to_string(others) +
                (others == 1 ? " aviso más" : " avisos más");
    }
    return text + ". Los detalles están en la página de revisión.";
}

std::string finishedText(const std::filesystem::path& horariosFile,
                         const std::optional<horario::Revision>& revision) {
    std::string text = std::string(kProcesoFinalizado) + "\n\nArchivo HORARIOS para Séneca:\n" +
                       platform::pathToUtf8(horariosFile);
    if (revision) {
        text += "\n\n" + reviewSummary(*revision);
    }
    return text;
}

// Everything after the file is loaded and the exchange directory is this run's.
RunOutcome writeHorarios(ProcessState& state, Seam& seam, const Environment& environment,
                         access::XmlDocument& document, WaitCursor& cursor) {
    if (!platform::findFileIgnoringCase(environment.qtemp, "SOLUC.DBF")) {
        throw Error(
            "Tempario todavía no ha escrito ninguna solución de horario: falta SOLUC.DBF en " +
            platform::pathToUtf8(environment.qtemp) +
            ". Genere el horario en Tempario y guarde la solución; después vuelva a transformar "
            "los datos desde Tempario hacia Séneca. No se ha escrito ningún archivo.");
    }
    MainWindowTables open(environment.qtemp);
    open.openAll();
    const std::string year = academicYear(document);
    if (!platform::findFileIgnoringCase(environment.qtemp, "PERIODOS.DBF")) {
        cursor.restore();
        open.closeAll();
        seam.showMessage(kPeriodosNoEncontrado);
        return RunOutcome::PeriodosMissing;
    }
    const Periodo periodo = readPeriodo(environment.qtemp);
    horario::TablasHorario tablas{open.soluc,  open.profesor, open.asig,   open.nomAsg,
                                  open.tramos, open.grupos,   open.nomAsg2};
    const std::filesystem::path senecaFile = platform::pathFromUtf8(state.rutaXml);
    const std::filesystem::path horariosFile = horariosPathFor(senecaFile);
    const auto lookups = horario::indexedLookups(tablas);  // the file's and the review's
    std::optional<horario::Revision> revision;
    std::string reviewProblem;
    WeeksAside weeks(revisionPathFor(senecaFile));
    // The file is complete and flushed in its temporary before the review runs and before the
    // earlier page goes; only then does it replace the earlier file.
    platform::replaceFileAtomically(horariosFile, [&](const std::filesystem::path& temporary) {
        streamHorariosFile(horariosFile, temporary, document.declaration(),
                           [&](access::XmlStreamWriter& out) {
                               writeHorariosDocument(out, year, periodo,
                                                     open.profesor.recordCount(), tablas, *lookups);
                           });
        try {
            revision =
                horario::revisarHorarios(tablas, *lookups, &open.aulas,
                                         [&weeks](const horario::ProfesorRevisado& profesor,
                                                  const std::vector<horario::Franja>& franjas) {
                                             weeks.add(profesor, franjas);
                                         });
        } catch (const std::exception& error) {
            reviewProblem = error.what();
        }
        open.closeAll();
        removeEarlierReviewPage(revisionPathFor(senecaFile));
    });
    writeReviewPage(revision, reviewProblem, weeks, revisionPathFor(senecaFile),
                    {courseOf(year), platform::regionalDateTimeNow()}, seam);

    cursor.restore();
    state.resultado = 1;
    const bool pageWritten = std::filesystem::exists(revisionPathFor(senecaFile));
    seam.showFinished({finishedText(horariosFile, revision),
                       pageWritten ? std::optional(revisionPathFor(senecaFile)) : std::nullopt,
                       std::nullopt});
    seam.disableButtons();
    if (state.modoAnfitrionActivo()) {
        seam.closeMainWindow();
    }
    return RunOutcome::Finished;
}

}  // namespace

std::filesystem::path revisionPathFor(const std::filesystem::path& senecaFile) {
    std::filesystem::path page = horariosPathFor(senecaFile);
    page += ".revision.html";
    return page;
}

std::filesystem::path horariosPathFor(const std::filesystem::path& senecaFile) {
    return senecaFile.parent_path() /
           platform::pathFromUtf8("ResultadoQuimbo" + platform::pathToUtf8(senecaFile.filename()));
}

RunOutcome BImportarClick(ProcessState& state, Seam& seam, const Environment& environment) {
    if (const auto ended = chooseExistingFile(state, seam)) {
        return *ended;
    }
    if (!loadSenecaFile(state, seam, "No se ha escrito ningún archivo.")) {
        return RunOutcome::Refused;
    }
    access::XmlDocument& document = *state.documentoXml;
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
