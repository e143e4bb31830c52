#pragma once

#include <string>

#include "timetable/timetable_lookups.hpp"

namespace quimbo::timetable {

// The values of one activity of the HORARIOS document, translated from a placed SOLUC row.
struct Activity {
    std::string day;
    std::string slot;
    std::string desde;
    std::string hasta;
    std::string room;
    std::string unit;
    std::string offer;
    std::string subject;
    std::string activity;
    bool slotFound = false;          // a DIASHORAST row for the slot key and frame
    bool unitFound = false;          // a GRUPOST row for the unit's abbreviation
    bool isDefaultActivity = false;  // X_ACTIVIDAD is the default "1": a teaching row
};

// The translation of a row with every look-up and fallback; the timetable export and its review
// both use it, so that they can never disagree.
Activity translate(const SolucRow& row, TimetableLookups& lookups);

}  // namespace quimbo::timetable
