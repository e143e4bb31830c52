#include "seneca/school_reading.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/seneca_builder.hpp"

namespace quimbo::seneca {
namespace {

using test::Registro;
using test::SenecaBuilder;

School schoolOf(const SenecaBuilder& builder) {
    return std::move(*builder.school());
}

School schoolOf(const std::string& xml) {
    return readSchool(std::move(test::parse(xml)->groups));
}

TEST(SchoolReading, ASubjectsNameAndIdentifierAreToldApartByTheirNombreDato) {
    struct Case {
        const char* what;
        Registro record;
        std::string name;
        std::string identifier;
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
        const School school = schoolOf(SenecaBuilder().group(kMaterias, {c.record}));
        ASSERT_EQ(school.subjects.size(), 1U) << c.what;
        EXPECT_EQ(school.subjects[0].xOfertaMatriG.text, "6001") << c.what;
        EXPECT_EQ(school.subjects[0].dMateriaC.text, c.name) << c.what;
        EXPECT_EQ(school.subjects[0].xMateriaOmg.text, c.identifier) << c.what;
    }
}

TEST(SchoolReading, TheNombreDatoAttributeCountsWhereverItStands) {
    struct Case {
        const char* what;
        const char* nameDato;  // the start tag of position 1, which holds "Música"
        const char* idDato;    // the start tag of position 2, which holds "45"
        std::string name;
        std::string identifier;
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
        const School school =
            schoolOf(std::string("<SERVICIO><BLOQUE_DATOS><grupo_datos seq=\"MATERIAS\">"
                                 "<grupo_datos><dato nombre_dato=\"X_OFERTAMATRIG\">6001</dato>") +
                     c.nameDato + "Música</dato>" + c.idDato +
                     "45</dato></grupo_datos></grupo_datos></BLOQUE_DATOS></SERVICIO>");
        ASSERT_EQ(school.subjects.size(), 1U) << c.what;
        EXPECT_EQ(school.subjects[0].dMateriaC.text, c.name) << c.what;
        EXPECT_EQ(school.subjects[0].xMateriaOmg.text, c.identifier) << c.what;
    }
}

// Each group's records, numbered as messages name them.
template <typename Thing>
std::vector<std::size_t> rowsOf(const std::vector<Thing>& things) {
    std::vector<std::size_t> rows;
    for (const Thing& thing : things) {
        rows.push_back(thing.row);
    }
    return rows;
}

TEST(SchoolReading, RecordsWithFewerThanTwoValuesArePassedOverWhereTheStepsPassThemOver) {
    const Registro two = {{"a", "1"}, {"b", "x"}};
    const Registro one = {{"a", " solo "}};
    const Registro none = {};
    struct Case {
        const char* group;
        std::function<std::vector<std::size_t>(const School&)> kept;
    };
    const Case cases[] = {
        {kCursosDelCentro, [](const School& s) { return rowsOf(s.courses); }},
        {kMaterias, [](const School& s) { return rowsOf(s.subjects); }},
        {kActividades, [](const School& s) { return rowsOf(s.activities); }},
        {kEmpleados, [](const School& s) { return rowsOf(s.teachers); }},
        {kDependencias, [](const School& s) { return rowsOf(s.rooms); }},
        {kUnidades, [](const School& s) { return rowsOf(s.units); }},
    };
    for (const Case& c : cases) {
        // Two groups of one name read as one: the second's records are numbered on.
        const School school =
            schoolOf(SenecaBuilder().group(c.group, {two, one}).group(c.group, {none, two}));
        EXPECT_EQ(c.kept(school), (std::vector<std::size_t>{1, 4})) << c.group;
        ASSERT_EQ(school.passedOver.size(), 2U) << c.group;
        EXPECT_STREQ(school.passedOver[0].group, c.group);
        EXPECT_EQ(school.passedOver[0].row, 2U) << c.group;
        EXPECT_FALSE(school.passedOver[0].noValues) << c.group;
        EXPECT_EQ(school.passedOver[0].first.asWritten(), "solo") << c.group;
        EXPECT_EQ(school.passedOver[1].row, 3U) << c.group;
        EXPECT_TRUE(school.passedOver[1].noValues) << c.group;
    }
}

TEST(SchoolReading, FramesAndSlotsAreReadWhateverTheyHold) {
    const School school =
        schoolOf(SenecaBuilder()
                     .group(kJornadasEscolares,
                            {{{"X", " M "}, {"N", " Mañana "}, {"I", "01/09"}}, {{"X", "T"}}})
                     .group(kTramosHorarios,
                            {{{"X", "1"}, {"N", " 1ª "}, {"I", " 480"}, {"F", "540 "}, {"J", " M"}},
                             {{"X", "2"}}}));
    ASSERT_EQ(school.frames.size(), 2U);
    EXPECT_TRUE(school.frames[0].enoughValues);
    EXPECT_EQ(school.frames[0].xPlaJorEscCen.text, "M");
    EXPECT_EQ(school.frames[0].codeGiven, " M ");  // as the dialog shows it
    EXPECT_EQ(school.frames[0].nameGiven,
              " Ma\xF1"
              "ana ");
    EXPECT_EQ(school.frames[0].fInicio.text, "01/09");
    EXPECT_EQ(school.frames[0].endGiven, "");
    EXPECT_FALSE(school.frames[1].enoughValues);
    EXPECT_EQ(school.frames[1].row, 2U);

    ASSERT_EQ(school.timeSlots.size(), 2U);
    const Slot& first = school.timeSlots[0];
    EXPECT_EQ(first.nInicio.text, "480");
    EXPECT_EQ(first.startGiven, " 480");
    EXPECT_EQ(first.endGiven, "540 ");
    EXPECT_EQ(first.frameGiven, " M");
    EXPECT_EQ(first.xPlaJorEscCen.text, "M");
    EXPECT_EQ(first.nameGiven, " 1\xAA ");
    const Slot& second = school.timeSlots[1];
    EXPECT_FALSE(second.enoughValues);
    EXPECT_EQ(second.row, 2U);
    EXPECT_FALSE(second.startGiven.has_value());  // the file does not bring it
    EXPECT_TRUE(school.passedOver.empty());
}

TEST(SchoolReading, TheYearComesFromTheFirstTwoGroupsThatHoldValues) {
    struct Case {
        const char* what;
        SenecaBuilder file;
        std::vector<std::string> seqs;
    };
    const Registro year = {{"C_ANNO", "2026"}, {"F", " 15/09/2026 "}, {"F", "22/06/2027"}};
    const Case cases[] = {
        {"the year alone", SenecaBuilder().valueGroup("ANNO_ACADEMICO", year), {"ANNO_ACADEMICO"}},
        {"two groups of values",
         SenecaBuilder().valueGroup("A", year).valueGroup("B", year),
         {"A", "B"}},
        {"the third is not read",
         SenecaBuilder().valueGroup("A", year).group(kUnidades, {}).valueGroup("C", year),
         {"A"}},
        {"one value is too few", SenecaBuilder().valueGroup("A", {{"C_ANNO", "2026"}}), {}},
    };
    for (const Case& c : cases) {
        const School school = schoolOf(c.file);
        std::vector<std::string> seqs;
        for (const Period& period : school.periods) {
            seqs.push_back(period.seq);
            EXPECT_EQ(period.cAnno.text, "2026") << c.what;
            EXPECT_EQ(period.fIniHorReg.text, "15/09/2026") << c.what;
        }
        EXPECT_EQ(seqs, c.seqs) << c.what;
    }
}

TEST(SchoolReading, AValueWindows1252CannotHoldKeepsWhatTheFileHeld) {
    struct Case {
        const char* given;
        std::string text;      // Windows-1252, trimmed
        std::string original;  // UTF-8, trimmed; empty when held as it came
        std::string written;   // as messages quote it
    };
    const Case cases[] = {
        {" Aula 1 ", "Aula 1", "", "Aula 1"},
        {"Música", "M\xFAsica", "", "Música"},
        {"  Łukasz ", "Lukasz", "Łukasz", "Łukasz"},
        {"Taller ✓", "Taller ?", "Taller ✓", "Taller ✓"},
    };
    for (const Case& c : cases) {
        const School school =
            schoolOf(SenecaBuilder().group(kDependencias, {{{"X", "1"}, {"D", c.given}}}));
        const Value& name = school.rooms.at(0).dDependencia;
        EXPECT_EQ(name.text, c.text) << c.given;
        EXPECT_EQ(name.original, c.original) << c.given;
        EXPECT_EQ(name.changed(), !c.original.empty()) << c.given;
        EXPECT_EQ(name.asWritten(), c.written) << c.given;
    }
}

TEST(SchoolReading, ATeachersFullNameIsBothSurnamesAndTheName) {
    struct Case {
        Registro teacher;
        std::string text;     // as PROFT.NOMBRE receives it
        std::string written;  // as messages name the teacher
        bool changed;
    };
    const auto teacher = [](const char* a, const char* b, const char* c) {
        return Registro{{"X", "100"}, {"F", "01/09/2010"}, {"D", "Lengua"}, {"A", a}, {"B", b},
                        {"N", c}};
    };
    const Case cases[] = {
        {teacher("García", " Pérez ", "Juan"),
         "Garc\xED"
         "a P\xE9rez Juan",
         "García Pérez Juan", false},
        {teacher("Łukasz", "Gómez", "Ana"), "Lukasz G\xF3mez Ana", "Łukasz Gómez Ana", true},
        {teacher("", "", "Ana"), "  Ana", "  Ana", false},
        {{{"X", "100"}, {"F", "01/09/2010"}, {"D", "Lengua"}, {"A", "Solo"}},
         "Solo  ",
         "Solo  ",
         false},
    };
    for (const Case& c : cases) {
        const School school = schoolOf(SenecaBuilder().group(kEmpleados, {c.teacher}));
        const Value name = fullName(school.teachers.at(0));
        EXPECT_EQ(name.text, c.text) << c.written;
        EXPECT_EQ(name.asWritten(), c.written) << c.written;
        EXPECT_EQ(name.changed(), c.changed) << c.written;
    }
}

}  // namespace
}  // namespace quimbo::seneca
