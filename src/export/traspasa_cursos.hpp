#pragma once

// The export step that rebuilds CURSOST, the courses, and has their levels and grades checked in
// the course dialog.

#include <filesystem>
#include <vector>

#include "export/course_dialog.hpp"
#include "export/level_proposer.hpp"
#include "seneca/school.hpp"

namespace quimbo::exporting {

enum class CoursesOutcome { Continue, ForcedExit };

// The school's courses, as CURSOST keeps them.
std::vector<CourseEntry> coursesOf(const seneca::School& school);

// Rebuilds CURSOST in `qtemp` from the school's courses with a proposed level and grade for each
// course (asked of `propose`), then shows the course dialog (a fresh showing each time) until its
// check passes or the user leaves by the close box or forces the exit. `reintento` becomes true
// when the dialog is shown again.
CoursesOutcome TraspasaCursos(const seneca::School& school, const std::filesystem::path& qtemp,
                              const LevelProposer& propose, CourseDialog& dialog, bool& reintento);

}  // namespace quimbo::exporting
