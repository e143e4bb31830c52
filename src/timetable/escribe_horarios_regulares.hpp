#pragma once

#include <string>

#include "access/xml_stream_writer.hpp"
#include "common/lookup_strategy.hpp"
#include "timetable/timetable_tables.hpp"

namespace quimbo::timetable {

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
