#pragma once

// The export step that rebuilds GRUPOST, the units, from Séneca's UNIDADES.

#include <filesystem>

#include "common/lookup_strategy.hpp"
#include "seneca/school.hpp"

namespace quimbo::exporting {

// Rebuilds GRUPOST from the school's units: each unit takes its course's level, grade and
// description from CURSOST and the abbreviation level(5) + grade(1) + letter, A, B, C… per level
// and grade.
void TraspasaGrupos(const seneca::School& school, const std::filesystem::path& qtemp,
                    LookupStrategy strategy = LookupStrategy::Indexed);

}  // namespace quimbo::exporting
