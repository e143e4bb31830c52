/*
 * Reads integers and plain decimals with the standard from_chars, but only after its own checks
 * allow nothing but one optional sign and digits (plus one point for decimals). toInteger adds
 * skipping of leading blanks and a thrown error.
 */
#include "text/numbers.hpp"

#include <charconv>

#include "common/error.hpp"
#include "text/codepage.hpp"

namespace quimbo::text {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text after its one optional sign; `negative` tells which sign it was.
std::string_view unsignedPart(std::string_view text, bool& negative) {
    // Only "-" sets negative, and one sign at most is removed: "+-5" leaves "-5", which the digit
    // check then refuses.
    negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        text.remove_prefix(1);
    }
    return text;
}

}  // namespace

bool onlyDigits(std::string_view text) {
    for (const char c : text) {
        if (!isDigit(c)) {
            return false;
        }
    }
    return true;
}

std::optional<std::int32_t> parseInteger(std::string_view text) {
    bool negative = false;
    const std::string_view digits = unsignedPart(text, negative);
    if (digits.empty() || !onlyDigits(digits)) {
        return std::nullopt;
    }
    // from_chars takes the "-" itself, so that the most negative value still fits.
    const char* begin = negative ? digits.data() - 1 : digits.data();
    const char* end = digits.data() + digits.size();
    std::int32_t value = 0;
    // A value beyond 32 bits comes back as an error code, so "2147483648" gives nothing.
    const auto [ptr, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> parseDecimal(std::string_view text) {
    bool negative = false;
    const std::string_view number = unsignedPart(text, negative);
    // Without a point, find gives npos, whole takes the entire text and fraction stays empty; a
    // second point lands in fraction and fails the digit check, as in "1.2.3".
    const std::size_t point = number.find('.');
    const std::string_view whole = number.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
    // A lone "." or an empty text has no digit at all and is refused.
    if (whole.size() + fraction.size() == 0 || !onlyDigits(whole) || !onlyDigits(fraction)) {
        return std::nullopt;
    }
    double value = 0;
    const char* end = number.data() + number.size();
    const auto [ptr, error] = std::from_chars(number.data(), end, value, std::chars_format::fixed);
    if (error != std::errc() || ptr != end) {
        return std::nullopt;
    }
    // The digits were read without their sign, so it is applied here: "-0.25" reads 0.25 and
    // returns -0.25.
    return negative ? -value : value;
}

std::string_view withoutPadding(std::string_view text) {
    // Only spaces count as padding: "  12 " gives "12", and a text of spaces gives an empty view.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::int32_t toInteger(const std::string& cp1252) {
    // Only leading spaces are skipped, so "  7" gives 7 while "7 " throws; a text of only spaces
    // parses as empty and throws.
    const auto first = cp1252.find_first_not_of(' ');
    const auto value = parseInteger(
        first == std::string::npos ? std::string_view() : std::string_view(cp1252).substr(first));
    if (!value) {
        throw Error("'" + text::cp1252ToUtf8(cp1252) + "' no es un valor entero válido");
    }
    return *value;
}

}  // namespace quimbo::text
