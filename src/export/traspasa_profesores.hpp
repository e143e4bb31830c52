#pragma once

// The export step that rebuilds PROFT, the teachers, from Séneca's EMPLEADOS.

#include <filesystem>

#include "seneca/school.hpp"

namespace quimbo::exporting {

// Rebuilds PROFT from EMPLEADOS: the initials of the three name parts, numbered 1, 2, 3… when
// taken (without regard to case), the full name and the Séneca identifiers.
void TraspasaProfesores(const seneca::School& school, const std::filesystem::path& qtemp);

}  // namespace quimbo::exporting
