#pragma once

// The export step that rebuilds AULAT, the rooms, from Séneca's DEPENDENCIAS.

#include <filesystem>

#include "seneca/school.hpp"

namespace quimbo::exporting {

// Rebuilds AULAT from DEPENDENCIAS: the room identifier is its own abbreviation.
void TraspasaAulas(const seneca::School& school, const std::filesystem::path& qtemp);

}  // namespace quimbo::exporting
