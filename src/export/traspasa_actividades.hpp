#pragma once

#include <filesystem>

#include "access/xml_document.hpp"
#include "export/subject_registry.hpp"

namespace quimbo::exporting {

// Appends the ACTIVIDADES to ASIGNOMT as activity rows (ESTAREA true) and empties the
// registration lists, which end with this step.
void TraspasaActividades(const access::XmlDocument& document, const std::filesystem::path& qtemp,
                         SubjectRegistry& registro);

}  // namespace quimbo::exporting
