#pragma once

// The export step that rebuilds PERIODOS, the academic year and its dates.

#include <filesystem>

#include "seneca/exchange_document.hpp"

namespace quimbo::exporting {

// Rebuilds PERIODOS from the first two top-level groups (year, start, end), taking the dates of
// the first time frame when a date is missing.
void TraspasaPeriodos(const seneca::ExchangeDocument& document, const std::filesystem::path& qtemp);

}  // namespace quimbo::exporting
