#pragma once

// The step back as both front ends offer it: the working tables as they were before the last
// replacement, described and put back under the exchange directory's run lock.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quimbo::app {

// The step back in the words of a sentence: "las tablas de trabajo de Tempario que había antes de
// la exportación del 13/12/2026 a las 15:17", and whether it holds any table at all.
struct StepBackInWords {
    std::string description;
    bool holdsTables = true;
    // After a restore: why the review page of the tables taken away is still there; empty when
    // it is gone, or there was none.
    std::string pageLeft = {};
};

// The line of a step back's note as it reads inside a sentence.
std::string inSentence(const std::string& description);

// The step back's line for an export made now (of the Séneca file named, when given), and for a
// restore made now.
std::string stepBackOfExportNow();
std::string stepBackOfExportNow(const std::filesystem::path& senecaFile);
std::string stepBackOfRestoreNow();

// What the step back holds and since when; nothing when there is nothing to restore.
// Throws quimbo::Error when the exchange directory's folder cannot be read.
std::optional<StepBackInWords> describeStepBack(const std::filesystem::path& qtemp);
// The same of step back `number`, 1 the most recent; nothing when there is no such step back.
std::optional<StepBackInWords> describeStepBack(const std::filesystem::path& qtemp,
                                                std::size_t number);

// The confirmation before a restore, and what the user reads after it.
std::string restoreQuestion(const std::filesystem::path& qtemp, const StepBackInWords& stepBack);
std::string restoredText(const std::filesystem::path& qtemp, const StepBackInWords& restored);

// Each step back kept, one line each, the most recent first: its number, when and from what it
// was put aside, and what it holds ("12 profesores, 6 unidades, 28 clases con profesor o aula
// asignados en Tempario"). Throws quimbo::Error when the exchange directory's folder cannot be
// read.
std::vector<std::string> stepBackList(const std::filesystem::path& qtemp);

// Puts step back `number` (1 the most recent) in place of the working tables, all at once; the
// tables it replaces become the most recent step back. Nothing, and nothing changed, when there is
// no step back of that number; otherwise as restoreStepBack below.
std::optional<StepBackInWords> restoreStepBackNumber(
    const std::filesystem::path& qtemp, std::size_t number,
    const std::function<void(const std::string&)>& warn = [](const std::string&) {});

// Puts the step back in place of the working tables, all at once; the tables it replaces become
// the new step back, and the review page that described them goes. Returns what was put back;
// nothing, and nothing changed, when there is no step back. Throws quimbo::Error when another run
// is using the directory or a table cannot be moved (nothing changed then). `warn` receives what
// the start of the run could not tidy up, when something keeps failing.
std::optional<StepBackInWords> restoreStepBack(
    const std::filesystem::path& qtemp,
    const std::function<void(const std::string&)>& warn = [](const std::string&) {});

}  // namespace quimbo::app
