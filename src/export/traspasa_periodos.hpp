#pragma once

// The export step that rebuilds PERIODOS, the academic year and its dates.

#include <filesystem>
#include <string>
#include <vector>

#include "seneca/school.hpp"

namespace quimbo::exporting {

// One row of PERIODOS: the academic year and its dates (Windows-1252, trimmed).
struct PeriodRow {
    std::string year;
    std::string start;
    std::string end;
};

// The rows that PERIODOS receives from the school: one for each of its periods; the last takes
// the dates of the first time frame when one of its own is missing. Empty without periods.
std::vector<PeriodRow> periodRowsOf(const seneca::School& school);

// Rebuilds PERIODOS from the school's periods (year, start, end), taking the dates of the first
// time frame when a date is missing.
void TraspasaPeriodos(const seneca::School& school, const std::filesystem::path& qtemp);

}  // namespace quimbo::exporting
