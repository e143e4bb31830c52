#pragma once

// The export step that rebuilds GRUPOST, the units, from Séneca's UNIDADES.

#include <filesystem>

#include "common/lookup_strategy.hpp"
#include "seneca/exchange_document.hpp"

namespace quimbo::exporting {

// Rebuilds GRUPOST from UNIDADES: each unit takes its course's level, grade and description
// from CURSOST and the abbreviation level(5) + grade(1) + letter, A, B, C… per level and grade.
void TraspasaGrupos(const seneca::ExchangeDocument& document, const std::filesystem::path& qtemp,
                    LookupStrategy strategy = LookupStrategy::Indexed);

}  // namespace quimbo::exporting
