#include "text/codepage.hpp"

#include <cstdint>
#include <optional>

#include "text/cp1252_characters.hpp"
#include "text/utf8.hpp"

namespace quimbo::text {

namespace {

// The letter that Windows' best-fit conversion gives, for U+0100 to U+017F, to each letter of
// Latin Extended-A that Windows-1252 lacks: its base letter (Ł -> L, č -> c); "?" where it has
// none. The seven letters of this block that Windows-1252 holds are found before this table.
constexpr std::string_view kLatinExtendedA =
    "AaAaAaCcCcCcCcDd"
    "\xD0"
    "dEeEeEeEeEeGgGg"
    "GgGgHhHhIiIiIiIi"
    "Ii??JjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOo"
    "OoOoRrRrRrSsSsSs"
    "SsTtTtTtUuUuUuUu"
    "UuUuWwYyYZzZzZzs";

// Best fit outside Latin Extended-A: other letters, blanks, dashes, quotes and full-width forms.
std::optional<char> bestFitOutsideLatinA(char32_t cp) {
    switch (cp) {
        case 0x0180:
            return 'b';
        case 0x0189:
            return '\xD0';
        case 0x0197:
            return 'I';
        case 0x019A:
            return 'l';
        case 0x01A0:
        case 0x01CD:
            return cp == 0x01A0 ? 'O' : 'A';
        case 0x01A1:
            return 'o';
        case 0x01AF:
        case 0x01D3:
            return 'U';
        case 0x01B0:
        case 0x01D4:
            return 'u';
        case 0x01CE:
            return 'a';
        case 0x01CF:
            return 'I';
        case 0x01D0:
            return 'i';
        case 0x01D1:
            return 'O';
        case 0x01D2:
            return 'o';
        case 0x0218:
            return 'S';
        case 0x0219:
            return 's';
        case 0x021A:
            return 'T';
        case 0x021B:
            return 't';
        case 0x02B9:
        case 0x02BC:
        case 0x02C8:
        case 0x2032:
            return '\'';
        case 0x02BA:
        case 0x2033:
            return '"';
        case 0x02CB:
        case 0x2035:
            return '`';
        case 0x2010:
        case 0x2011:
        case 0x2012:
        case 0x2015:
        case 0x2212:
            return '-';
        case 0x2024:
            return '.';
        case 0x2044:
        case 0x2215:
            return '/';
        case 0x2216:
            return '\\';
        case 0x2217:
            return '*';
        case 0x2223:
            return '|';
        case 0x2236:
            return ':';
        case 0x223C:
            return '~';
        case 0x3000:
            return ' ';
        default:
            break;
    }
    if (cp >= 0x2000 && cp <= 0x200A) {
        return ' ';
    }
    if (cp >= 0xFF01 && cp <= 0xFF5E) {  // full-width forms of ASCII
        return static_cast<char>(cp - 0xFEE0);
    }
    return std::nullopt;
}

// The bytes for one character: none for a combining mark (its base letter stays), the letter
// itself where Windows-1252 has it, else the closest one, "?" only where there is none.
std::string bytesFor(char32_t cp) {
    if (cp < 0x100) {
        return std::string(1, static_cast<char>(cp));  // C1 controls too: files declared
                                                       // ISO-8859-1 carry Windows-1252 there
    }
    if (const auto byte = highControlByteOf(cp)) {
        return std::string(1, static_cast<char>(*byte));
    }
    if (cp >= 0x0300 && cp <= 0x036F) {
        return {};
    }
    if (cp >= 0x0100 && cp <= 0x017F) {
        return std::string(1, kLatinExtendedA[cp - 0x0100]);
    }
    return std::string(1, bestFitOutsideLatinA(cp).value_or('?'));
}

// Decodes one UTF-8 sequence at text[pos]; advances pos. Returns U+FFFD for malformed input.
char32_t decodeUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) {
            return 0xFFFD;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    return cp;
}

}  // namespace

std::string utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // A run of ASCII, the same bytes in both, taken whole.
        std::size_t end = pos;
        while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) < 0x80) {
            ++end;
        }
        out.append(utf8.substr(pos, end - pos));
        pos = end;
        if (pos < utf8.size()) {
            out += bytesFor(decodeUtf8(utf8, pos));
        }
    }
    return out;
}

std::string cp1252ToUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size() + cp1252.size() / 4);
    for (char c : cp1252) {
        text::appendUtf8(out, cp1252Character(static_cast<unsigned char>(c)).codePoint);
    }
    return out;
}

bool holdsInCp1252(std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        const char32_t cp = decodeUtf8(utf8, pos);
        const bool malformed = cp == 0xFFFD && utf8.substr(start, pos - start) != "\xEF\xBF\xBD";
        if (malformed || (cp >= 0x100 && !highControlByteOf(cp))) {
            return false;
        }
    }
    return true;
}

std::string charactersNotInCp1252(std::string_view utf8) {
    std::string found;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        decodeUtf8(utf8, pos);
        const std::string_view character = utf8.substr(start, pos - start);
        if (!holdsInCp1252(character) && found.find(character) == std::string::npos) {
            found += character;
        }
    }
    return found;
}

bool isUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        if (decodeUtf8(text, pos) == 0xFFFD && text.substr(start, pos - start) != "\xEF\xBF\xBD") {
            return false;
        }
    }
    return true;
}

std::string textFileToCp1252(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) {
        return utf8ToCp1252(text::utf8FromUtf16Le(bytes.substr(2)));
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return utf8ToCp1252(text::utf8FromUtf16Be(bytes.substr(2)));
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    return isUtf8(bytes) ? utf8ToCp1252(bytes) : std::string(bytes);
}

}  // namespace quimbo::text
