#pragma once

// One placed SOLUC row translated into the values of a HORARIOS activity: the one translation
// that the writer and the review share.

#include <string>

#include "timetable/timetable_lookups.hpp"

namespace quimbo::timetable {

// The values of one activity of the HORARIOS document, translated from a placed SOLUC row: each
// named by the field it fills, the times by the DIASHORAST fields they come from (HORADESDE and
// HORAHASTA, written as N_HORINI and N_HORFIN in minutes).
struct Activity {
    std::string nDiaSemana;
    std::string xTramo;
    std::string horaDesde;
    std::string horaHasta;
    std::string xDependencia;
    std::string xUnidad;
    std::string xOfertaMatrig;
    std::string xMateriaOmg;
    std::string xActividad;
    bool slotFound = false;          // a DIASHORAST row for the slot key and frame
    bool unitFound = false;          // a GRUPOST row for the unit's abbreviation
    bool isDefaultActivity = false;  // X_ACTIVIDAD is the default "1": a teaching row
};

// The translation of a row with every look-up and fallback; the timetable export and its review
// both use it, so that they can never disagree.
Activity translate(const SolucRow& row, TimetableLookups& lookups);

}  // namespace quimbo::timetable
