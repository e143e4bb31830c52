#pragma once

// The export step that adds Séneca's activities (ACTIVIDADES) to ASIGNOMT.

#include <filesystem>

#include "export/subject_registry.hpp"
#include "seneca/school.hpp"

namespace quimbo::exporting {

// Appends the ACTIVIDADES to ASIGNOMT as activity rows (ESTAREA true) and empties the
// registration lists, which end with this step.
void TraspasaActividades(const seneca::School& school, const std::filesystem::path& qtemp,
                         SubjectRegistry& registro);

}  // namespace quimbo::exporting
