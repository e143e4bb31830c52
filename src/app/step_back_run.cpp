#include "app/step_back_run.hpp"

#include "app/review_page_place.hpp"
#include "exchange/exchange_session.hpp"
#include "exchange/step_back.hpp"
#include "platform/local_time.hpp"
#include "platform/paths.hpp"

namespace quimbo::app {

std::string inSentence(const std::string& description) {
    std::string words = description;
    if (words.ends_with(".")) {
        words.pop_back();
    }
    // Notes begin a line of their own ("Las tablas…", or "Tablas…" in older ones).
    if (!words.empty() && (words[0] == 'L' || words[0] == 'T')) {
        words[0] = static_cast<char>(words[0] - 'A' + 'a');
    }
    if (words.starts_with("tablas ")) {
        words = "las " + words;
    }
    return words;
}

std::string stepBackOfExportNow() {
    return "Las tablas de trabajo de Tempario que había antes de la exportación del " +
           platform::dateInWordsNow() + ".";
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

std::string restoreQuestion(const std::filesystem::path& qtemp, const StepBackInWords& stepBack) {
    const std::string folder = platform::pathToUtf8(qtemp);
    const std::string again =
        "\n\nLas tablas de ahora se guardan a su vez, así que también esto se podrá deshacer.";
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
    if (!restored.holdsTables) {
        return "Se han quitado de " + folder +
               " las tablas de trabajo de Tempario: antes del cambio deshecho no había ninguna, "
               "y la carpeta se ha quedado sin ellas." +
               (restored.pageLeft.empty() ? "" : "\n\n" + restored.pageLeft);
    }
    return "Se han repuesto en " + folder + " " + restored.description + "." +
           (restored.pageLeft.empty() ? "" : "\n\n" + restored.pageLeft);
}

std::optional<StepBackInWords> restoreStepBack(
    const std::filesystem::path& qtemp, const std::function<void(const std::string&)>& warn) {
    const exchange::ExchangeSession session(qtemp);
    if (const auto& warning = session.tidyUpWarning()) {
        warn(*warning);
    }
    const bool holdsTables = exchange::stepBackHoldsTables(session.folder());
    const auto restored = exchange::restoreStepBack(session, stepBackOfRestoreNow());
    if (!restored) {
        return std::nullopt;
    }
    return StepBackInWords{inSentence(*restored), holdsTables,
                           takeAwayPageOfTablesTakenAway(session.folder())};
}

}  // namespace quimbo::app
