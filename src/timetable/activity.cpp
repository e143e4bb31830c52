#include "timetable/activity.hpp"

#include "text/clipper.hpp"

namespace quimbo::timetable {

using text::isBlank;

Activity translate(const SolucRow& row, TimetableLookups& lookups) {
    Activity a;
    a.activity = row.tarea;
    if (const auto assignment = lookups.assignment(row.asig, row.codGrupo)) {
        a.subject = assignment->clave;
        a.offer = assignment->courseKey;
    }
    if (isBlank(a.activity)) {
        if (const auto tarea = lookups.activityCode(row.asig)) {
            a.activity = *tarea;
        }
    }
    const std::string slotKey = row.diaText + std::to_string(row.hora.get());
    if (const auto slot = lookups.slot(slotKey, text::Left(row.marco, 1))) {
        a.slotFound = true;
        a.day = slot->day;
        a.slot = slot->codDiho;
        a.desde = slot->desde;
        a.hasta = slot->hasta;
    }
    a.room = isBlank(row.room) ? std::string() : row.room;
    if (const auto unit = lookups.unit(row.codGrupo)) {
        a.unitFound = true;
        a.unit = unit->clave;
        if (isBlank(a.offer)) {
            a.offer = unit->courseKey;
        }
    }
    if (isBlank(a.subject)) {
        if (const auto subject = lookups.subject(row.asig, a.offer)) {
            a.subject = *subject;
        }
    }
    if (isBlank(a.activity)) {
        a.activity = "1";
        a.isDefaultActivity = true;
    }
    return a;
}

}  // namespace quimbo::timetable
