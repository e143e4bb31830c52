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
#include "export/level_proposer.hpp"
#include "export/subject_names.hpp"

namespace quimbo::app {

enum class BuildOutcome {
    Built,       // the nine tables are in `work`
    ForcedExit,  // the course dialog's forced exit: only PERIODOS and CURSOST are in `work`
    Cancelled,   // the time-frame dialog called the export off: all but DIASHORAST are in `work`
};

// What building the tables came to, and the codes of the time frames chosen for Tempario when
// they were built.
struct BuiltTables {
    BuildOutcome outcome = BuildOutcome::Built;
    std::vector<std::string> frames;
};

// Builds the nine working tables in `work`, or stops where the user ended the run in a dialog.
// An error is the one that the steps one after another would have met first.
BuiltTables buildTables(ProcessState& state, Seam& seam, const Environment& environment,
                        const exporting::LevelProposer& propose, const std::filesystem::path& work,
                        const std::vector<exporting::SubjectName>& subjectNames);

}  // namespace quimbo::app
