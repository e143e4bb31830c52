#include "app/chosen_file.hpp"

#include <new>
#include <system_error>

#include "app/wrong_file.hpp"
#include "common/error.hpp"
#include "platform/paths.hpp"
#include "seneca/exchange_document.hpp"
#include "seneca/school_reading.hpp"

namespace quimbo::app {

std::optional<std::string> notAFile(const std::string& file) {
    std::error_code error;
    const std::filesystem::path path = platform::pathFromUtf8(file);
    if (!file.empty() && std::filesystem::is_directory(path, error)) {
        return file +
               " es una carpeta, no un archivo de Séneca. Elija el archivo XML que "
               "exportó de Séneca.";
    }
    if (file.empty() || !std::filesystem::is_regular_file(path, error)) {
        return kNoExisteArchivo;
    }
    return std::nullopt;
}

std::optional<RunOutcome> chooseExistingFile(ProcessState& state, Seam& seam) {
    const auto chosen = seam.chooseFile();
    if (!chosen) {
        // A cancelled choice is no choice: nothing is done and nothing is said. Embedded, the
        // window was opened for this one conversion, so it closes telling Tempario that no file
        // was given, as it always has been told when none was.
        if (state.inHostMode()) {
            state.resultado = -1;
            seam.closeMainWindow();
        }
        return RunOutcome::Cancelled;
    }
    state.rutaXml = *chosen;
    if (const auto problem = notAFile(state.rutaXml)) {
        seam.showMessage(*problem);
        if (state.inHostMode()) {
            state.resultado = -1;
            seam.closeMainWindow();
        }
        return RunOutcome::MissingFile;
    }
    return std::nullopt;
}

std::optional<std::string> refusalOf(const std::string& file, const access::XmlLoadResult& loaded,
                                     const seneca::ExchangeDocument& document) {
    if (!loaded.wellFormed || !seneca::hasDataBlock(document)) {
        // A page of ours or a table, chosen for the Séneca file beside it, is named for what it is.
        if (auto wrong = wrongFileDescription(file)) {
            return wrong;
        }
    }
    if (!loaded.wellFormed) {
        return "El archivo " + file + " no es un documento XML válido (línea " +
               std::to_string(loaded.line) + ": " + loaded.message + ").";
    }
    if (seneca::isHorariosDocument(document)) {
        return "El archivo " + file +
               " es un documento HORARIOS, el que este programa escribe para Séneca, no un "
               "archivo exportado desde Séneca. Elija el archivo que exportó de Séneca (el que "
               "no empieza por «ResultadoQuimbo»).";
    }
    if (!seneca::hasDataBlock(document)) {
        return "El archivo " + file +
               " no es un archivo de intercambio de Séneca: le falta el bloque "
               "SERVICIO/BLOQUE_DATOS con datos.";
    }
    return std::nullopt;
}

bool loadSenecaFile(ProcessState& state, Seam& seam, const std::string& nothingDone) {
    const auto noMemory = [&] {
        return Error("No hay memoria suficiente para leer el archivo " + state.rutaXml +
                     ". Cierre otros programas y vuelva a intentarlo. " + nothingDone);
    };
    state.documentoXml = std::make_unique<seneca::ExchangeDocument>();
    state.school.reset();
    access::XmlLoadResult loaded;
    try {
        loaded = seneca::loadExchangeDocument(platform::pathFromUtf8(state.rutaXml),
                                              *state.documentoXml);
    } catch (const std::bad_alloc&) {
        throw noMemory();
    } catch (const Error& error) {
        throw Error(std::string(error.what()) + " " + nothingDone);
    }
    if (const auto refusal = refusalOf(state.rutaXml, loaded, *state.documentoXml)) {
        seam.showMessage(*refusal + " " + nothingDone);
        return false;
    }
    try {
        state.school = std::make_unique<seneca::School>(
            seneca::readSchool(std::move(state.documentoXml->groups)));
    } catch (const std::bad_alloc&) {
        throw noMemory();
    }
    return true;
}

}  // namespace quimbo::app
