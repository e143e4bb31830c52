#pragma once

#include <string>

#include "access/table.hpp"
#include "access/xml_stream_writer.hpp"
#include "common/lookup_strategy.hpp"

namespace quimbo::timetable {

class TimetableLookups;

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
