#pragma once

#include <filesystem>
#include <vector>

#include "access/xml_document.hpp"
#include "export/course_dialog.hpp"
#include "levels/level_proposals.hpp"

namespace quimbo::exporting {

enum class CoursesOutcome { Continuar, SalidaForzada };

// The courses of CURSOS_DEL_CENTRO that have a key and a name, as CURSOST keeps them.
std::vector<CourseEntry> coursesOf(const access::XmlDocument& document);

// Rebuilds CURSOST in `qtemp` from CURSOS_DEL_CENTRO with a proposed level and grade for each
// course (`sources`), then shows the course dialog (a fresh showing each time) until its check
// passes or the user leaves by the close box or forces the exit. `reintento` becomes true when
// the dialog is shown again.
CoursesOutcome TraspasaCursos(const access::XmlDocument& document,
                              const std::filesystem::path& qtemp, const LevelSources& sources,
                              CourseDialog& dialog, bool& reintento);

}  // namespace quimbo::exporting
