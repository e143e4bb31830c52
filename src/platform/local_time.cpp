#include "platform/local_time.hpp"

namespace quimbo::platform {

namespace {

std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

std::string dateInWords(std::time_t moment) {
    const std::tm local = localCalendar(moment);
    return twoDigits(local.tm_mday) + "/" + twoDigits(local.tm_mon + 1) + "/" +
           std::to_string(local.tm_year + 1900) + " a las " + twoDigits(local.tm_hour) + ":" +
           twoDigits(local.tm_min);
}

std::string dateInWordsNow() {
    return dateInWords(std::time(nullptr));
}

}  // namespace quimbo::platform
