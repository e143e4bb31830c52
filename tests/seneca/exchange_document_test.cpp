#include "seneca/exchange_document.hpp"

#include <gtest/gtest.h>

#include "seneca/materia_fields.hpp"
#include "support/seneca_builder.hpp"

namespace quimbo::seneca {
namespace {

using test::SenecaBuilder;

TEST(ExchangeDocument, RecordsOfAGroupFollowDocumentOrderAcrossRepeatedGroups) {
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
    EXPECT_TRUE(records[0].hasEnoughValues());
    EXPECT_FALSE(records[1].hasEnoughValues());
    EXPECT_EQ(records[2].value(1), "y");
    EXPECT_EQ(records[2].raw(1), "  y  ");
    EXPECT_EQ(records[2].value(7), "");  // a missing position reads as empty
    EXPECT_EQ(records[3].size(), 0U);    // deeper records are not this group's
    EXPECT_TRUE(recordsOf(*document, kMaterias).empty());
    EXPECT_EQ(topLevelGroups(*document).size(), 4U);
}

TEST(ExchangeDocument, TellsASenecaFileByItsDataBlock) {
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
    const auto file = [](const std::string& root, const std::string& block) {
        return "<SERVICIO " + root + "><BLOQUE_DATOS>" + block + "</BLOQUE_DATOS></SERVICIO>";
    };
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
    const auto document = test::parse(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><SERVICIO><BLOQUE_DATOS>"
        "<grupo_datos seq=\"DEPENDENCIAS\"><grupo_datos><dato>A1</dato>"
        "<dato>\x93"
        "Aula\x94 \x96 \x80"
        "</dato></grupo_datos></grupo_datos>"
        "</BLOQUE_DATOS></SERVICIO>");
    EXPECT_EQ(recordsOf(*document, "DEPENDENCIAS").front().value(1),
              "\x93"
              "Aula\x94 \x96 \x80");
}

TEST(MateriaFields, NameAndIdentifierAreToldApartByTheirMarkup) {
    struct Case {
        const char* what;
        test::Registro record;
        std::string name;
        std::string identificador;
    };
    const Case cases[] = {
        {"usual order",
         {{"X_OFERTAMATRIG", "6001"}, {"D_MATERIAC", " Música "}, {"X_MATERIAOMG", "45"}},
         "M\xFAsica",
         "45"},
        {"identifier first",
         {{"X_OFERTAMATRIG", "6001"}, {"X_MATERIAOMG", "45"}, {"D_MATERIAC", "Música"}},
         "M\xFAsica",
         "45"},
        {"both identifiers: position 1 stands",
         {{"X_OFERTAMATRIG", "6001"}, {"OTRO", "11"}, {"X_MATERIAOMG", "45"}},
         "",
         "11"},
        {"both names: position 1 stands",
         {{"X_OFERTAMATRIG", "6001"}, {"D_MATERIAC", "Música"}, {"OTRO", "Arte"}},
         "M\xFAsica",
         ""},
        {"two values only",
         {{"X_OFERTAMATRIG", "6001"}, {"D_MATERIAC", "Música"}},
         "M\xFAsica",
         ""},
    };
    for (const Case& c : cases) {
        const auto document = SenecaBuilder().group(kMaterias, {c.record}).document();
        const MateriaFields fields = readSubject(recordsOf(*document, kMaterias).front());
        EXPECT_EQ(fields.offer, "6001") << c.what;
        EXPECT_EQ(fields.name, c.name) << c.what;
        EXPECT_EQ(fields.identificador, c.identificador) << c.what;
    }
}

TEST(MateriaFields, TheNombreDatoAttributeCountsWhereverItStands) {
    struct Case {
        const char* what;
        const char* nameDato;  // the start tag of position 1, which holds "Música"
        const char* idDato;    // the start tag of position 2, which holds "45"
        std::string name;
        std::string identificador;
    };
    const Case cases[] = {
        {"another attribute first", "<dato tipo=\"t\" nombre_dato=\"D_MATERIAC\">",
         "<dato orden=\"2\" nombre_dato=\"X_MATERIAOMG\">", "M\xFAsica", "45"},
        {"another attribute after", "<dato nombre_dato=\"D_MATERIAC\" tipo=\"t\">",
         "<dato nombre_dato=\"X_MATERIAOMG\" orden=\"2\">", "M\xFAsica", "45"},
        {"longer names begin the same", "<dato nombre_dato=\"D_MATERIAC_LARGA\">",
         "<dato nombre_dato=\"X_MATERIAOMG2\">", "M\xFAsica", "45"},
        {"no nombre_dato: both read as identifiers", "<dato>",
         "<dato nombre_dato=\"X_MATERIAOMG\">", "", "M\xFAsica"},
        {"names compared with their case", "<dato nombre_dato=\"d_materiac\">",
         "<dato nombre_dato=\"x_materiaomg\">", "45", "M\xFAsica"},
    };
    for (const Case& c : cases) {
        const auto document = test::parse(
            std::string("<SERVICIO><BLOQUE_DATOS><grupo_datos seq=\"MATERIAS\"><grupo_datos>"
                        "<dato nombre_dato=\"X_OFERTAMATRIG\">6001</dato>") +
            c.nameDato + "Música</dato>" + c.idDato +
            "45</dato></grupo_datos></grupo_datos></BLOQUE_DATOS></SERVICIO>");
        const MateriaFields fields = readSubject(recordsOf(*document, kMaterias).front());
        EXPECT_EQ(fields.name, c.name) << c.what;
        EXPECT_EQ(fields.identificador, c.identificador) << c.what;
    }
}

}  // namespace
}  // namespace quimbo::seneca
