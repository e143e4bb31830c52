// The one table of Windows-1252 characters that conversion, case folding and course names read:
// a wrong row would change a letter in one of them and not in the others, so the rows are checked
// against each other and against the conversion.
#include "text/cp1252_characters.hpp"

#include <gtest/gtest.h>

#include <string>

#include "text/case_folding.hpp"
#include "text/codepage.hpp"

namespace quimbo::text {
namespace {

std::string byteText(int byte) {
    return std::string(1, static_cast<char>(byte));
}

TEST(Cp1252Characters, EveryByteConvertsToItsCharacterAndBack) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string utf8 = cp1252ToUtf8(byteText(byte));
        EXPECT_EQ(utf8ToCp1252(utf8), byteText(byte)) << std::hex << byte;
        EXPECT_TRUE(holdsInCp1252(utf8)) << std::hex << byte;
    }
}

TEST(Cp1252Characters, SmallLettersPairWithCapitalsOfTheSamePlainLetters) {
    for (int byte = 0; byte < 256; ++byte) {
        const Cp1252Character& c = cp1252Character(static_cast<unsigned char>(byte));
        SCOPED_TRACE(byte);
        if (c.letterCase == LetterCase::None) {
            EXPECT_TRUE(c.plain.empty());
            EXPECT_EQ(c.capital, byte);
            continue;
        }
        ASSERT_FALSE(c.plain.empty());
        for (char letter : c.plain) {
            EXPECT_TRUE(letter >= 'A' && letter <= 'Z');
        }
        const Cp1252Character& capital = cp1252Character(c.capital);
        EXPECT_EQ(capital.plain, c.plain);
        if (c.letterCase == LetterCase::Capital) {
            EXPECT_EQ(c.capital, byte);
        } else if (c.capital != byte) {  // ß has no capital in Windows-1252
            EXPECT_EQ(capital.letterCase, LetterCase::Capital);
        }
    }
}

TEST(Cp1252Characters, CaseFoldingGivesTheCapitalOfEachRow) {
    struct Case {
        std::string text;
        std::string folded;
    };
    const Case cases[] = {
        {"abc XYZ 123", "ABC XYZ 123"},
        {"\xE1\xE9\xED\xF3\xFA\xF1\xFC", "\xC1\xC9\xCD\xD3\xDA\xD1\xDC"},  // áéíóúñü
        {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},                          // šœžÿ
        {"\xDF\xF7\xBA\xAA", "\xDF\xF7\xBA\xAA"},                          // ß ÷ º ª stay
    };
    for (const Case& c : cases) {
        EXPECT_EQ(foldCase(c.text), c.folded);
    }
}

}  // namespace
}  // namespace quimbo::text
