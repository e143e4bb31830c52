#pragma once

// The export step that rebuilds PERIODOS, the academic year and its dates.

#include <filesystem>
#include <string>
#include <vector>

#include "seneca/exchange_document.hpp"

namespace quimbo::exporting {

// One row of PERIODOS: the academic year and its dates (Windows-1252, trimmed).
struct PeriodRow {
    std::string year;
    std::string start;
    std::string end;
};

// The rows that PERIODOS receives from the file: one for each of the first two top-level groups
// that hold values; the last takes the dates of the first time frame when one of its own is
// missing. Empty when neither group holds values.
std::vector<PeriodRow> periodRowsOf(const seneca::ExchangeDocument& document);

// Rebuilds PERIODOS from the first two top-level groups (year, start, end), taking the dates of
// the first time frame when a date is missing.
void TraspasaPeriodos(const seneca::ExchangeDocument& document, const std::filesystem::path& qtemp);

}  // namespace quimbo::exporting
