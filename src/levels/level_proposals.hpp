#pragma once

// The level (NIVEL) and grade (CURSO) proposed for each course before the user checks them.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "export/level_proposer.hpp"
#include "levels/remembered_levels.hpp"
#include "levels/studies_table.hpp"

namespace quimbo::levels {

using exporting::CourseEntry;
using exporting::LevelAndGrade;

// Where the proposals come from: the table of known studies beside the program, and the answers
// of the last finished export, kept in the exchange directory that Tempario reads.
struct LevelSources {
    std::filesystem::path studiesTable;
    std::filesystem::path rememberedLevels;
    std::filesystem::path schoolStudiesTable;  // read over studiesTable when present
};
LevelSources levelSources(const std::filesystem::path& programDirectory,
                          const std::filesystem::path& exchangeDirectory);

// One proposal per course, in the same order:
// 1. the level and grade remembered for the same key, else for the same name;
// 2. otherwise the grade that the name states, and the level remembered for another course of
//    the same studies, else the level of the known studies that the name names, else a code of
//    the capitals of the name, the same for every grade of those studies and made different in
//    its first 5 characters from every other level proposed (ESO, ESO2...).
std::vector<LevelAndGrade> proposeLevels(const std::vector<CourseEntry>& courses,
                                         const StudiesTable& table,
                                         const RememberedLevels& remembered);

// The same, reading both sources. A table of known studies that is missing altogether counts as
// one that knows no studies (see missingStudiesTable); throws quimbo::Error when a table that
// is there cannot be read or is wrongly edited, and when the remembered levels cannot be read.
std::vector<LevelAndGrade> proposeLevels(const std::vector<CourseEntry>& courses,
                                         const LevelSources& sources);

// The proposer that the courses step asks, reading both sources as proposeLevels does; the tables
// of studies are read from the moment it is made, beside what the run does until it proposes.
exporting::LevelProposer proposerFor(const LevelSources& sources);

// The warning for the user when the table of known studies is missing: the answers can still
// be typed or given, so the export goes on, but the proposals are the poorer for it.
std::optional<std::string> missingStudiesTable(const LevelSources& sources);

}  // namespace quimbo::levels
