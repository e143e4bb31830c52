#pragma once

// One step back: the working tables as they were before the last replacement, kept in the
// program's folder of the exchange directory.

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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

// The tables that were in place at `moment`: the oldest step back put aside after it; nothing
// when no replacement kept since then says it came after (the tables in place are those).
std::optional<std::filesystem::path> tablesInPlaceAt(const ExchangeFolder& folder,
                                                     std::time_t moment);

// One step back among those kept: its number (1 the most recent), its folder, the line of its note
// and whether it holds any working table.
struct StepBackEntry {
    std::size_t number;
    std::filesystem::path set;
    std::string description;
    bool holdsTables;
    // When the tables that put it aside took their place; nothing when its note does not say.
    std::optional<std::time_t> replacedAt = std::nullopt;
};

// Every step back kept, the most recent first; none when there is none.
std::vector<StepBackEntry> listStepBacks(const ExchangeFolder& folder);

// Puts step back `number` (1 the most recent) in place of the working tables, all nine at once:
// those it holds replace the current ones and those it lacks are put aside. The tables it
// replaces become the most recent step back (`newNote` describes them), so a restore can itself
// be undone; the one put back stays among the step backs. Returns the description of the set put
// back; nothing, and nothing changed, when there is no step back of that number.
std::optional<std::string> restoreStepBack(const ExchangeSession& session,
                                           const std::string& newNote, std::size_t number = 1);

}  // namespace quimbo::exchange
