#include "app/export_run.hpp"

#include <new>

#include "app/chosen_file.hpp"
#include "common/error.hpp"
#include "exchange/exchange_session.hpp"
#include "exchange/working_set_replacement.hpp"
#include "export/level_proposals.hpp"
#include "export/remembered_levels.hpp"
#include "export/traspasa_actividades.hpp"
#include "export/traspasa_asignaciones.hpp"
#include "export/traspasa_aulas.hpp"
#include "export/traspasa_cursos.hpp"
#include "export/traspasa_grupos.hpp"
#include "export/traspasa_materias.hpp"
#include "export/traspasa_periodos.hpp"
#include "export/traspasa_profesores.hpp"
#include "export/traspasa_tramos.hpp"
#include "platform/local_time.hpp"

namespace quimbo::app {

namespace {

constexpr const char* kNadaModificado = "No se ha modificado ninguna tabla de trabajo de Tempario.";

// The nine steps, each building its tables in `work`; false when the course dialog's forced
// exit ends the run after the first two.
bool buildTables(ProcessState& state, Seam& seam, const Environment& environment,
                 const exporta::LevelSources& levels, const std::filesystem::path& work) {
    const access::XmlDocument& document = *state.documentoXml;
    exporta::TraspasaPeriodos(document, work);
    if (exporta::TraspasaCursos(document, work, levels, seam.courseDialog(), state.reintento) ==
        exporta::CursosOutcome::SalidaForzada) {
        return false;
    }
    // Every run starts with empty registration lists, whatever an earlier failed run left.
    state.registroMaterias.clear();
    exporta::TraspasaMaterias(document, work, environment.programDirectory, state.registroMaterias);
    exporta::TraspasaActividades(document, work, state.registroMaterias);
    exporta::TraspasaProfesores(document, work);
    exporta::TraspasaAulas(document, work);
    exporta::TraspasaGrupos(document, work);
    exporta::TraspasaAsignaciones(document, work);
    exporta::TraspasaTramos(document, work, seam.frameDialog(), state.reintento);
    return true;
}

// The steps' errors reach the user with the assurance that the tables are as they were.
// A table is named where the user knows it, never in the hidden folder where it is built.
bool buildTablesOrExplain(ProcessState& state, Seam& seam, const Environment& environment,
                          const exporta::LevelSources& levels,
                          const exchange::ExchangeFolder& folder,
                          const std::filesystem::path& work) {
    try {
        return buildTables(state, seam, environment, levels, work);
    } catch (const Error& error) {
        throw Error(exchange::withTablesNamedAsTheUserKnowsThem(folder, error.what()) + " " +
                    kNadaModificado);
    } catch (const std::bad_alloc&) {
        throw Error(std::string("No hay memoria suficiente para terminar la exportación. ") +
                    kNadaModificado);
    }
}

}  // namespace

RunOutcome BExportarClick(ProcessState& state, Seam& seam, const Environment& environment) {
    if (!chooseExistingFile(state, seam)) {
        return RunOutcome::MissingFile;
    }
    if (!loadSenecaFile(state, seam, kNadaModificado)) {
        return RunOutcome::Refused;
    }
    if (!seam.acceptDocument(*state.documentoXml)) {
        return RunOutcome::AnswersRefused;
    }
    // The tables are built apart and replace the working tables all at once, only when the run
    // ends as it should: a failure, a table held elsewhere or a kill leaves them as they were.
    const exchange::ExchangeSession session(environment.qtemp);
    if (const auto& warning = session.tidyUpWarning()) {
        seam.showMessage(*warning);
    }
    exchange::requireWorkingTablesFree(environment.qtemp);
    WaitCursor cursor(seam);
    const exchange::StagingFolder staging(session.folder());
    const exporta::LevelSources levels =
        exporta::levelSources(environment.programDirectory, environment.qtemp);
    if (const auto warning = exporta::missingStudiesTable(levels)) {
        seam.showMessage(*warning);
    }
    const bool finished =
        buildTablesOrExplain(state, seam, environment, levels, session.folder(), staging.path());
    // The forced exit keeps the new PERIODOS and CURSOST; the other seven stay as they were.
    exchange::replaceWorkingTables(session.folder(), exchange::WhenNotStaged::Keep,
                                   "Tablas de trabajo de Tempario tal como estaban antes de la "
                                   "exportación del " +
                                       platform::regionalDateTimeNow() + ".");
    cursor.restore();
    if (!finished) {
        seam.closeMainWindow();
        return RunOutcome::ForcedExit;
    }
    // Only a finished run is remembered, from CURSOST where Tempario now reads it.
    if (const auto warning = exporta::rememberLevels(environment.qtemp, levels.rememberedLevels)) {
        seam.showMessage(*warning);
    }
    state.resultado = 1;
    seam.showMessage(kProcesoFinalizado);
    seam.disableButtons();
    if (state.modoAnfitrionActivo()) {
        seam.closeMainWindow();
    }
    return RunOutcome::Finished;
}

}  // namespace quimbo::app
