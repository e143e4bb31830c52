#pragma once

// The open working tables that a timetable export reads: the writer, the look-ups and the review
// share them, so that all three read one set of rows.

#include "access/table.hpp"

namespace quimbo::tempario {

// The open tables that the teacher timetables read.
struct TimetableTables {
    access::Table& soluc;
    access::Table& proft;
    access::Table& asigt;
    access::Table& asignomt;
    access::Table& diashorast;
    access::Table& grupost;
    access::Table& asignomt2;
};

}  // namespace quimbo::tempario
