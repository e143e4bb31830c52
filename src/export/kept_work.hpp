#pragma once

// What an export that keeps the school's work in Tempario does to the tables it has built: the
// codes of what stays, the lessons' hours, teachers and rooms, the rows typed in Tempario and the
// fields only Tempario fills, carried over from the tables in place; and what could not be.

#include <filesystem>
#include <vector>

#include "export/export_warnings.hpp"

namespace quimbo::exporting {

// Carries the work of the tables in `inPlace` over into those just built in `work`, matched by
// Séneca keys alone: every teacher, unit, subject, activity and room still in Séneca keeps its
// code, and a newcomer gets one that no row in place holds, not even one that leaves now. The
// lessons (ASIGT) keep HORAS, SESIONES, CPROF, CAULA, TURNO, NCONEX and CTAREA; rows without a
// Séneca key stay. Returns, one warning each, the work that could not be carried over. Without
// working tables in `inPlace` nothing changes.
std::vector<ExportWarning> keepTemparioWork(const std::filesystem::path& inPlace,
                                            const std::filesystem::path& work);

}  // namespace quimbo::exporting
