#pragma once

// The export step that rebuilds ASIGNOMT and ASIGNOMT2, the subjects, from Séneca's MATERIAS.

#include <filesystem>

#include "common/lookup_strategy.hpp"
#include "export/subject_names.hpp"
#include "export/subject_registry.hpp"
#include "seneca/school.hpp"

namespace quimbo::exporting {

// Rebuilds ASIGNOMT (one row per distinct subject, with a unique short code) and ASIGNOMT2 (the
// subject's code for each course offer) from the school's subjects, with the codes of
// SENEMATERIAS.DBF in `programDirectory` where it knows the subject.
void TraspasaMaterias(const seneca::School& school, const std::filesystem::path& qtemp,
                      const std::filesystem::path& programDirectory, SubjectRegistry& registro,
                      LookupStrategy strategy = LookupStrategy::Indexed);
// The same with the subjects' names already worked out (subjectNamesOf), as a run that also
// warns about them has them.
void TraspasaMaterias(const seneca::School& school, const std::filesystem::path& qtemp,
                      const std::filesystem::path& programDirectory, SubjectRegistry& registro,
                      const std::vector<SubjectName>& names,
                      LookupStrategy strategy = LookupStrategy::Indexed);

}  // namespace quimbo::exporting
