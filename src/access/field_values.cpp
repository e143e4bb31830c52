#include "access/field_values.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "text/clipper.hpp"
#include "text/numbers.hpp"

namespace quimbo::access {

namespace {

std::uint64_t readUnsigned(std::string_view bytes, bool bigEndian) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::size_t at = bigEndian ? i : bytes.size() - 1 - i;
        value = (value << 8) | static_cast<unsigned char>(bytes[at]);
    }
    return value;
}

}  // namespace

namespace {

// dBase level 7 keeps a 4-byte integer big-endian with its sign bit flipped.
std::int32_t level7Integer(std::string_view raw) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(readUnsigned(raw, true)) ^
                                     0x80000000U);
}

// dBase level 7 keeps a double big-endian, a positive one with its sign bit set and a negative
// one with every bit inverted.
double level7Double(std::string_view raw) {
    std::uint64_t bits = readUnsigned(raw, true);
    bits = (bits & 0x8000000000000000ULL) != 0 ? bits ^ 0x8000000000000000ULL : ~bits;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double littleEndianDouble(std::string_view raw) {
    const std::uint64_t bits = readUnsigned(raw, false);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Day, month and year of a Julian day number.
std::string julianDayAndTime(std::int64_t julianDay, std::int64_t milliseconds) {
    if (julianDay <= 0 || julianDay > 5373484 || milliseconds < 0 || milliseconds >= 86400000) {
        return {};
    }
    const std::int64_t a = julianDay + 32044;
    const std::int64_t b = (4 * a + 3) / 146097;
    const std::int64_t c = a - 146097 * b / 4;
    const std::int64_t d = (4 * c + 3) / 1461;
    const std::int64_t e = c - 1461 * d / 4;
    const std::int64_t m = (5 * e + 2) / 153;
    const auto day = static_cast<int>(e - (153 * m + 2) / 5 + 1);
    const auto month = static_cast<int>(m + 3 - 12 * (m / 10));
    const auto year = static_cast<int>(100 * b + d - 4800 + m / 10);
    const auto seconds = static_cast<int>(milliseconds / 1000);
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", day, month, year,
                  seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

}  // namespace

bool logicalTrue(std::string_view raw) {
    return !raw.empty() && (raw[0] == 'T' || raw[0] == 't' || raw[0] == 'Y' || raw[0] == 'y');
}

std::string fixedNotation(int width, int decimals, double value) {
    // A whole number below 10^15 (hours, sessions, codes: what the tables hold) is written
    // here, as snprintf would write it: the conversion of a double is most of a row's cost.
    const bool whole = value >= 0 && value < 1e15 && !std::signbit(value) &&
                       value == std::floor(value) && decimals >= 0 && decimals <= 40;
    if (!whole) {
        char buffer[400];
        const int length = std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
        return length < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(length));
    }
    const std::string digits = std::to_string(static_cast<std::uint64_t>(value));
    const std::size_t length =
        digits.size() + (decimals > 0 ? 1 + static_cast<std::size_t>(decimals) : 0);
    const std::size_t size = std::max(static_cast<std::size_t>(std::max(width, 0)), length);
    // Built in place at its final size: the blanks before, the digits, the decimals.
    std::string text;
    text.reserve(size);
    text.append(size - length, ' ').append(digits);
    if (decimals > 0) {
        text.append(1, '.').append(static_cast<std::size_t>(decimals), '0');
    }
    return text;
}

std::string shortestNumber(double value) {
    char buffer[64];
    const auto [ptr, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, ptr) : std::string();
}

namespace {

std::optional<double> noNumber(std::string_view, DbfFamily) {
    return std::nullopt;
}

std::optional<double> int32Number(std::string_view raw, DbfFamily family) {
    if (raw.size() != 4) {
        return std::nullopt;
    }
    return family == DbfFamily::DBaseLevel7 ? level7Integer(raw)
                                            : static_cast<std::int32_t>(readUnsigned(raw, false));
}

std::optional<double> level7DoubleNumber(std::string_view raw, DbfFamily) {
    return raw.size() == 8 ? std::optional<double>(level7Double(raw)) : std::nullopt;
}

// A double in FoxPro; in dBase IV and V a memo block number, not a value.
std::optional<double> foxProDoubleNumber(std::string_view raw, DbfFamily family) {
    return family == DbfFamily::FoxPro && raw.size() == 8
               ? std::optional<double>(littleEndianDouble(raw))
               : std::nullopt;
}

// FoxPro's currency: an 8-byte integer of ten-thousandths.
std::optional<double> currencyNumber(std::string_view raw, DbfFamily) {
    if (raw.size() != 8) {
        return std::nullopt;
    }
    return static_cast<double>(static_cast<std::int64_t>(readUnsigned(raw, false))) / 10000.0;
}

std::string noText(const DbfField&, std::string_view, DbfFamily) {
    return {};
}

std::string textText(const DbfField&, std::string_view raw, DbfFamily) {
    return text::RTrim(raw);
}

std::string decimalText(const DbfField& f, std::string_view raw, DbfFamily) {
    std::string text(text::withoutPadding(raw));
    if (f.decimals > 0 && !text.empty()) {
        if (const auto value = text::parseDecimal(text)) {
            return shortestNumber(*value);
        }
    }
    return text;
}

std::string dateText(const DbfField&, std::string_view raw, DbfFamily) {
    return std::string(text::withoutPadding(raw));
}

std::string logicalText(const DbfField&, std::string_view raw, DbfFamily) {
    const std::string text(text::withoutPadding(raw));
    if (text.empty() || text == "?") {
        return {};
    }
    return logicalTrue(raw) ? "True" : "False";
}

// Julian day and milliseconds, 4 bytes each: FoxPro keeps them little-endian, dBase level 7
// big-endian.
template <bool BigEndian>
std::string dateTimeText(const DbfField&, std::string_view raw, DbfFamily) {
    return raw.size() == 8
               ? julianDayAndTime(
                     static_cast<std::int32_t>(readUnsigned(raw.substr(0, 4), BigEndian)),
                     static_cast<std::int32_t>(readUnsigned(raw.substr(4), BigEndian)))
               : std::string();
}

// Every field type of dBase III to level 7 and FoxPro that has a value of ours; any other letter
// (memos, pictures, general fields, types we do not know) reads as kUnreadable.
constexpr FieldTypeRow kFieldTypes[] = {
    {'C', FieldKind::Text, noNumber, textText},
    {'N', FieldKind::DecimalText, noNumber, decimalText},
    {'F', FieldKind::DecimalText, noNumber, decimalText},
    {'L', FieldKind::Logical, noNumber, logicalText},
    {'D', FieldKind::Date, noNumber, dateText},
    {'I', FieldKind::Integer, int32Number, noText},
    {'+', FieldKind::BinaryNumber, int32Number, noText},
    {'O', FieldKind::BinaryNumber, level7DoubleNumber, noText},
    {'B', FieldKind::BinaryNumber, foxProDoubleNumber, noText},
    {'Y', FieldKind::BinaryNumber, currencyNumber, noText},
    {'T', FieldKind::Date, noNumber, dateTimeText<false>},
    {'@', FieldKind::Date, noNumber, dateTimeText<true>},
};
constexpr FieldTypeRow kUnreadable = {'?', FieldKind::Unreadable, noNumber, noText};

}  // namespace

const FieldTypeRow& fieldTypeOf(char letter) {
    for (const FieldTypeRow& row : kFieldTypes) {
        if (row.letter == letter) {
            return row;
        }
    }
    return kUnreadable;
}

std::optional<double> binaryNumber(const DbfField& f, std::string_view raw, DbfFamily family) {
    return fieldTypeOf(f.type).number(raw, family);
}

bool fieldTrue(const DbfField& f, std::string_view raw, DbfFamily family) {
    if (fieldTypeOf(f.type).kind == FieldKind::Logical) {
        return logicalTrue(raw);
    }
    const std::string text = text::upperAToZ(text::AllTrim(fieldText(f, raw, family)));
    return text == "TRUE" || text == "T" || text == "Y";
}

std::string fieldText(const DbfField& f, std::string_view raw, DbfFamily family) {
    if (f.type == 'C') {
        return text::RTrim(raw);  // nearly every field read: no search of the types for it
    }
    if (const auto number = binaryNumber(f, raw, family)) {
        return shortestNumber(*number);
    }
    return fieldTypeOf(f.type).text(f, raw, family);
}

}  // namespace quimbo::access
