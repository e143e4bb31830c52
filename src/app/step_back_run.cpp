/*
 * Puts the exchange folder's step backs into Spanish sentences and carries out restores. The
 * describe functions and stepBackList read the kept entries, numbered from 1 for the most recent;
 * restoreQuestion and restoredText build the texts shown before and after a restore from a
 * StepBackInWords. The stepBackOf…Now functions make the notes stored with a new step back, which
 * inSentence later turns into the middle of a sentence. A restore runs inside an ExchangeSession
 * and then drops the copy of the tables as exported, since other tables are now in place.
 */
#include "app/step_back_run.hpp"

#include "access/table.hpp"
#include "app/review_page_place.hpp"
#include "app/tables_as_exported.hpp"
#include "exchange/exchange_session.hpp"
#include "exchange/step_back.hpp"
#include "platform/local_time.hpp"
#include "platform/paths.hpp"
#include "tempario/working_tables.hpp"

namespace quimbo::app {

// Example: "Tablas de trabajo de antes." loses its period, becomes "tablas de trabajo de antes"
// and then "las tablas de trabajo de antes"; "Las tablas … del X." becomes "las tablas … del X".
std::string inSentence(const std::string& description) {
    std::string words = description;
    if (words.ends_with(".")) {
        words.pop_back();
    }
    // Notes begin a line of their own ("Las tablas…", or "Tablas…" in older ones).
    if (!words.empty() && (words[0] == 'L' || words[0] == 'T')) {
        // Subtracting 'A' and adding 'a' lowers an ASCII capital; it is applied only to 'L' and
        // 'T', the letters notes start with.
        words[0] = static_cast<char>(words[0] - 'A' + 'a');
    }
    // Runs after the lowering, so a note that began with "Tablas" is matched here too.
    if (words.starts_with("tablas ")) {
        words = "las " + words;
    }
    return words;
}

// Each note starts with a capital and ends with a period, the form inSentence undoes.
std::string stepBackOfExportNow() {
    return "Las tablas de trabajo de Tempario que había antes de la exportación del " +
           platform::dateInWordsNow() + ".";
}

std::string stepBackOfExportNow(const std::filesystem::path& senecaFile) {
    return "Las tablas de trabajo de Tempario que había antes de la exportación del " +
           platform::dateInWordsNow() + ", desde " + platform::pathToUtf8(senecaFile.filename()) +
           ".";
}

std::string stepBackOfRestoreNow() {
    return "Las tablas de trabajo de Tempario que había antes de reponer las anteriores, el " +
           platform::dateInWordsNow() + ".";
}

std::optional<StepBackInWords> describeStepBack(const std::filesystem::path& qtemp) {
    const exchange::ExchangeFolder folder(qtemp);
    const auto description = exchange::stepBackDescription(folder);
    if (!description) {
        return std::nullopt;
    }
    return StepBackInWords{inSentence(*description), exchange::stepBackHoldsTables(folder)};
}

std::optional<StepBackInWords> describeStepBack(const std::filesystem::path& qtemp,
                                                std::size_t number) {
    const auto entries = exchange::listStepBacks(exchange::ExchangeFolder(qtemp));
    // Numbers are 1-based: 0 or one past the list gives nothing instead of reading outside it.
    if (number == 0 || number > entries.size()) {
        return std::nullopt;
    }
    const exchange::StepBackEntry& entry = entries[number - 1];
    return StepBackInWords{inSentence(entry.description), entry.holdsTables};
}

std::string restoreQuestion(const std::filesystem::path& qtemp, const StepBackInWords& stepBack) {
    const std::string folder = platform::pathToUtf8(qtemp);
    const std::string again =
        "\n\nLas tablas de ahora se guardan a su vez, así que también esto se podrá deshacer.";
    // A step back holding no tables means the restore empties the folder, so the question warns of
    // that instead of naming tables.
    if (!stepBack.holdsTables) {
        return "¿Deshacer el último cambio de las tablas de trabajo de Tempario?\n\nAntes de él "
               "no había tablas de trabajo de Tempario en " +
               folder + ", así que la carpeta se quedará sin ellas." + again;
    }
    return "¿Volver a poner las tablas de trabajo de Tempario que había antes?\n\nSe pondrán en " +
           folder + " " + stepBack.description + "." + again;
}

std::string restoredText(const std::filesystem::path& qtemp, const StepBackInWords& restored) {
    const std::string folder = platform::pathToUtf8(qtemp);
    // pageLeft is added after a blank line only when it says something.
    if (!restored.holdsTables) {
        return "Se han quitado de " + folder +
               " las tablas de trabajo de Tempario: antes del cambio deshecho no había ninguna, "
               "y la carpeta se ha quedado sin ellas." +
               (restored.pageLeft.empty() ? "" : "\n\n" + restored.pageLeft);
    }
    return "Se han repuesto en " + folder + " " + restored.description + "." +
           (restored.pageLeft.empty() ? "" : "\n\n" + restored.pageLeft);
}

namespace {

// "12 profesores, 6 unidades, 28 clases con profesor o aula asignados en Tempario"
std::string heldInWords(const std::filesystem::path& set) {
    // A table whose file is absent counts 0 rather than failing to open.
    const auto rows = [&](const char* table) {
        if (!platform::findFileIgnoringCase(set, tempario::dbfFileName(table))) {
            return 0;
        }
        access::Table open(set, table);
        open.open();
        const int count = open.recordCount();
        open.close();
        return count;
    };
    int assigned = 0;
    if (platform::findFileIgnoringCase(set, tempario::dbfFileName(tempario::kAsigt))) {
        access::Table asigt(set, tempario::kAsigt);
        asigt.open();
        for (asigt.first(); !asigt.eof(); asigt.next()) {
            // A row of ASIGT counts once when either CPROF or CAULA is non-empty, not once per
            // field.
            assigned += !asigt.asText("CPROF").empty() || !asigt.asText("CAULA").empty() ? 1 : 0;
        }
        asigt.close();
    }
    const auto counted = [](int n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    return counted(rows(tempario::kProft), "profesor", "profesores") + ", " +
           counted(rows(tempario::kGrupost), "unidad", "unidades") + ", " +
           counted(assigned, "clase con profesor o aula asignados",
                   "clases con profesor o aula asignados") +
           " en Tempario";
}

}  // namespace

std::vector<std::string> stepBackList(const std::filesystem::path& qtemp) {
    std::vector<std::string> lines;
    for (const exchange::StepBackEntry& entry :
         exchange::listStepBacks(exchange::ExchangeFolder(qtemp))) {
        // The note's final period goes so that the counts can follow after a colon.
        std::string line = std::to_string(entry.number) + ". " + entry.description;
        if (line.ends_with(".")) {
            line.pop_back();
        }
        line +=
            entry.holdsTables ? ": " + heldInWords(entry.set) + "." : ": ninguna tabla de trabajo.";
        lines.push_back(line);
    }
    return lines;
}

std::optional<StepBackInWords> restoreStepBackNumber(
    const std::filesystem::path& qtemp, std::size_t number,
    const std::function<void(const std::string&)>& warn) {
    // The session holds the directory for the listing and the restore alike; a tidy-up warning
    // goes to `warn` and the restore still goes on.
    const exchange::ExchangeSession session(qtemp);
    if (const auto& warning = session.tidyUpWarning()) {
        warn(*warning);
    }
    const auto entries = exchange::listStepBacks(session.folder());
    if (number == 0 || number > entries.size()) {
        return std::nullopt;
    }
    // Read before the restore, which shifts the list: the replaced tables become entry 1.
    const bool holdsTables = entries[number - 1].holdsTables;
    // The note given is the one stored with the tables being put aside, so a later restore can
    // describe them.
    const auto restored = exchange::restoreStepBack(session, stepBackOfRestoreNow(), number);
    if (!restored) {
        return std::nullopt;
    }
    // The copy described the tables just taken away; without this the next review would compare
    // against the wrong set.
    forgetTablesAsExported(session.folder());
    return StepBackInWords{inSentence(*restored), holdsTables,
                           takeAwayPageOfTablesTakenAway(session.folder())};
}

std::optional<StepBackInWords> restoreStepBack(
    const std::filesystem::path& qtemp, const std::function<void(const std::string&)>& warn) {
    // Number 1 is the most recent step back.
    return restoreStepBackNumber(qtemp, 1, warn);
}

}  // namespace quimbo::app
