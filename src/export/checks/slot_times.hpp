#pragma once

// The times of the slots of a Séneca file, checked when the file is read: minutes of the day, the
// end after the start. A slot that cannot be in a day would reach Tempario and Séneca as a time
// that does not exist, so the export stops naming it; slots of one frame that overlap are only
// told, since Séneca allows them.

#include <string>
#include <vector>

#include "seneca/school.hpp"

namespace quimbo::exporting::checks {

inline constexpr int kMinutesInADay = 1440;

// Minutes since midnight as HH:MM, as DIASHORAST and the messages write a slot's times.
std::string clockTime(int minutes);

// Throws quimbo::Error naming the frame, the slot and each value as the file holds it.
void requireSlotTimes(const seneca::School& school);

// The slots of one of the `frames` (codes as DIASHORAST holds them) whose times overlap, each pair
// once, in UTF-8 words. The frames that Tempario does not receive are no concern of the school's.
std::vector<std::string> overlappingSlots(const seneca::School& school,
                                          const std::vector<std::string>& frames);

}  // namespace quimbo::exporting::checks
