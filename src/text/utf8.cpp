/*
 * Encodes code points as UTF-8, reads UTF-16 in either byte order into UTF-8 and writes UTF-8 back
 * as UTF-16LE. The two directions split and join surrogate pairs with the same arithmetic, so the
 * round trip returns the same code units.
 */
#include "text/utf8.hpp"

namespace quimbo::text {

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // U+0080 to U+07FF take two bytes: U+00E9 gives 0xC3 0xA9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

namespace {

std::string utf8FromUtf16(std::string_view bytes, bool bigEndian) {
    // Builds the code unit at byte i, low byte first unless bigEndian.
    const auto unit = [&](std::size_t i) {
        const auto low = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
        const auto high = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        return static_cast<char16_t>(low | (high << 8));
    };
    std::string out;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char16_t first = unit(i);
        // A high surrogate joins the next unit only when both of that unit's bytes exist: D83D
        // DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        if (first >= 0xD800 && first < 0xDC00 && i + 3 < bytes.size()) {
            const char16_t second = unit(i + 2);
            if (second >= 0xDC00 && second < 0xE000) {
                appendUtf8(out, 0x10000 + ((char32_t(first) - 0xD800) << 10) + (second - 0xDC00));
                // Together with the loop step, this skips the low surrogate just used.
                i += 2;
                continue;
            }
        }
        appendUtf8(out, first);
    }
    return out;
}

}  // namespace

std::string utf8FromUtf16Le(std::string_view bytes) {
    return utf8FromUtf16(bytes, false);
}

std::string utf8FromUtf16Be(std::string_view bytes) {
    return utf8FromUtf16(bytes, true);
}

std::string utf16LeFromUtf8(std::string_view text) {
    std::string out;
    const auto put = [&](char32_t unit) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>((unit >> 8) & 0xFF);
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte alone fixes the length; 0x7F >> length then keeps its 5, 4 or 3 payload
        // bits.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        i += length;
        if (cp >= 0x10000) {
            // U+1F600 splits back into D83D and DE00, while a decoded lone surrogate stays a
            // single unit.
            put(0xD800 + ((cp - 0x10000) >> 10));
            put(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            put(cp);
        }
    }
    return out;
}

}  // namespace quimbo::text
