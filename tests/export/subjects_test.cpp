/*
 * Tests the subject catalogue steps. buildSubjectCodes derives a short code (COD) and a long code
 * (CODLARGO) from a name or from reference codes, and uniqueShortCode and numberedCode make short
 * codes unique within ten characters. TraspasaMaterias writes ASIGNOMT, with one row per code, and
 * ASIGNOMT2, with one row per subject offer. It looks codes up in the SENEMATERIAS.DBF reference
 * table in the program directory and fills a SubjectRegistry. TraspasaActividades then runs with
 * that same registry: it appends activity rows to ASIGNOMT and leaves the registry's lists empty.
 */
#include <gtest/gtest.h>

#include "common/error.hpp"
#include "export/export_fixture.hpp"
#include "export/subject_codes.hpp"
#include "export/traspasa_actividades.hpp"
#include "export/traspasa_materias.hpp"
#include "support/error_of.hpp"
#include "support/seneca_builder.hpp"
#include "text/codepage.hpp"

namespace quimbo::exporting {
namespace {

using test::Registro;
using test::SenecaBuilder;
using test::subject;

// The code builders work on Windows-1252 bytes, so names are converted before the call and results
// converted back for comparison.
std::string w(const std::string& utf8) {
    return text::utf8ToCp1252(utf8);
}

// The expected values pin down the cases: multi-word names give initials (LCL, Mym, ef, 2LE), and
// single words give their first six characters. The all-capitals TECNOLOGÍA APLICADA loses the Í
// and the space, giving the long code TECNOLOGAAPLICADA and a COD of its first ten characters.
// Elsewhere CODLARGO is mostly the first ten characters of the name.
TEST(SubjectCodes, CodesBuiltFromNamesTheReferenceTableDoesNotKnow) {
    struct Case {
        std::string name;
        std::string cod;
        std::string codLargo;
    };
    const Case cases[] = {
        {"Lengua Castellana y Literatura", "LCL", "Lengua Cas"},
        {"Matemáticas", "Matemá", "Matemá"},
        {"Música y movimiento", "Mym", "Música y m"},
        {"educación física", "ef", "educación "},
        {"Tecnología Aplicada", "TA", "Tecnología"},
        {"TECNOLOGÍA APLICADA", "TECNOLOGAA", "TECNOLOGAAPLICADA"},
        {"tutoría", "tutorí", "tutorí"},
        {"2ª Lengua Extranjera", "2LE", "2ª Lengua "},
        {"Álgebra", "Álgebr", "Álgebr"},
    };
    for (const Case& c : cases) {
        const SubjectCodes codes = buildSubjectCodes(w(c.name), "", "");
        EXPECT_EQ(text::cp1252ToUtf8(codes.cod), c.cod) << c.name;
        EXPECT_EQ(text::cp1252ToUtf8(codes.codLargo), c.codLargo) << c.name;
    }
}

TEST(SubjectCodes, ReferenceCodesWinAndAMissingLongCodeFollowsTheRule) {
    // A reference long code is kept as given. With no long code, the short reference LEN still
    // leads to the name's first ten characters, while LENGUA is used itself. A missing short code
    // is built from the name.
    EXPECT_EQ(buildSubjectCodes("Lengua", "LEN", "LENGUA").codLargo, "LENGUA");
    EXPECT_EQ(buildSubjectCodes("Lengua Castellana", "LEN", "").codLargo, "Lengua Cas");
    EXPECT_EQ(buildSubjectCodes("Lengua Castellana", "LENGUA", "").codLargo, "LENGUA");
    EXPECT_EQ(buildSubjectCodes("Lengua", "", "LARGO").cod, "Lengua");
}

// Each result is added to `taken` before the next call, and the same NextNumbers is passed
// throughout. Numbers replace the stem's tail so the code stays at ten characters: nine letters
// plus 1 to 9, then eight letters plus 10 and 11.
TEST(SubjectCodes, CollisionsNumberTheStemAndLongResultsKeepEightAndTwo) {
    std::set<std::string> taken;
    NextNumbers next;
    std::vector<std::string> given;
    for (int i = 0; i < 12; ++i) {
        given.push_back(uniqueShortCode("ABCDEFGHIJ", taken, next));
        taken.insert(given.back());
    }
    EXPECT_EQ(given[0], "ABCDEFGHIJ");
    EXPECT_EQ(given[1], "ABCDEFGHI1");
    EXPECT_EQ(given[9], "ABCDEFGHI9");
    EXPECT_EQ(given[10], "ABCDEFGH10");
    EXPECT_EQ(given[11], "ABCDEFGH11");
    NextNumbers none;
    // A fresh NextNumbers is used so the empty code starts from its own count; with "" taken, the
    // empty code gets "1".
    EXPECT_EQ(uniqueShortCode("", {""}, none), "1");
}

// Past the hundred and tenth subject with one code, the shortening used to run out of forms
// and loop for ever; every subject still gets a code of its own of at most 10 characters.
TEST(SubjectCodes, ThousandsOfSubjectsWithOneCodeEachGetACodeOfTheirOwn) {
    // The checks are that each result has at most ten characters and that insert().second is true,
    // meaning no code is given twice in 2000 calls for any starting code.
    for (const char* code : {"ABCDEFGHIJ", "ABCDEFGHI", "LCL", "A", "ABCDEFGH1X"}) {
        std::set<std::string> taken;
        NextNumbers next;
        for (int i = 0; i < 2000; ++i) {
            const std::string given = uniqueShortCode(code, taken, next);
            ASSERT_LE(given.size(), 10U) << code << " #" << i;
            ASSERT_TRUE(taken.insert(given).second) << code << " #" << i << " gave " << given;
        }
    }
    // numberedCode cuts the stem only as far as needed: nine letters plus 111 would be twelve
    // characters, so seven letters are kept. LC plus 12345 fits, so nothing is cut.
    EXPECT_EQ(numberedCode("ABCDEFGHI", 111), "ABCDEFG111");
    EXPECT_EQ(numberedCode("ABCDEFGH", 100), "ABCDEFG100");
    EXPECT_EQ(numberedCode("LC", 12345), "LC12345");
}

// "Materia 1" to "Materia 11", identifiers 1 to 11, all in offer 1, and a reference table that
// gives every one of them the code ABCDEFGHIJ.
std::vector<Registro> elevenSubjects() {
    std::vector<Registro> records;
    for (int i = 1; i <= 11; ++i) {
        records.push_back(subject("1", "Materia " + std::to_string(i), std::to_string(i)));
    }
    return records;
}
// The reference rows name each subject exactly as elevenSubjects does, so every one of them
// resolves to COD ABCDEFGHIJ before numbering.
std::vector<test::Row> oneCodeForElevenSubjects() {
    std::vector<test::Row> reference;
    for (int i = 1; i <= 11; ++i) {
        const std::string name = "Materia " + std::to_string(i);
        reference.push_back({{"NOMBRE", name}, {"COD", "ABCDEFGHIJ"}, {"CODLARGO", name}});
    }
    return reference;
}

// subject(offer, name, id) puts its first argument in OFERTAMATRI and its third in MATERIA, so
// subject("6001", "Música", "45") reads as "Música|45|6001".
std::vector<std::string> codesAndOffers(const test::ExportFixture& f) {
    std::vector<std::string> lines;
    for (const auto& row : f.rows("ASIGNOMT2")) {
        lines.push_back(row.at("COD") + "|" + row.at("MATERIA") + "|" + row.at("OFERTAMATRI"));
    }
    return lines;
}

// The cases show that a second offer of a known subject adds only an ASIGNOMT2 row, and that a
// repeated identical offer adds nothing. LCL, once taken, numbers its first two letters (LC1,
// LC2). A reference COD shared by two names is numbered for the second (RA1), while Radio in
// another offer reuses RAD. Records are read by field name, not field order.
TEST(TraspasaMaterias, CatalogueCases) {
    struct Case {
        const char* what;
        std::vector<test::Row> reference;
        std::vector<Registro> records;
        std::vector<std::string> catalogue;  // ASIGNOMT's COD column
        std::vector<std::string> offers;     // ASIGNOMT2 as COD|MATERIA|OFERTAMATRI
    };
    const Case cases[] = {
        {"one subject in three offers",
         {},
         {subject("6001", "Música", "45"), subject("6002", "Música", "46"),
          subject("6003", "Música", "47")},
         {"Música"},
         {"Música|45|6001", "Música|46|6002", "Música|47|6003"}},
        {"a known subject's repeated offer adds nothing",
         {},
         {subject("6001", "Música", "45"), subject("6002", "Música", "46"),
          subject("6002", "Música", "46")},
         {"Música"},
         {"Música|45|6001", "Música|46|6002"}},
        {"three subjects giving LCL",
         {},
         {subject("1", "Lengua Castellana y Literatura", "1"),
          subject("1", "Lengua Clásica Latina", "2"), subject("1", "La Ciudad Lenta", "3")},
         {"LCL", "LC1", "LC2"},
         {"LCL|1|1", "LC1|2|1", "LC2|3|1"}},
        {"reference codes, and the same COD for two names",
         {{{"NOMBRE", "Radio"}, {"COD", "RAD"}, {"CODLARGO", "RADIO"}},
          {{"NOMBRE", "Radiofonía"}, {"COD", "RAD"}, {"CODLARGO", "RADIO"}}},
         {subject("1", "Radio", "1"), subject("1", "Radiofonía", "2"), subject("2", "Radio", "3")},
         {"RAD", "RA1"},
         {"RAD|1|1", "RA1|2|1", "RAD|3|2"}},
        // The offers find a subject by its name in capitals: two names that differ only in case
        // would share the first one's lessons, so the second is numbered.
        {"names differing only in case are different subjects without reference",
         {},
         {subject("1", "Taller de radio", "1"), subject("1", "taller de radio", "2")},
         {"Tdr", "tdr2"},
         {"Tdr|1|1", "tdr2|2|1"}},
        {"identifier before the name",
         {},
         {{{"X_OFERTAMATRIG", "9"}, {"X_MATERIAOMG", "77"}, {"D_MATERIAC", "Latín"}}},
         {"Latín"},
         {"Latín|77|9"}},
        {"eleven subjects on one ten-character code: the tenth number keeps eight and two",
         oneCodeForElevenSubjects(),
         elevenSubjects(),
         {"ABCDEFGHIJ", "ABCDEFGHI1", "ABCDEFGHI2", "ABCDEFGHI3", "ABCDEFGHI4", "ABCDEFGHI5",
          "ABCDEFGHI6", "ABCDEFGHI7", "ABCDEFGHI8", "ABCDEFGHI9", "ABCDEFGH10"},
         {"ABCDEFGHIJ|1|1", "ABCDEFGHI1|2|1", "ABCDEFGHI2|3|1", "ABCDEFGHI3|4|1", "ABCDEFGHI4|5|1",
          "ABCDEFGHI5|6|1", "ABCDEFGHI6|7|1", "ABCDEFGHI7|8|1", "ABCDEFGHI8|9|1", "ABCDEFGHI9|10|1",
          "ABCDEFGH10|11|1"}},
        {"records with one value or no name are passed over",
         {},
         {{{"X_OFERTAMATRIG", "9"}}, {{"X_OFERTAMATRIG", "9"}, {"X", "5"}, {"X_MATERIAOMG", "6"}}},
         {},
         {}},
    };
    for (const Case& c : cases) {
        // The fixture receives the case's reference rows; contrast the bare directories of the
        // missing-table test, where the step stops.
        test::ExportFixture f(c.reference);
        SubjectRegistry registro;
        const auto school = SenecaBuilder().group("MATERIAS", c.records).school();
        TraspasaMaterias(*school, f.qtemp.path(), f.program.path(), registro);
        EXPECT_EQ(f.column("ASIGNOMT", "COD"), c.catalogue) << c.what;
        EXPECT_EQ(codesAndOffers(f), c.offers) << c.what;
        for (const auto& row : f.rows("ASIGNOMT")) {
            // Rows from TraspasaMaterias are subjects, not activities: ESTAREA is "False" and
            // CODTAREA is empty.
            EXPECT_EQ(row.at("ESTAREA"), "False") << c.what;
            EXPECT_EQ(row.at("CODTAREA"), "") << c.what;
        }
    }
}

// Stored columns are cut: COD and CODLARGO to 10 characters, NOMBRE to 80, MATERIA and OFERTAMATRI
// to 20. The registry still holds the uncut long code TECNOLOGAAPLICADA.
TEST(TraspasaMaterias, LongCodesAndNamesAreCutWhenStored) {
    test::ExportFixture f;
    SubjectRegistry registro;
    const std::string longName(90, 'x');
    TraspasaMaterias(*SenecaBuilder()
                          .group("MATERIAS", {subject("6001", "TECNOLOGÍA APLICADA", "1"),
                                              subject("1234567890123456789012", longName,
                                                      "ABCDEFGHIJKLMNOPQRSTUVWXYZ")})
                          .school(),
                     f.qtemp.path(), f.program.path(), registro);
    const auto rows = f.rows("ASIGNOMT2");
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].at("COD"), "TECNOLOGAA");
    EXPECT_EQ(rows[0].at("CODLARGO"), "TECNOLOGAA");
    EXPECT_EQ(rows[1].at("NOMBRE"), std::string(80, 'x'));
    EXPECT_EQ(rows[1].at("MATERIA"), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(rows[1].at("OFERTAMATRI"), "12345678901234567890");
    EXPECT_TRUE(registro.codigosLargos.contains("TECNOLOGAAPLICADA"));
}

// Plain temporary directories have no SENEMATERIAS.DBF. The error must name that file's full path,
// and neither output table may hold rows afterwards.
TEST(TraspasaMaterias, AMissingReferenceTableStopsWithBothTablesEmpty) {
    test::TempDir qtemp;
    test::TempDir program;
    SubjectRegistry registro;
    const auto school = SenecaBuilder().group("MATERIAS", {subject("1", "Latín", "1")}).school();
    EXPECT_TRUE(test::mentions(
        test::errorOf([&] { TraspasaMaterias(*school, qtemp.path(), program.path(), registro); }),
        (program / "SENEMATERIAS.DBF").string()));
    EXPECT_TRUE(test::readRows(qtemp.path(), "ASIGNOMT").empty());
    EXPECT_TRUE(test::readRows(qtemp.path(), "ASIGNOMT2").empty());
}

// Each ACTIVIDADES record with at least the fields T and X_ACTIVIDAD becomes a task row. COD and
// CODTAREA hold the identifier cut to ten, CODLARGO holds the first ten characters of D, and
// NOMBRE holds D in full. The single-value record gives no row.
TEST(TraspasaActividades, AppendsActivityRowsAndEndsTheRegistrationLists) {
    test::ExportFixture f;
    SubjectRegistry registro;
    const auto school =
        SenecaBuilder()
            .group("MATERIAS", {subject("1", "Guardia", "1")})
            .group("ACTIVIDADES",
                   {{{"T", "N"}, {"X_ACTIVIDAD", "Guardi"}, {"D", "Guardia"}},
                    {{"T", "N"}, {"X_ACTIVIDAD", "12345678901"}, {"D", "Reunión de departamento"}},
                    {{"T", "N"}, {"X_ACTIVIDAD", "9"}},
                    {{"T", "solo"}}})
            .school();
    TraspasaMaterias(*school, f.qtemp.path(), f.program.path(), registro);
    TraspasaActividades(*school, f.qtemp.path(), registro);
    const auto rows = f.rows("ASIGNOMT");
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows[0].at("COD"), "Guardi");  // the subject's code...
    EXPECT_EQ(rows[0].at("ESTAREA"), "False");
    // The activity keeps the identifier Guardi even though the subject Guardia already holds that
    // COD, so the two rows share it.
    EXPECT_EQ(rows[1].at("COD"), "Guardi");  // ...and an activity with that identifier
    EXPECT_EQ(rows[1].at("CODTAREA"), "Guardi");
    EXPECT_EQ(rows[1].at("ESTAREA"), "True");
    EXPECT_EQ(rows[2].at("COD"), "1234567890");
    EXPECT_EQ(rows[2].at("CODTAREA"), "1234567890");
    EXPECT_EQ(rows[2].at("CODLARGO"), "Reunión de");
    EXPECT_EQ(rows[2].at("NOMBRE"), "Reunión de departamento");
    EXPECT_EQ(rows[3].at("COD"), "9");  // two values: the name reads as empty
    EXPECT_EQ(rows[3].at("NOMBRE"), "");
    // ASIGNOMT2 keeps only the subject's offer, and TraspasaActividades leaves the registry's
    // short-code and name lists empty.
    EXPECT_EQ(f.rows("ASIGNOMT2").size(), 1U);
    EXPECT_TRUE(registro.codigosCortos.empty());
    EXPECT_TRUE(registro.nombresMaterias.empty());
}

}  // namespace
}  // namespace quimbo::exporting
