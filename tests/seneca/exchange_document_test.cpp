/*
 * Checks how a parsed Séneca exchange document is read: recordsOf gathers one group's records,
 * hasDataBlock tells whether a document is a Séneca file, topLevelGroups counts the groups, and
 * isHorariosDocument tells our timetable file from Séneca's exports. Documents come either from
 * SenecaBuilder or from raw XML passed through test::parse.
 */
#include "seneca/exchange_document.hpp"

#include <gtest/gtest.h>

#include "support/seneca_builder.hpp"

namespace quimbo::seneca {
namespace {

using test::SenecaBuilder;

TEST(ExchangeDocument, RecordsOfAGroupFollowDocumentOrderAcrossRepeatedGroups) {
    // There are three UNIDADES groups, the second after an unrelated group. A raw fourth one has a
    // single record that holds only a nested group. That gives 2 + 1 + 1 records, the four
    // asserted below, and four top-level groups in all.
    const auto document =
        SenecaBuilder()
            .group(kUnidades, {{{"a", "1"}, {"b", "x"}}, {{"a", "2"}}})
            .group(kCursosDelCentro, {{{"a", "otro"}}})
            .group(kUnidades, {{{"a", "3"}, {"b", "  y  "}, {"c", "extra"}}})
            .raw(
                "<grupo_datos seq=\"UNIDADES\"><grupo_datos><grupo_datos><dato>anidado</dato>"
                "</grupo_datos></grupo_datos></grupo_datos>")
            .document();
    const auto records = recordsOf(*document, kUnidades);
    ASSERT_EQ(records.size(), 4U);
    EXPECT_EQ(records[0].value(0), "1");
    EXPECT_EQ(records[1].size(), 1U);
    // value trims the blanks around a datum, while raw keeps them as written.
    EXPECT_EQ(records[2].value(1), "y");
    EXPECT_EQ(records[2].raw(1), "  y  ");
    EXPECT_EQ(records[2].value(7), "");  // a missing position reads as empty
    EXPECT_EQ(records[3].size(), 0U);    // deeper records are not this group's
    EXPECT_TRUE(recordsOf(*document, kMaterias).empty());
    EXPECT_EQ(topLevelGroups(*document).size(), 4U);
}

TEST(ExchangeDocument, TellsASenecaFileByItsDataBlock) {
    // A group with no records still counts as a data block. A BLOQUE_DATOS under another root does
    // not count, and neither does one under SERVICIO that holds no group.
    EXPECT_TRUE(hasDataBlock(*SenecaBuilder().group(kUnidades, {}).document()));
    EXPECT_FALSE(hasDataBlock(*SenecaBuilder().document()));
    EXPECT_FALSE(hasDataBlock(*test::parse("<OTRO><BLOQUE_DATOS><x/></BLOQUE_DATOS></OTRO>")));
    EXPECT_FALSE(
        hasDataBlock(*test::parse("<SERVICIO><BLOQUE_DATOS><x/></BLOQUE_DATOS></SERVICIO>")));
}

// Séneca's own export for timetable generators is of module HORARIOS too: what tells our HORARIOS
// file apart is what it holds, never the module.
TEST(ExchangeDocument, TellsOurHorariosFileByWhatItHolds) {
    const std::string timetables = "<grupo_datos seq=\"HORARIOS_REGULARES\" registros=\"0\"/>";
    const std::string units = "<grupo_datos seq=\"UNIDADES\" registros=\"0\"/>";
    // Builds a SERVICIO root with `root` as its attribute text, wrapped around a single data
    // block.
    const auto file = [](const std::string& root, const std::string& block) {
        return "<SERVICIO " + root + "><BLOQUE_DATOS>" + block + "</BLOQUE_DATOS></SERVICIO>";
    };
    // In this table a tipo of "I" is always our file, even when empty or holding UNIDADES. With
    // "E" or no attributes, a UNIDADES group makes the file an export, whether or not timetables
    // come with it.
    const struct {
        const char* what;
        std::string xml;
        bool horarios;
    } cases[] = {
        {"Séneca's export", file("modulo=\"HORARIOS\" tipo=\"E\"", units), false},
        {"an export of any module", file("modulo=\"EXPORTACION\" tipo=\"E\"", units), false},
        {"an export without attributes", file("", units), false},
        {"our file", file("modulo=\"HORARIOS\" tipo=\"I\"", timetables), true},
        {"our file without attributes", file("", timetables), true},
        {"our file as an export", file("modulo=\"HORARIOS\" tipo=\"E\"", timetables), true},
        {"a file to import, empty", file("modulo=\"HORARIOS\" tipo=\"I\"", ""), true},
        {"a file to import with an export's groups",
         file("modulo=\"HORARIOS\" tipo=\"I\"", units + timetables), true},
        {"an export that also holds timetables",
         file("modulo=\"HORARIOS\" tipo=\"E\"", timetables + units), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isHorariosDocument(*test::parse(c.xml)), c.horarios) << c.what;
    }
}

// Séneca's files declare ISO-8859-1 and carry Windows-1252's € “ ” – — in 0x80 to 0x9F: they
// reach the tables as those characters, not as "?".
TEST(ExchangeDocument, WindowsCharactersInALatin1FileReachTheValues) {
    // The literal is split after each escape so the following letter A is not read as another hex
    // digit of \x93.
    const auto document = test::parse(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><SERVICIO><BLOQUE_DATOS>"
        "<grupo_datos seq=\"DEPENDENCIAS\"><grupo_datos><dato>A1</dato>"
        "<dato>\x93"
        "Aula\x94 \x96 \x80"
        "</dato></grupo_datos></grupo_datos>"
        "</BLOQUE_DATOS></SERVICIO>");
    // The value comes back as the same single bytes the file holds: those characters are kept in
    // the file's encoding, not replaced.
    EXPECT_EQ(recordsOf(*document, "DEPENDENCIAS").front().value(1),
              "\x93"
              "Aula\x94 \x96 \x80");
}

}  // namespace
}  // namespace quimbo::seneca
