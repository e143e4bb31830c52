#pragma once

// Local date and time: as the user's regional settings write them (on Windows GetDateFormatEx and
// GetTimeFormatEx, elsewhere strftime's %x and %X under LC_TIME), in the words of our messages,
// and as calendar fields.

#include <ctime>
#include <string>

namespace quimbo::platform {

// The given moment as the user's regional short date, one blank and the long time (UTF-8).
std::string regionalDateTime(std::time_t moment);

// The same for the current moment.
std::string regionalDateTimeNow();

// The moment for a sentence a user reads, the year whole whatever the regional settings:
// "13/12/2026 a las 15:17".
std::string dateInWords(std::time_t moment);
std::string dateInWordsNow();

// The calendar fields of a moment in the local time zone.
std::tm localCalendar(std::time_t moment);

}  // namespace quimbo::platform
