#pragma once

// Why a lesson will reach Séneca with an empty key: each cause a value, with the key it leaves
// empty and what the head of studies does about it, so that a finding's advice follows from its
// cause and never from its wording.

#include <string>
#include <string_view>

namespace quimbo::timetable {

enum class EmptyKeyCause {
    SlotWithoutCode,       // the slot exists in Tempario but has no Séneca code
    NoSuchSlot,            // no slot of that day, number and frame
    UnitWithoutKey,        // the unit exists but has no Séneca key
    NoSuchUnit,            // no unit with that abbreviation, or none given
    UnknownCourse,         // the unit's course is not known
    SubjectWithoutCourse,  // the subject cannot be told without the unit's course
    SubjectNotOffered,     // the subject is not offered in the unit's course
};

// One cause as a lesson meets it: the cause, and why in this lesson's own words (UTF-8), such as
// "la unidad ESO1A no tiene clave de Séneca".
struct EmptyKeyReason {
    EmptyKeyCause cause;
    std::string why;
};

// The reason as the review shows it: "Esta clase no tiene unidad de Séneca: " and why.
std::string reasonText(const EmptyKeyReason& reason);

// What the head of studies does about a cause (UTF-8).
std::string_view adviceOn(EmptyKeyCause cause);

}  // namespace quimbo::timetable
