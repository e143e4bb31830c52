/*
 * Checks that withInvisibleNamed replaces each invisible or control character with its code point
 * in square brackets, while tabs, line breaks, visible text and bytes that are not UTF-8 pass
 * through unchanged. It also checks that escapeMarkup names such characters only for Html and
 * passes them through for both XML places.
 */
#include "text/invisible_characters.hpp"

#include <gtest/gtest.h>

#include "text/markup_escape.hpp"

namespace quimbo::text {
namespace {

TEST(InvisibleCharacters, EachIsNamedByItsCodeAndEverythingElseStays) {
    // The \x01 case is built by concatenation because a following B would otherwise be read into
    // the hex escape as \x01B.
    const struct {
        const char* what;
        std::string text;
        std::string shown;
    } cases[] = {
        {"a right-to-left override", "Aula \u202E1A", "Aula [U+202E]1A"},
        {"a zero-width space", "Mar\u200Bía", "Mar[U+200B]ía"},
        {"a byte-order mark inside", "\uFEFFLengua", "[U+FEFF]Lengua"},
        {"a soft hyphen", "Educa\u00ADción", "Educa[U+00AD]ción"},
        {"a control of the first row", std::string("A\x01") + "B", "A[U+0001]B"},
        {"a control of Latin-1's second row", "A\u0085B", "A[U+0085]B"},
        {"the line separator", "uno\u2028dos", "uno[U+2028]dos"},
        {"a language tag", "x\U000E0041y", "x[U+E0041]y"},
        {"tabs and line breaks", "uno\tdos\r\ntres\n", "uno\tdos\r\ntres\n"},
        {"Spanish and Windows-1252's own", "Educación Física “€” — ñ", "Educación Física “€” — ñ"},
        {"bytes that are not UTF-8", "Aula \xE9 \xE2\x80", "Aula \xE9 \xE2\x80"},
        {"an emoji and CJK, which can be shown", "🎨 数学", "🎨 数学"},
    };
    for (const auto& c : cases) {
        // The case's description is streamed so that a failure says which case broke.
        EXPECT_EQ(withInvisibleNamed(c.text), c.shown) << c.what;
    }
}

TEST(InvisibleCharacters, APageNamesThemAndTheHorariosFileKeepsThemAsTheyCame) {
    EXPECT_EQ(escapeMarkup("<b>\u202E</b>", MarkupPlace::Html), "&lt;b&gt;[U+202E]&lt;/b&gt;");
    EXPECT_EQ(escapeMarkup("\u202E", MarkupPlace::XmlText), "\u202E");
    EXPECT_EQ(escapeMarkup("\u202E", MarkupPlace::XmlAttribute), "\u202E");
}

}  // namespace
}  // namespace quimbo::text
