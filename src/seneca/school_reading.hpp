#pragma once

// Reading the school out of an exchange document's groups, once: where each value stands in its
// record, which records the steps pass over, and the two orders of a subject's name and
// identifier are known here and nowhere else.

#include <vector>

#include "seneca/exchange_document.hpp"
#include "seneca/school.hpp"

namespace quimbo::seneca {

// The school of the groups, in one pass; their values are taken over, not copied, so a caller
// done with the groups moves them in.
School readSchool(std::vector<Group> groups);

}  // namespace quimbo::seneca
