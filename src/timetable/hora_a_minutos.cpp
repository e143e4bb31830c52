/*
 * Turns a slot's clock text into the minutes since midnight that the export writes as N_HORINI and
 * N_HORFIN.
 */
#include "timetable/hora_a_minutos.hpp"

#include "text/clipper.hpp"
#include "text/numbers.hpp"

namespace quimbo::timetable {

std::string HoraAMinutos(const std::string& time) {
    // "9:30" becomes "09:30": 9×60+30 = 570.
    const std::string text = time.size() < 5 ? "0" + time : time;
    const int hours = text::toInteger(text::Left(text, 2));
    const int minutes = text::toInteger(text::Right(text, 2));
    return std::to_string(hours * 60 + minutes);
}

}  // namespace quimbo::timetable
