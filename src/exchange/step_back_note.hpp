#pragma once

// LEAME.txt of the step back: a line for a person (what the folder holds and since when), then
// the files it was made with, so that a step back that lost some of them is never restored, and
// the second at which the tables that took their place were put there, and whether its tables
// hold work done in Tempario.

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace quimbo::exchange {

struct StepBackNote {
    std::string description;
    // The file names the step back was made with; nothing in a note written before they were
    // listed.
    std::optional<std::vector<std::string>> files;
    // When the replacement that put these tables aside put the new ones in place, to the second;
    // nothing in a note written before it was noted.
    std::optional<std::time_t> replacedAt = std::nullopt;
    // Whether its tables hold work done in Tempario, judged once as they were put aside; nothing
    // in a note written before it was noted.
    std::optional<bool> holdsTemparioWork = std::nullopt;
};

std::string toText(const StepBackNote& note);
StepBackNote noteFromText(const std::string& text);

}  // namespace quimbo::exchange
