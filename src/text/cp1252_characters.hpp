#pragma once

// What each Windows-1252 byte is: its Unicode character, whether it is a capital or a small
// letter, its capital form and the plain letters it stands for. Conversion, case folding and the
// reading of course names all ask this one table.

#include <optional>
#include <string_view>

namespace quimbo::text {

enum class LetterCase : unsigned char { None, Capital, Small };

struct Cp1252Character {
    // The Unicode character; for the five bytes that Windows-1252 leaves undefined, the C1 control
    // of the same value, as Windows' MultiByteToWideChar gives them.
    char32_t codePoint;
    LetterCase letterCase;
    // The capital form of a small letter that has one (é -> É, ÿ -> Ÿ); any other byte itself.
    unsigned char capital;
    // A letter's plain capitals, without accents ("É" and "é" are "E", "æ" is "AE", "ß" "SS");
    // empty for anything that is not a letter.
    std::string_view plain;
};

const Cp1252Character& cp1252Character(unsigned char byte);

// The byte whose character is `codePoint`, among the bytes 0x80 to 0x9F where Windows-1252 and
// Unicode differ; none when no byte there holds it.
std::optional<unsigned char> highControlByteOf(char32_t codePoint);

}  // namespace quimbo::text
