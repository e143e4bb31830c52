#pragma once

// EscribeHorariosRegulares: every teacher's timetable from SOLUC, written into the HORARIOS
// document.

#include <string>

#include "access/xml_stream_writer.hpp"
#include "common/lookup_strategy.hpp"
#include "tempario/timetable_tables.hpp"

namespace quimbo::timetable {

// The working tables as the timetables read them; the working set lives with Tempario's tables.
using tempario::TimetableTables;

class TimetableLookups;

// Writes into the element that `out` has open (HORARIOS_REGULARES) one group per PROFT row, each
// with one ACTIVIDAD group per placed SOLUC row of that teacher (DIA not 0), Tempario's codes
// translated into Séneca's keys. `fInicio` and `fFin` are the school year's dates (Windows-1252).
void EscribeHorariosRegulares(access::XmlStreamWriter& out, const std::string& fInicio,
                              const std::string& fFin, TimetableTables& tables,
                              LookupStrategy strategy = LookupStrategy::Indexed);

// The same with look-ups that the caller owns, so that the review can reuse them.
void EscribeHorariosRegulares(access::XmlStreamWriter& out, const std::string& fInicio,
                              const std::string& fFin, TimetableTables& tables,
                              TimetableLookups& lookups);

}  // namespace quimbo::timetable
