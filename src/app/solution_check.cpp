/*
 * Blocks a timetable export whose SOLUC was saved against working tables that have since been
 * replaced and whose codes now point elsewhere. The check takes SOLUC's last-write time, asks the
 * exchange folder which kept tables were in place at that moment, and compares their codes with
 * those in `qtemp` through movedCodes. Each missing piece (no SOLUC, no time, no tables of that
 * time) makes it return quietly and let the export go on. Only when codes moved does it throw,
 * listing each one in words.
 */
#include "app/solution_check.hpp"

#include "common/error.hpp"
#include "exchange/exchange_folder.hpp"
#include "exchange/step_back.hpp"
#include "export/moved_codes.hpp"
#include "platform/file_times.hpp"
#include "platform/local_time.hpp"
#include "platform/paths.hpp"
#include "tempario/working_tables.hpp"
#include "text/codepage.hpp"

namespace quimbo::app {

namespace {

// "el profesor MMV era la clave 201 y ahora es la 202"
std::string movedInWords(const exporting::MovedCode& moved) {
    // Codes and keys come from the tables in CP1252 and are converted so the message stays UTF-8;
    // an empty key reads as having no key at all.
    const auto key = [](const std::string& keys) {
        return keys.empty() ? std::string("ninguna clave de Séneca")
                            : "la clave " + text::cp1252ToUtf8(keys);
    };
    return moved.thing + " " + text::cp1252ToUtf8(moved.code) + " era " + key(moved.before) +
           " y ahora es " + key(moved.now);
}

}  // namespace

void requireSolutionOfTheTablesInPlace(const std::filesystem::path& qtemp) {
    const auto soluc =
        platform::findFileIgnoringCase(qtemp, tempario::dbfFileName(tempario::kSoluc));
    if (!soluc) {
        return;
    }
    // Without a readable write time nothing can be compared, so the check passes rather than
    // stopping the export.
    const auto written = platform::lastWritten(*soluc);
    if (!written) {
        return;
    }
    const exchange::ExchangeFolder folder(qtemp);
    // Empty when no kept set covers that moment: SOLUC is then taken as made with the tables in
    // place.
    const auto tablesOfTheSolution = exchange::tablesInPlaceAt(folder, *written);
    if (!tablesOfTheSolution) {
        return;
    }
    const std::vector<exporting::MovedCode> moved =
        exporting::movedCodes(*tablesOfTheSolution, qtemp);
    if (moved.empty()) {
        return;
    }
    // May be absent; the message then falls back to SOLUC's own date.
    const auto replacedAt = exchange::stepBackReplacedAt(folder);
    std::string list;
    for (const exporting::MovedCode& code : moved) {
        list += "\n- " + movedInWords(code);
    }
    throw Error("La solución de Tempario " + platform::pathToUtf8(*soluc) + " se guardó el " +
                platform::dateInWords(*written) +
                ", antes de que se pusieran las tablas de trabajo de ahora (el " +
                platform::dateInWords(replacedAt.value_or(*written)) +
                "), y desde entonces estos códigos significan otra cosa:" + list +
                "\nEnviarla a Séneca pondría esas clases bajo otra clave. Vuelva a hacer el "
                "horario en Tempario con las tablas de ahora y guarde la solución; o, si quiere "
                "el horario de antes, vuelva a las tablas de trabajo anteriores (quimbo "
                "restaurar, o «Volver a las tablas de trabajo anteriores…» en la ventana). No se "
                "ha escrito ningún archivo.");
}

}  // namespace quimbo::app
