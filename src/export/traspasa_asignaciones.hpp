#pragma once

// The export step that rebuilds ASIGT, the assignments of subjects to units.

#include <filesystem>

#include "common/lookup_strategy.hpp"
#include "export/subject_names.hpp"
#include "seneca/school.hpp"

namespace quimbo::exporting {

// Rebuilds ASIGT: for every subject of the school whose name has a code in ASIGNOMT, one row for
// each GRUPOST unit of its course offer, with four one-hour lessons a week.
void TraspasaAsignaciones(const seneca::School& school, const std::filesystem::path& qtemp,
                          LookupStrategy strategy = LookupStrategy::Indexed);
// The same with the subjects' names already worked out (subjectNamesOf).
void TraspasaAsignaciones(const seneca::School& school, const std::filesystem::path& qtemp,
                          const std::vector<SubjectName>& names,
                          LookupStrategy strategy = LookupStrategy::Indexed);

}  // namespace quimbo::exporting
