#pragma once

// The step backs before the last one: every replacement of the working tables keeps the one it
// takes the place of, so that the school can go back further than one export. At least the last
// ten are kept, and never is the only one holding work done in Tempario dropped.

#include <filesystem>
#include <optional>
#include <vector>

#include "access/table_image.hpp"
#include "exchange/exchange_folder.hpp"

namespace quimbo::exchange {

// How many step backs are kept at least, the last one with them.
inline constexpr std::size_t kStepBacksKept = 10;

// The folders of the step backs before the last one, newest first; none when there are none.
std::vector<std::filesystem::path> olderStepBacks(const ExchangeFolder& folder);

// True when the working tables in `folder` hold work done in Tempario: a lesson (ASIGT row) with
// a teacher or a room, other hours or sessions than the export gives, or typed without a Séneca
// key. Tables that cannot be read count as holding it, so that they are never dropped.
bool tablesHoldTemparioWork(const std::filesystem::path& folder);
// The same told from the image of their ASIGT, read already; nothing for a set without one.
bool tablesHoldTemparioWork(const access::TableImage* asigt);

// The same of a step back, as its note says when it says it (see StepBackNote).
bool holdsTemparioWork(const std::filesystem::path& set);

// What keeping the step back in the history does: where it goes, as the history's newest entry,
// and which entries go to the folder of discarded ones (the oldest beyond kStepBacksKept, counting
// the step back that takes its place, except the only one holding work done in Tempario).
struct HistoryPlan {
    std::filesystem::path newest;
    std::vector<std::filesystem::path> discarded;
};

// The plan, worked out from the history and the notes of its step backs, which nothing changes
// while a run holds the folder: a replacement works it out before it moves anything.
// `replacingHoldsWork` says whether the step back that takes the place of the current one holds
// work. Nothing when the history cannot be read.
std::optional<HistoryPlan> planHistory(const ExchangeFolder& folder, bool replacingHoldsWork);

// Moves the step back into the history and the entries to discard out of it, as `plan` says.
// Returns false, and moves nothing, when the step back cannot be moved there.
bool keepStepBackInHistory(const ExchangeFolder& folder, const HistoryPlan& plan);
// The same with the plan worked out now.
bool keepStepBackInHistory(const ExchangeFolder& folder);

}  // namespace quimbo::exchange
