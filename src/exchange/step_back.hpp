#pragma once

// One step back: the working tables as they were before the last replacement, kept in the
// program's folder of the exchange directory.

#include <ctime>
#include <optional>
#include <string>

#include "exchange/exchange_session.hpp"

namespace quimbo::exchange {

// The line that describes the step back (what it holds and since when); nothing when there is
// no step back with any working table in it.
std::optional<std::string> stepBackDescription(const ExchangeFolder& folder);

// True when the step back holds working tables; false when the change it undoes was made in a
// folder that had none, so that restoring it leaves the folder without Tempario's tables.
bool stepBackHoldsTables(const ExchangeFolder& folder);

// The second at which the tables that put the step back aside were put in place; nothing when
// there is no step back with tables, or its note does not say.
std::optional<std::time_t> stepBackReplacedAt(const ExchangeFolder& folder);

// Puts the step back in place of the working tables, all nine at once: those it holds replace
// the current ones and those it lacks are put aside. The tables it replaces become the new step
// back (`newNote` describes them), so a restore can itself be undone. Returns the description of
// the set put back; nothing, and nothing changed, when there is no step back.
std::optional<std::string> restoreStepBack(const ExchangeSession& session,
                                           const std::string& newNote);

}  // namespace quimbo::exchange
