#pragma once

// What the review found, in the few words of the message that ends a timetable export (the window's
// final message and `quimbo importar`'s last line).

#include <string>

#include "timetable/review.hpp"

namespace quimbo::timetable {

// UTF-8; the review page is named only when it was written.
std::string reviewSummary(const Review& review, bool pageWritten);

}  // namespace quimbo::timetable
