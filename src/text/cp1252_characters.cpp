#include "text/cp1252_characters.hpp"

#include <array>
#include <cstddef>

namespace quimbo::text {

namespace {

// Bytes 0x80 to 0xFF, one row each.
constexpr std::array<Cp1252Character, 128> kUpperHalf = {{
    // clang-format off
    {0x20AC, LetterCase::None, 0x80, ""},  // 80 €
    {0x0081, LetterCase::None, 0x81, ""},  // 81 undefined
    {0x201A, LetterCase::None, 0x82, ""},  // 82 ‚
    {0x0192, LetterCase::None, 0x83, ""},  // 83 ƒ
    {0x201E, LetterCase::None, 0x84, ""},  // 84 „
    {0x2026, LetterCase::None, 0x85, ""},  // 85 …
    {0x2020, LetterCase::None, 0x86, ""},  // 86 †
    {0x2021, LetterCase::None, 0x87, ""},  // 87 ‡
    {0x02C6, LetterCase::None, 0x88, ""},  // 88 ˆ
    {0x2030, LetterCase::None, 0x89, ""},  // 89 ‰
    {0x0160, LetterCase::Capital, 0x8A, "S"},  // 8A Š
    {0x2039, LetterCase::None, 0x8B, ""},  // 8B ‹
    {0x0152, LetterCase::Capital, 0x8C, "OE"},  // 8C Œ
    {0x008D, LetterCase::None, 0x8D, ""},  // 8D undefined
    {0x017D, LetterCase::Capital, 0x8E, "Z"},  // 8E Ž
    {0x008F, LetterCase::None, 0x8F, ""},  // 8F undefined
    {0x0090, LetterCase::None, 0x90, ""},  // 90 undefined
    {0x2018, LetterCase::None, 0x91, ""},  // 91 ‘
    {0x2019, LetterCase::None, 0x92, ""},  // 92 ’
    {0x201C, LetterCase::None, 0x93, ""},  // 93 “
    {0x201D, LetterCase::None, 0x94, ""},  // 94 ”
    {0x2022, LetterCase::None, 0x95, ""},  // 95 •
    {0x2013, LetterCase::None, 0x96, ""},  // 96 –
    {0x2014, LetterCase::None, 0x97, ""},  // 97 —
    {0x02DC, LetterCase::None, 0x98, ""},  // 98 ˜
    {0x2122, LetterCase::None, 0x99, ""},  // 99 ™
    {0x0161, LetterCase::Small, 0x8A, "S"},  // 9A š
    {0x203A, LetterCase::None, 0x9B, ""},  // 9B ›
    {0x0153, LetterCase::Small, 0x8C, "OE"},  // 9C œ
    {0x009D, LetterCase::None, 0x9D, ""},  // 9D undefined
    {0x017E, LetterCase::Small, 0x8E, "Z"},  // 9E ž
    {0x0178, LetterCase::Capital, 0x9F, "Y"},  // 9F Ÿ
    {0x00A0, LetterCase::None, 0xA0, ""},  // A0 no-break space
    {0x00A1, LetterCase::None, 0xA1, ""},  // A1 ¡
    {0x00A2, LetterCase::None, 0xA2, ""},  // A2 ¢
    {0x00A3, LetterCase::None, 0xA3, ""},  // A3 £
    {0x00A4, LetterCase::None, 0xA4, ""},  // A4 ¤
    {0x00A5, LetterCase::None, 0xA5, ""},  // A5 ¥
    {0x00A6, LetterCase::None, 0xA6, ""},  // A6 ¦
    {0x00A7, LetterCase::None, 0xA7, ""},  // A7 §
    {0x00A8, LetterCase::None, 0xA8, ""},  // A8 ¨
    {0x00A9, LetterCase::None, 0xA9, ""},  // A9 ©
    {0x00AA, LetterCase::None, 0xAA, ""},  // AA ª
    {0x00AB, LetterCase::None, 0xAB, ""},  // AB «
    {0x00AC, LetterCase::None, 0xAC, ""},  // AC ¬
    {0x00AD, LetterCase::None, 0xAD, ""},  // AD soft hyphen
    {0x00AE, LetterCase::None, 0xAE, ""},  // AE ®
    {0x00AF, LetterCase::None, 0xAF, ""},  // AF ¯
    {0x00B0, LetterCase::None, 0xB0, ""},  // B0 °
    {0x00B1, LetterCase::None, 0xB1, ""},  // B1 ±
    {0x00B2, LetterCase::None, 0xB2, ""},  // B2 ²
    {0x00B3, LetterCase::None, 0xB3, ""},  // B3 ³
    {0x00B4, LetterCase::None, 0xB4, ""},  // B4 ´
    {0x00B5, LetterCase::None, 0xB5, ""},  // B5 µ
    {0x00B6, LetterCase::None, 0xB6, ""},  // B6 ¶
    {0x00B7, LetterCase::None, 0xB7, ""},  // B7 ·
    {0x00B8, LetterCase::None, 0xB8, ""},  // B8 ¸
    {0x00B9, LetterCase::None, 0xB9, ""},  // B9 ¹
    {0x00BA, LetterCase::None, 0xBA, ""},  // BA º
    {0x00BB, LetterCase::None, 0xBB, ""},  // BB »
    {0x00BC, LetterCase::None, 0xBC, ""},  // BC ¼
    {0x00BD, LetterCase::None, 0xBD, ""},  // BD ½
    {0x00BE, LetterCase::None, 0xBE, ""},  // BE ¾
    {0x00BF, LetterCase::None, 0xBF, ""},  // BF ¿
    {0x00C0, LetterCase::Capital, 0xC0, "A"},  // C0 À
    {0x00C1, LetterCase::Capital, 0xC1, "A"},  // C1 Á
    {0x00C2, LetterCase::Capital, 0xC2, "A"},  // C2 Â
    {0x00C3, LetterCase::Capital, 0xC3, "A"},  // C3 Ã
    {0x00C4, LetterCase::Capital, 0xC4, "A"},  // C4 Ä
    {0x00C5, LetterCase::Capital, 0xC5, "A"},  // C5 Å
    {0x00C6, LetterCase::Capital, 0xC6, "AE"},  // C6 Æ
    {0x00C7, LetterCase::Capital, 0xC7, "C"},  // C7 Ç
    {0x00C8, LetterCase::Capital, 0xC8, "E"},  // C8 È
    {0x00C9, LetterCase::Capital, 0xC9, "E"},  // C9 É
    {0x00CA, LetterCase::Capital, 0xCA, "E"},  // CA Ê
    {0x00CB, LetterCase::Capital, 0xCB, "E"},  // CB Ë
    {0x00CC, LetterCase::Capital, 0xCC, "I"},  // CC Ì
    {0x00CD, LetterCase::Capital, 0xCD, "I"},  // CD Í
    {0x00CE, LetterCase::Capital, 0xCE, "I"},  // CE Î
    {0x00CF, LetterCase::Capital, 0xCF, "I"},  // CF Ï
    {0x00D0, LetterCase::Capital, 0xD0, "D"},  // D0 Ð
    {0x00D1, LetterCase::Capital, 0xD1, "N"},  // D1 Ñ
    {0x00D2, LetterCase::Capital, 0xD2, "O"},  // D2 Ò
    {0x00D3, LetterCase::Capital, 0xD3, "O"},  // D3 Ó
    {0x00D4, LetterCase::Capital, 0xD4, "O"},  // D4 Ô
    {0x00D5, LetterCase::Capital, 0xD5, "O"},  // D5 Õ
    {0x00D6, LetterCase::Capital, 0xD6, "O"},  // D6 Ö
    {0x00D7, LetterCase::None, 0xD7, ""},  // D7 ×
    {0x00D8, LetterCase::Capital, 0xD8, "O"},  // D8 Ø
    {0x00D9, LetterCase::Capital, 0xD9, "U"},  // D9 Ù
    {0x00DA, LetterCase::Capital, 0xDA, "U"},  // DA Ú
    {0x00DB, LetterCase::Capital, 0xDB, "U"},  // DB Û
    {0x00DC, LetterCase::Capital, 0xDC, "U"},  // DC Ü
    {0x00DD, LetterCase::Capital, 0xDD, "Y"},  // DD Ý
    {0x00DE, LetterCase::Capital, 0xDE, "TH"},  // DE Þ
    {0x00DF, LetterCase::Small, 0xDF, "SS"},  // DF ß
    {0x00E0, LetterCase::Small, 0xC0, "A"},  // E0 à
    {0x00E1, LetterCase::Small, 0xC1, "A"},  // E1 á
    {0x00E2, LetterCase::Small, 0xC2, "A"},  // E2 â
    {0x00E3, LetterCase::Small, 0xC3, "A"},  // E3 ã
    {0x00E4, LetterCase::Small, 0xC4, "A"},  // E4 ä
    {0x00E5, LetterCase::Small, 0xC5, "A"},  // E5 å
    {0x00E6, LetterCase::Small, 0xC6, "AE"},  // E6 æ
    {0x00E7, LetterCase::Small, 0xC7, "C"},  // E7 ç
    {0x00E8, LetterCase::Small, 0xC8, "E"},  // E8 è
    {0x00E9, LetterCase::Small, 0xC9, "E"},  // E9 é
    {0x00EA, LetterCase::Small, 0xCA, "E"},  // EA ê
    {0x00EB, LetterCase::Small, 0xCB, "E"},  // EB ë
    {0x00EC, LetterCase::Small, 0xCC, "I"},  // EC ì
    {0x00ED, LetterCase::Small, 0xCD, "I"},  // ED í
    {0x00EE, LetterCase::Small, 0xCE, "I"},  // EE î
    {0x00EF, LetterCase::Small, 0xCF, "I"},  // EF ï
    {0x00F0, LetterCase::Small, 0xD0, "D"},  // F0 ð
    {0x00F1, LetterCase::Small, 0xD1, "N"},  // F1 ñ
    {0x00F2, LetterCase::Small, 0xD2, "O"},  // F2 ò
    {0x00F3, LetterCase::Small, 0xD3, "O"},  // F3 ó
    {0x00F4, LetterCase::Small, 0xD4, "O"},  // F4 ô
    {0x00F5, LetterCase::Small, 0xD5, "O"},  // F5 õ
    {0x00F6, LetterCase::Small, 0xD6, "O"},  // F6 ö
    {0x00F7, LetterCase::None, 0xF7, ""},  // F7 ÷
    {0x00F8, LetterCase::Small, 0xD8, "O"},  // F8 ø
    {0x00F9, LetterCase::Small, 0xD9, "U"},  // F9 ù
    {0x00FA, LetterCase::Small, 0xDA, "U"},  // FA ú
    {0x00FB, LetterCase::Small, 0xDB, "U"},  // FB û
    {0x00FC, LetterCase::Small, 0xDC, "U"},  // FC ü
    {0x00FD, LetterCase::Small, 0xDD, "Y"},  // FD ý
    {0x00FE, LetterCase::Small, 0xDE, "TH"},  // FE þ
    {0x00FF, LetterCase::Small, 0x9F, "Y"},  // FF ÿ
    // clang-format on
}};

// Bytes 0x00 to 0x7F are ASCII: its letters are the only ones, and their plain forms are their
// capitals.
constexpr std::array<Cp1252Character, 128> asciiHalf() {
    constexpr std::string_view kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::array<Cp1252Character, 128> ascii{};
    for (std::size_t byte = 0; byte < ascii.size(); ++byte) {
        const auto c = static_cast<unsigned char>(byte);
        ascii[byte] = {c, LetterCase::None, c, {}};
        if (c >= 'A' && c <= 'Z') {
            ascii[byte] = {c, LetterCase::Capital, c, kCapitals.substr(c - 'A', 1)};
        } else if (c >= 'a' && c <= 'z') {
            const auto capital = static_cast<unsigned char>(c - 'a' + 'A');
            ascii[byte] = {c, LetterCase::Small, capital, kCapitals.substr(c - 'a', 1)};
        }
    }
    return ascii;
}

constexpr std::array<Cp1252Character, 128> kAscii = asciiHalf();

}  // namespace

const Cp1252Character& cp1252Character(unsigned char byte) {
    return byte < 0x80 ? kAscii[byte] : kUpperHalf[byte - 0x80];
}

std::optional<unsigned char> highControlByteOf(char32_t codePoint) {
    for (std::size_t i = 0; i < 0x20; ++i) {
        if (kUpperHalf[i].codePoint == codePoint) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

}  // namespace quimbo::text
