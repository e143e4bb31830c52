/*
 * Finds characters a reader cannot see in UTF-8 text and replaces each one with its code written
 * as "[U+XXXX]". isInvisible judges a code point by control ranges and a table of format-character
 * ranges, decodeAt reads one sequence at a time, and withInvisibleNamed first scans for any byte
 * that could start such a character before rebuilding the text.
 */
#include "text/invisible_characters.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace quimbo::text {

namespace {

// Unicode's format characters (general category Cf) and the two separators, as ranges.
constexpr std::array<std::pair<char32_t, char32_t>, 22> kFormatRanges = {{
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F}, {0xFFFE, 0xFFFF},
}};

// The code point at `at` and its length in bytes; length 0 when the bytes there are not UTF-8.
std::pair<char32_t, std::size_t> decodeAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    // The length comes from the lead byte alone; a continuation byte or a lead above 0xF7 gives 0.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x06 ? 2
                               : (lead >> 4) == 0x0E ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || at + length > text.size()) {
        return {0, 0};
    }
    // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return {0, 0};
        }
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    return {cp, length};
}

std::string codeOf(char32_t cp) {
    char buffer[16];
    // At least four hex digits: U+200B gives "[U+200B]" and U+E0001 gives "[U+E0001]", which still
    // fits the buffer.
    std::snprintf(buffer, sizeof buffer, "[U+%04X]", static_cast<unsigned>(cp));
    return buffer;
}

}  // namespace

bool isInvisible(char32_t cp) {
    // Tab, line feed and carriage return stay visible; every other C0 control, DEL and the C1
    // controls count as invisible.
    if (cp == '\t' || cp == '\n' || cp == '\r') {
        return false;
    }
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
        return true;
    }
    return std::any_of(kFormatRanges.begin(), kFormatRanges.end(),
                       [cp](const auto& range) { return cp >= range.first && cp <= range.second; });
}

std::string withInvisibleNamed(std::string_view utf8) {
    // Most texts have none: only controls and the lead bytes of the ranges above can begin one.
    const bool mayHaveOne = std::any_of(utf8.begin(), utf8.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        // 0xC2 leads U+0080 to U+00BF, 0xD8 to 0xDC lead U+0600 to U+073F, 0xE0 to 0xE2 lead
        // U+0800 to U+2FFF, and 0xEF and above lead U+F000 to U+FFFF and every four-byte sequence.
        return (b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F || b == 0xC2 ||
               (b >= 0xD8 && b <= 0xDC) || (b >= 0xE0 && b <= 0xE2) || b >= 0xEF;
    });
    if (!mayHaveOne) {
        return std::string(utf8);
    }
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto [cp, length] = decodeAt(utf8, at);
        // A byte that does not start a complete sequence is copied as it is, and the scan moves on
        // by one byte.
        if (length == 0) {
            out += utf8[at++];
            continue;
        }
        // For example, the bytes 61 E2 80 8B 62 come out as "a[U+200B]b".
        if (isInvisible(cp)) {
            out += codeOf(cp);
        } else {
            out.append(utf8, at, length);
        }
        at += length;
    }
    return out;
}

}  // namespace quimbo::text
