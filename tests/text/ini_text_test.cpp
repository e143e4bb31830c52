#include "text/ini_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quimbo::text {
namespace {

TEST(IniText, ChangesOnlyTheOneKeyAndKeepsEveryOtherByte) {
    struct Case {
        const char* what;
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {"new file", "", "[Transformadores]\r\nTransformado=1\r\n"},
        {"key replaced in place",
         "; Tempario\r\n[General]\r\nRuta=C:\\TM15\r\n\r\n[Transformadores]\r\nOtro=x\r\n"
         "Transformado=0\r\nMas=y\r\n",
         "; Tempario\r\n[General]\r\nRuta=C:\\TM15\r\n\r\n[Transformadores]\r\nOtro=x\r\n"
         "Transformado=1\r\nMas=y\r\n"},
        {"names matched without case", "[transformadores]\r\n  TRANSFORMADO = -1\r\n",
         "[transformadores]\r\nTransformado=1\r\n"},
        {"key added after the section's last entry",
         "[Transformadores]\r\nOtro=x\r\n\r\n[Otra]\r\nk=v\r\n",
         "[Transformadores]\r\nOtro=x\r\nTransformado=1\r\n\r\n[Otra]\r\nk=v\r\n"},
        {"section appended, last line without ending", "[General]\nRuta=x",
         "[General]\nRuta=x\n[Transformadores]\nTransformado=1\n"},
        {"a last line ending in a lone carriage return is a section of its own",
         "[Transformadores]\r\nOtro=x\n[Otra]\r",
         "[Transformadores]\r\nOtro=x\nTransformado=1\r\n[Otra]\r"},
        {"stray carriage returns around a section name (found by fuzzing)",
         "; x\n[Transformadores]\r\r", "; x\n[Transformadores]\r\nTransformado=1\n"},
        {"same key in another section untouched", "[Otra]\r\nTransformado=9\r\n",
         "[Otra]\r\nTransformado=9\r\n[Transformadores]\r\nTransformado=1\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(withIniValue(c.before, "Transformadores", "Transformado", "1"), c.after)
            << c.what;
    }
}

// UTF-16LE as Windows writes it, after its byte-order mark.
std::string utf16le(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

TEST(IniText, AUtf16FileStaysUtf16WithEveryOtherCharacterKept) {
    struct Case {
        const char* what;
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {"key replaced, accents and a character beyond the BMP kept",
         utf16le(u"[General]\r\nRuta=C:\\Tempário 😀\r\n[Transformadores]\r\nTransformado=0\r\n"),
         utf16le(u"[General]\r\nRuta=C:\\Tempário 😀\r\n[Transformadores]\r\nTransformado=1\r\n")},
        {"section added, a lone surrogate kept as it was",
         utf16le(u"[General]\r\nX=a\xD800"
                 u"b\r\n"),
         utf16le(u"[General]\r\nX=a\xD800"
                 u"b\r\n[Transformadores]\r\nTransformado=1\r\n")},
        {"only the mark", utf16le(u""), utf16le(u"[Transformadores]\r\nTransformado=1\r\n")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(withIniValueInFile(c.before, "Transformadores", "Transformado", "1"), c.after)
            << c.what;
    }
    // An ANSI file is edited byte for byte, whatever its code page.
    EXPECT_EQ(withIniValueInFile("[General]\r\nRuta=Tempario \xE1\r\n", "General", "K", "1"),
              "[General]\r\nRuta=Tempario \xE1\r\nK=1\r\n");
}

}  // namespace
}  // namespace quimbo::text
