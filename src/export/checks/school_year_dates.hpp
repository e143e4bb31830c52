#pragma once

// The dates of the school year, which every activity of the HORARIOS file carries back to Séneca
// (F_INICIO, F_FIN): a file that gives them nowhere is refused before anything is built, since the
// timetable made from it could never be imported into Séneca.

#include <string>

#include "seneca/school.hpp"

namespace quimbo::exporting::checks {

// Throws quimbo::Error naming the date missing and where it was looked for, when the first row of
// PERIODOS would lack a date. A school without periods is left to the periods step, which refuses
// it in its own words.
void requireSchoolYearDates(const seneca::School& school);

// The dates that the school year lacks, as a sentence names them after "no trae" or "no tiene":
// "ni la fecha de inicio ni la de fin", "la fecha de inicio" or "la fecha de fin".
std::string missingSchoolYearDates(bool noStart, bool noEnd);

}  // namespace quimbo::exporting::checks
