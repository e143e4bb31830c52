#pragma once

// What changed between the tables an export replaced and the ones it wrote: the things matched by
// their Séneca keys, courses' levels, units' offers, assignments lost and every other field.

#include <optional>
#include <string>

#include "export/export_review.hpp"
#include "export/time_frames.hpp"
#include "export/working_set_snapshot.hpp"

namespace quimbo::exporting {

// `asExported`: the set as the export before this one wrote it, when known (null otherwise); a
// value of `before` that differs from it was typed in Tempario.
ExportChanges changesBetween(const WorkingSetSnapshot& before, const WorkingSetSnapshot& after,
                             const WorkingSetSnapshot* asExported, const FrameNames& frames);

// A frame by the name the Séneca file gives it, by its code when the file gives none.
std::string frameName(const FrameNames& names, const std::string& code);

}  // namespace quimbo::exporting
