#pragma once

// The name under which each Séneca subject reaches Tempario. Tempario tells subjects apart by the
// name that ASIGNOMT stores (cut to its field, in Windows-1252), and a subject's lessons go back
// to Séneca under the key of the subject found by that name; so two different Séneca subjects
// whose names Tempario would hold alike get names of their own, and the change is told.

#include <string>
#include <vector>

#include "seneca/school.hpp"

namespace quimbo::exporting {

struct SubjectName {
    std::string name;     // Windows-1252, as the steps store and look it up
    std::string renamed;  // UTF-8: why it is not the file's own name; empty when it is
};

// One entry per subject of the school, in its order.
std::vector<SubjectName> subjectNamesOf(const seneca::School& school);

}  // namespace quimbo::exporting
