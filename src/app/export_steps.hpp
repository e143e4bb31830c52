#pragma once

// The nine steps of an export and the order they run in: the periods and the courses, then the
// subjects beside the units, teachers and rooms, the offers once both are built, and the time
// slots last.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/process_state.hpp"
#include "app/seam.hpp"
#include "export/subject_names.hpp"
#include "levels/level_proposals.hpp"

namespace quimbo::app {

// Builds the nine working tables in `work` and returns the codes of the time frames chosen for
// Tempario; nothing when the course dialog's forced exit ends the run after the first two (only
// PERIODOS and CURSOST are then in `work`). An error is the one that the steps one after another
// would have met first.
std::optional<std::vector<std::string>> buildTables(
    ProcessState& state, Seam& seam, const Environment& environment,
    const levels::LevelSources& levels, const std::filesystem::path& work,
    const std::vector<exporting::SubjectName>& subjectNames);

}  // namespace quimbo::app
