#pragma once

// The fields that hold another value in the tables an export wrote than in those it replaced,
// row by row: lessons whose hours went back to 4, abbreviations changed, capacities emptied.
// Rows are matched by their Séneca keys (one typed in Tempario by its name).

#include <optional>
#include <vector>

#include "export/export_review.hpp"

namespace quimbo::exporting {

// Each compared field of each table that changed in some row, in the tables' and fields' order.
// The fields that only copy another table's (ASIGT's unit and subject, GRUPOST's course) or that
// the review tells otherwise (names, levels, teachers and rooms of lessons) are not compared here.
// A value of `before` that differs from the same row's in `asExported` (the set as the last export
// wrote it, when known; null otherwise) is marked as typed in Tempario.
std::vector<ChangedField> changedFields(const WorkingSetSnapshot& before,
                                        const WorkingSetSnapshot& after,
                                        const WorkingSetSnapshot* asExported);

}  // namespace quimbo::exporting
