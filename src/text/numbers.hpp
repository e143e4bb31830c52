#pragma once

// The one reading of numbers written as text, for tables, times and files alike: at most one
// sign, then digits, nothing before or after them. Blanks are the caller's to strip, since
// only the caller knows whether they are padding.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quimbo::text {

// A whole number: an optional "+" or "-", then one or more digits 0 to 9. Nothing when the
// text is anything else or does not fit 32 bits.
std::optional<std::int32_t> parseInteger(std::string_view text);

// A decimal number: an optional "+" or "-", then digits with at most one decimal point among
// them (at least one digit in all: "5", "5.", ".5", "-0.25"). No exponent, no "inf" or "nan".
// Nothing when the text is anything else or its value is beyond a double.
std::optional<double> parseDecimal(std::string_view text);

// True when every character of the text is a digit 0 to 9 (an empty text too).
bool onlyDigits(std::string_view text);

// The text without the blanks before and after it, as a number field pads its value.
std::string_view withoutPadding(std::string_view text);

// A whole number in decimal: leading blanks, then as parseInteger. Throws quimbo::Error
// "'<text>' no es un valor entero válido" otherwise.
std::int32_t toInteger(const std::string& cp1252);

}  // namespace quimbo::text
