#include "text/codepage.hpp"

#include <gtest/gtest.h>

namespace quimbo::text {
namespace {

TEST(Codepage, RoundTripsEveryWindows1252Character) {
    std::string all;
    for (int c = 1; c < 256; ++c) {
        all += static_cast<char>(c);
    }
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}

TEST(Codepage, MapsTheCharactersSpanishTextNeeds) {
    EXPECT_EQ(utf8ToCp1252("Educación Ñ €"), "Educaci\xF3n \xD1 \x80");
    EXPECT_EQ(cp1252ToUtf8("\xBA\xAA"), "ºª");
}

TEST(Codepage, CharactersTheCodePageLacksBecomeTheirClosestLetter) {
    struct Case {
        const char* utf8;
        const char* cp1252;
    };
    const Case cases[] = {
        {"\u0080\u0093\u0094\u0096\u0097", "\x80\x93\x94\x96\x97"},  // C1 controls as Windows-1252
        {"€ “comillas” – raya —",
         "\x80 \x93"
         "comillas\x94 \x96 raya \x97"},
        {"Łódź",
         "L\xF3"
         "dz"},
        {"Dvořák, Čapek, Ševčík",
         "Dvor\xE1k, Capek, \x8A"
         "evc\xEDk"},  // Š is in the code page
        {"Erdős Pál, Ştefan, Ștefan", "Erdos P\xE1l, Stefan, Stefan"},
        {"Đorđe",
         "\xD0"
         "orde"},
        {"Jose\u0301 Mun\u0303oz", "Jose Munoz"},  // combining accents are dropped
        {"ＡＢＣ１２３", "ABC123"},                // full-width forms
        {"a\u2010b\u2212c\u2009d", "a-b-c d"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
    }
}

TEST(Codepage, UnmappableAndMalformedBecomeQuestionMarks) {
    EXPECT_EQ(utf8ToCp1252("a\u4E2Db"), "a?b");      // a character outside the code page
    EXPECT_EQ(utf8ToCp1252("a\U0001F600b"), "a?b");  // outside the basic plane
    EXPECT_EQ(utf8ToCp1252("a\xC3"), "a?");          // truncated sequence
    EXPECT_EQ(utf8ToCp1252("\xFFz"), "?z");          // invalid lead byte
}

// A file saved by a Windows program: each way of saving "CLAVE;NIVEL\r\n1º;Bachº" (with an
// "€", which UTF-16 and Windows-1252 write differently) gives the same Windows-1252 text.
TEST(Codepage, TextFilesReadInEveryEncodingWindowsProgramsSave) {
    const std::string expected = "CLAVE;NIVEL\r\n1\xBA;Bach\xBA \x80";
    const std::string utf8 = "CLAVE;NIVEL\r\n1\xC2\xBA;Bach\xC2\xBA \xE2\x82\xAC";
    const auto utf16 = [&](bool bigEndian) {
        std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (char16_t unit : u"CLAVE;NIVEL\r\n1º;Bachº €") {
            if (unit == 0) {
                break;
            }
            const char low = static_cast<char>(unit & 0xFF);
            const char high = static_cast<char>(unit >> 8);
            out += bigEndian ? std::string{high, low} : std::string{low, high};
        }
        return out;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"UTF-16LE with its mark (Notepad's Unicode, PowerShell 5's >)", utf16(false)},
        {"UTF-16BE with its mark", utf16(true)},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8},
        {"UTF-8 without a mark", utf8},
        {"ANSI", expected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(textFileToCp1252(c.bytes), expected);
    }
}

}  // namespace
}  // namespace quimbo::text
