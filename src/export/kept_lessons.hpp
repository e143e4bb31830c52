#pragma once

// The lessons (ASIGT) of the tables in place carried over to those an export has rebuilt, when the
// school keeps its work in Tempario: their hours, teachers and rooms, the copies made and the
// lessons typed in Tempario; and what could not be carried, told.

#include <vector>

#include "export/export_warnings.hpp"
#include "export/text_rows.hpp"

namespace quimbo::exporting {

// The tables of one working set that carrying the lessons over reads.
struct LessonTables {
    const TextRows& asignomt;
    const TextRows& proft;
    const TextRows& aulat;
    const TextRows& grupost;
    const TextRows& asigt;
};

// The lessons rebuilt (`now`), each with the work of the lesson in place with its keys; then each
// further copy of a lesson made in Tempario right after the last of its keys, and the lessons typed
// in Tempario at the end. The work that cannot be carried over joins `lost`, one warning each.
TextRows carriedLessons(const LessonTables& inPlace, const LessonTables& now,
                        std::vector<ExportWarning>& lost);

}  // namespace quimbo::exporting
