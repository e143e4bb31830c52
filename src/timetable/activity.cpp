/*
 * Builds an Activity from one SOLUC row through look-ups in a fixed order, each later look-up
 * filling only the fields that earlier ones left blank.
 */
#include "timetable/activity.hpp"

#include "text/clipper.hpp"

namespace quimbo::timetable {

using text::isBlank;

Activity translate(const SolucRow& row, TimetableLookups& lookups) {
    Activity a;
    a.xActividad = row.tarea;
    // The assignment for this subject and unit supplies the subject key and the course first.
    if (const auto assignment = lookups.assignment(row.asig, row.codGrupo)) {
        a.xMateriaOmg = assignment->clave;
        a.xOfertaMatrig = assignment->claveCurso;
    }
    if (isBlank(a.xActividad)) {
        if (const auto tarea = lookups.activityCode(row.asig)) {
            a.xActividad = *tarea;
        }
    }
    const std::string slotKey = row.diaText + std::to_string(row.hora.get());
    if (const auto slot = lookups.slot(slotKey, text::Left(row.marco, 1))) {
        a.slotFound = true;
        a.nDiaSemana = slot->dia;
        a.xTramo = slot->codDiho;
        a.horaDesde = slot->horaDesde;
        a.horaHasta = slot->horaHasta;
    }
    // A blank room is kept as an empty string, not as its spaces.
    a.xDependencia = isBlank(row.aula) ? std::string() : row.aula;
    if (const auto unit = lookups.unit(row.codGrupo)) {
        a.unitFound = true;
        a.xUnidad = unit->clave;
        if (isBlank(a.xOfertaMatrig)) {
            a.xOfertaMatrig = unit->claveCurso;
        }
    }
    // Placed after the unit step because the subject is looked up by the course that step may have
    // supplied.
    if (isBlank(a.xMateriaOmg)) {
        if (const auto subject = lookups.subject(row.asig, a.xOfertaMatrig)) {
            a.xMateriaOmg = *subject;
        }
    }
    if (isBlank(a.xActividad)) {
        a.xActividad = "1";
        a.isDefaultActivity = true;
    }
    return a;
}

}  // namespace quimbo::timetable
