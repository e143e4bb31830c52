/*
 * Maps each empty-key cause to the Séneca key it leaves empty and to its advice, through one
 * constant table indexed by the cause's value and checked at compile time against the enumeration.
 */
#include "timetable/empty_key_causes.hpp"

#include <array>
#include <cstddef>

namespace quimbo::timetable {

namespace {

struct CauseRow {
    EmptyKeyCause cause;
    std::string_view key;  // the Séneca key it leaves empty, as a lesson's reason names it
    std::string_view advice;
};

// One row per cause, in the order of the enumeration.
constexpr std::array<CauseRow, 7> kCauses = {{
    {EmptyKeyCause::SlotWithoutCode, "tramo",
     "corrija ese tramo en Tempario, o vuelva a exportar desde Séneca"},
    {EmptyKeyCause::NoSuchSlot, "tramo",
     "coloque esas clases en Tempario en horas que tenga el marco horario"},
    {EmptyKeyCause::UnitWithoutKey, "unidad",
     "corríjala en Tempario, o en Séneca y vuelva a exportar"},
    {EmptyKeyCause::NoSuchUnit, "unidad",
     "corrija la unidad de esas clases en Tempario, o dé de alta la unidad en Séneca y vuelva a "
     "exportar"},
    {EmptyKeyCause::UnknownCourse, "curso",
     "indique el curso de la unidad en Tempario, o en Séneca y vuelva a exportar"},
    {EmptyKeyCause::SubjectWithoutCourse, "materia", "indique primero el curso de la unidad"},
    {EmptyKeyCause::SubjectNotOffered, "materia",
     "oferte la materia en ese curso en Séneca o corrija la asignatura en Tempario"},
}};

constexpr bool inOrder() {
    for (std::size_t i = 0; i < kCauses.size(); ++i) {
        // Row i must hold the cause whose value is i, so reordering either the enumeration or the
        // table stops the build.
        if (static_cast<std::size_t>(kCauses[i].cause) != i) {
            return false;
        }
    }
    return true;
}
static_assert(inOrder(), "the rows of kCauses follow the enumeration");

const CauseRow& rowOf(EmptyKeyCause cause) {
    // Indexes the table directly by the cause's value, with no search.
    return kCauses[static_cast<std::size_t>(cause)];
}

}  // namespace

std::string reasonText(const EmptyKeyReason& reason) {
    // A SubjectNotOffered reason begins "Esta clase no tiene materia de Séneca: " and then gives
    // its own why.
    return "Esta clase no tiene " + std::string(rowOf(reason.cause).key) +
           " de Séneca: " + reason.why;
}

std::string_view adviceOn(EmptyKeyCause cause) {
    // The view refers to a string literal, so it stays valid for the whole run.
    return rowOf(cause).advice;
}

}  // namespace quimbo::timetable
