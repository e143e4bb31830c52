#pragma once

// A teacher's week laid out as the review page draws it; apart from the page's HTML, so that the
// layout is tested on its own.

#include <string>
#include <vector>

#include "timetable/review.hpp"

namespace quimbo::timetable {

// One row of a teacher's week: one slot of one time frame.
struct WeekRow {
    std::string marco;                              // DIASHORAST's MARCO of the slot
    std::string label;                              // UTF-8: "1ª hora (08:00–09:00)"
    std::vector<std::vector<const Lesson*>> cells;  // the lessons, one cell per column
};

// A teacher's week as the review page draws it. Columns: Monday to Friday always, and any other
// day (Saturday, Sunday, an impossible day) only when a lesson falls on it. Rows: every slot of
// each frame that the teacher teaches in, frame after frame, so that a morning and an afternoon
// lesson with the same slot number never share a cell; a lesson in a slot that DIASHORAST lacks
// gets a row of its own.
struct Week {
    std::vector<int> days;
    std::vector<WeekRow> rows;
};

Week weekOf(const ReviewedTeacher& teacher, const std::vector<FrameSlot>& slots);

}  // namespace quimbo::timetable
