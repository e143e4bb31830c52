/*
 * Checks keepTemparioWork, which carries the work done in Tempario on the working tables in place
 * over to the tables just rebuilt from Séneca. Each check writes one WorkingSet into a folder as
 * the tables in place and another into a second folder as the rebuilt ones, runs the step on both
 * folders, and reads the second folder back. What it reads shows which codes, fields and lessons
 * survived. Rows are matched by their Séneca keys rather than by their codes. The step returns a
 * warning for each piece of work it could not carry over, and an empty list means nothing was
 * lost.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "export/kept_work.hpp"
#include "support/directory_snapshot.hpp"
#include "support/table_rows.hpp"
#include "support/temp_dir.hpp"
#include "tempario/working_tables.hpp"

namespace quimbo::exporting {
namespace {

using test::Row;

// The seven tables that an export keeping the work reads, as rows of text.
struct WorkingSet {
    // Rows per table name. A table missing from this map is still written, with no rows, so each
    // folder holds all seven tables.
    std::map<std::string, std::vector<Row>> tables;

    void writeTo(const std::filesystem::path& folder) const {
        // The layouts that rows are written with. A field that a Row leaves out reads back empty,
        // as NIVEL and CURSO of a lesson do in the full-lesson check.
        const std::map<std::string, access::FieldDefinitions> layouts = {
            {tempario::kCursost, tempario::cursostFields()},
            {tempario::kAsignomt, tempario::asignomtFields()},
            {tempario::kAsignomt2, tempario::asignomt2Fields()},
            {tempario::kProft, tempario::proftFields()},
            {tempario::kAulat, tempario::aulatFields()},
            {tempario::kGrupost, tempario::grupostFields()},
            {tempario::kAsigt, tempario::asigtFields()}};
        for (const auto& [table, fields] : layouts) {
            const auto rows = tables.find(table);
            test::writeTable(folder, table, fields,
                             rows == tables.end() ? std::vector<Row>{} : rows->second);
        }
    }
};

// The tables in place and those just built, each in a folder of its own; `keep` carries the work
// over and gives what could not be.
struct KeptWorkFixture {
    test::TempDir inPlace;
    test::TempDir work;

    // Writes `before` as the tables in place and `rebuilt` as the newly built ones, then runs the
    // step. The step leaves its result in the work folder, and the warnings it returns tell what
    // could not be carried over.
    std::vector<ExportWarning> keep(const WorkingSet& before, const WorkingSet& rebuilt) {
        before.writeTo(inPlace.path());
        rebuilt.writeTo(work.path());
        return keepTemparioWork(inPlace.path(), work.path());
    }
    // Reads from the work folder, where the step's result is, not from the tables in place.
    std::vector<std::string> column(const std::string& table, const std::string& field) const {
        return test::readColumn(work.path(), table, field);
    }
};

// Joins the warnings' texts for a failure message. It also checks that each warning's cause is
// WorkNotCarriedOver, so a warning of any other cause shows as a failure of its own.
std::string warningsText(const std::vector<ExportWarning>& warnings) {
    std::string text;
    for (const ExportWarning& warning : warnings) {
        EXPECT_EQ(warning.cause, WarningCause::WorkNotCarriedOver) << warning.text;
        text += warning.text + "\n";
    }
    return text;
}

// Rows of one table from pairs of Séneca key and code, each with the fields of `extra` too.
std::vector<Row> keyedRows(const std::string& keyField, const std::string& codeField,
                           const std::vector<std::pair<std::string, std::string>>& rows,
                           const Row& extra = {}) {
    std::vector<Row> result;
    for (const auto& [key, code] : rows) {
        // `extra` goes in first, so the key and the code override any field of the same name in
        // it.
        Row row = extra;
        row[keyField] = key;
        row[codeField] = code;
        result.push_back(row);
    }
    return result;
}

// Every thing that stays in Séneca keeps its code in Tempario; a newcomer gets one that no row in
// place holds, whether it stays or leaves now, in any letter case where the step ignores it.
TEST(KeepTemparioWork, CodesOfWhatStaysDoNotMoveAndNewcomersTakeNoneHeld) {
    // Each case covers one table. `inPlace` and `rebuilt` are pairs of key and code for that table
    // alone, and the six other tables are written empty.
    struct Case {
        const char* what;
        const char* table;
        const char* keyField;
        const char* codeField;
        std::vector<std::pair<std::string, std::string>> inPlace;
        std::vector<std::pair<std::string, std::string>> rebuilt;
        std::vector<std::string> expected;  // the rebuilt rows', then those typed by hand
        // Fields put on every row of both sets. Only the ASIGNOMT case uses it, setting ESTAREA on
        // each row.
        Row extra = {};
    };
    // Traced: with JGP held by key 100, which left, newcomer 300 gets JGP1. With jgp and JGP1
    // held, newcomer 3 skips JGP, held as jgp, and skips JGP1, taking JGP2, while keys 1 and 2
    // keep jgp and JGP1. With ESO1B held by unit 11, which left, newcomer 13 takes ESO1C. A row
    // with an empty key is appended after the rebuilt rows, as TUTOR after JGP and TUTOR1.
    const Case cases[] = {
        {"a teacher whose namesake leaves keeps his number",
         tempario::kProft,
         "X_EMPLEADO",
         "ABREV",
         {{"201", "MMV"}, {"202", "MMV1"}},
         {{"202", "MMV"}},
         {"MMV1"}},
        {"a newcomer is not given the abbreviation of one who left",
         tempario::kProft,
         "X_EMPLEADO",
         "ABREV",
         {{"100", "JGP"}},
         {{"300", "JGP"}},
         {"JGP1"}},
        {"a newcomer steps round kept abbreviations whatever their letter case",
         tempario::kProft,
         "X_EMPLEADO",
         "ABREV",
         {{"1", "jgp"}, {"2", "JGP1"}},
         {{"3", "JGP"}, {"1", "JGP1"}, {"2", "JGP2"}},
         {"JGP2", "jgp", "JGP1"}},
        {"an abbreviation corrected in Tempario stays",
         tempario::kProft,
         "X_EMPLEADO",
         "ABREV",
         {{"100", "JUAN"}},
         {{"100", "JGP"}},
         {"JUAN"}},
        {"a teacher typed in Tempario stays and keeps his abbreviation from newcomers",
         tempario::kProft,
         "X_EMPLEADO",
         "ABREV",
         {{"", "TUTOR"}, {"100", "JGP"}},
         {{"100", "JGP"}, {"200", "TUTOR"}},
         {"JGP", "TUTOR1", "TUTOR"}},
        {"a unit after one that goes keeps its letter",
         tempario::kGrupost,
         "CLAVE",
         "ABREV",
         {{"10", "ESO1A"}, {"11", "ESO1B"}, {"12", "ESO1C"}},
         {{"10", "ESO1A"}, {"12", "ESO1B"}},
         {"ESO1A", "ESO1C"}},
        {"a new unit takes a letter that no unit had",
         tempario::kGrupost,
         "CLAVE",
         "ABREV",
         {{"10", "ESO1A"}, {"11", "ESO1B"}},
         {{"10", "ESO1A"}, {"13", "ESO1B"}},
         {"ESO1A", "ESO1C"}},
        {"a room renamed in Tempario keeps its code; a new one has its own",
         tempario::kAulat,
         "DEPCENTRO",
         "ABREV",
         {{"A01", "AULA1"}},
         {{"A01", "A01"}, {"A02", "A02"}},
         {"AULA1", "A02"}},
        {"an activity recoded in Tempario keeps its code",
         tempario::kAsignomt,
         "CODTAREA",
         "COD",
         {{"1", "GUARD"}},
         {{"1", "1"}, {"2", "2"}},
         {"GUARD", "2"},
         {{"ESTAREA", "T"}}},
    };
    for (const Case& c : cases) {
        // A fresh fixture per case, so no folder carries anything from one case to the next.
        KeptWorkFixture f;
        const auto lost =
            f.keep({{{c.table, keyedRows(c.keyField, c.codeField, c.inPlace, c.extra)}}},
                   {{{c.table, keyedRows(c.keyField, c.codeField, c.rebuilt, c.extra)}}});
        EXPECT_EQ(f.column(c.table, c.codeField), c.expected) << c.what;
        // Every case must carry all its work over, with no warning.
        EXPECT_TRUE(lost.empty()) << c.what << "\n" << warningsText(lost);
    }
}

// A unit's letter (GRUPO) goes with its abbreviation, in GRUPOST and in its lessons.
TEST(KeepTemparioWork, AUnitKeepsItsLetterInItsLessonsToo) {
    KeptWorkFixture f;
    const WorkingSet before{{
        {tempario::kGrupost,
         {{{"ABREV", "ESO1A"}, {"GRUPO", "A"}, {"CLAVE", "10"}},
          {{"ABREV", "ESO1B"}, {"GRUPO", "B"}, {"CLAVE", "11"}},
          {{"ABREV", "ESO1C"}, {"GRUPO", "C"}, {"CLAVE", "12"}}}},
    }};
    // The rebuilt set adds LCL's rows in ASIGNOMT and ASIGNOMT2, and two lessons that name their
    // units in CGRUP and GRUPO as Séneca now codes them.
    const WorkingSet rebuilt{{
        {tempario::kGrupost,
         {{{"ABREV", "ESO1A"}, {"GRUPO", "A"}, {"CLAVE", "10"}},
          {{"ABREV", "ESO1B"}, {"GRUPO", "B"}, {"CLAVE", "12"}},
          {{"ABREV", "ESO1C"}, {"GRUPO", "C"}, {"CLAVE", "13"}}}},
        {tempario::kAsignomt, {{{"COD", "LCL"}, {"NOMBRE", "Lengua"}}}},
        {tempario::kAsignomt2, {{{"COD", "LCL"}, {"MATERIA", "400"}, {"OFERTAMATRI", "6"}}}},
        {tempario::kAsigt,
         {{{"CASIG", "LCL"}, {"CGRUP", "ESO1B"}, {"GRUPO", "B"}, {"CLAVE", "400"}},
          {{"CASIG", "LCL"}, {"CGRUP", "ESO1C"}, {"GRUPO", "C"}, {"CLAVE", "400"}}}},
    }};
    // The warnings are not checked here.
    f.keep(before, rebuilt);
    // Unit 11 (ESO1B, letter B) leaves. Unit 12 takes back ESO1C and C, though Séneca now calls it
    // ESO1B. Newcomer 13 may take neither B, held by the unit that left, nor C, so it gets ESO1D
    // and D.
    EXPECT_EQ(f.column(tempario::kGrupost, "ABREV"),
              (std::vector<std::string>{"ESO1A", "ESO1C", "ESO1D"}));
    EXPECT_EQ(f.column(tempario::kGrupost, "GRUPO"), (std::vector<std::string>{"A", "C", "D"}));
    // The lessons follow their units: the one built for ESO1B (unit 12) becomes ESO1C with letter
    // C, and the one built for ESO1C (unit 13) becomes ESO1D with D.
    EXPECT_EQ(f.column(tempario::kAsigt, "CGRUP"), (std::vector<std::string>{"ESO1C", "ESO1D"}));
    EXPECT_EQ(f.column(tempario::kAsigt, "GRUPO"), (std::vector<std::string>{"C", "D"}));
}

// A subject is known by the Séneca keys of its offers: its code stays in ASIGNOMT, ASIGNOMT2 and
// its lessons; a new subject does not take the code of one that left; a subject typed in
// Tempario stays.
TEST(KeepTemparioWork, SubjectsKeepTheirCodesByTheirSenecaKeys) {
    KeptWorkFixture f;
    // LENGUA is known by two offers, (400000, 6001) and (400010, 6002). TALLER has no ASIGNOMT2
    // row, so it has no Séneca key and stands for a subject typed in Tempario.
    const WorkingSet before{{
        {tempario::kAsignomt,
         {{{"COD", "LENGUA"}, {"NOMBRE", "Lengua Castellana y Literatura"}},
          {{"COD", "MAT"}, {"NOMBRE", "Matemáticas"}},
          {{"COD", "TALLER"}, {"NOMBRE", "Taller de teatro"}}}},
        {tempario::kAsignomt2,
         {{{"COD", "LENGUA"}, {"MATERIA", "400000"}, {"OFERTAMATRI", "6001"}},
          {{"COD", "LENGUA"}, {"MATERIA", "400010"}, {"OFERTAMATRI", "6002"}},
          {{"COD", "MAT"}, {"MATERIA", "400001"}, {"OFERTAMATRI", "6001"}}}},
    }};
    // LCL shares the key (400010, 6002) with LENGUA, so it is the same subject even though one of
    // its offers is new. MAT's only offer now has MATERIA 400002, which no subject in place holds,
    // so it is a new subject despite the same code.
    const WorkingSet rebuilt{{
        {tempario::kAsignomt,
         {{{"COD", "LCL"}, {"NOMBRE", "Lengua Castellana y Literatura"}},
          {{"COD", "MAT"}, {"NOMBRE", "Matemáticas Aplicadas"}}}},
        {tempario::kAsignomt2,
         {{{"COD", "LCL"}, {"MATERIA", "400020"}, {"OFERTAMATRI", "6003"}},
          {{"COD", "LCL"}, {"MATERIA", "400010"}, {"OFERTAMATRI", "6002"}},
          {{"COD", "MAT"}, {"MATERIA", "400002"}, {"OFERTAMATRI", "6001"}}}},
        {tempario::kAsigt,
         {{{"CASIG", "LCL"}, {"CLAVE", "400010"}}, {{"CASIG", "MAT"}, {"CLAVE", "400002"}}}},
    }};
    const auto lost = f.keep(before, rebuilt);
    // LCL goes back to LENGUA. The new MAT may not take MAT, held by the subject that left, and
    // gets MA1. TALLER comes last, kept as typed.
    EXPECT_EQ(f.column(tempario::kAsignomt, "COD"),
              (std::vector<std::string>{"LENGUA", "MA1", "TALLER"}));
    // Names come from the rebuilt table, as Matemáticas Aplicadas shows, while TALLER keeps its
    // own.
    EXPECT_EQ(f.column(tempario::kAsignomt, "NOMBRE"),
              (std::vector<std::string>{"Lengua Castellana y Literatura", "Matemáticas Aplicadas",
                                        "Taller de teatro"}));
    // Every offer row of LCL takes LENGUA, including the new offer (400020, 6003).
    EXPECT_EQ(f.column(tempario::kAsignomt2, "COD"),
              (std::vector<std::string>{"LENGUA", "LENGUA", "MA1"}));
    EXPECT_EQ(f.column(tempario::kAsigt, "CASIG"), (std::vector<std::string>{"LENGUA", "MA1"}));
    EXPECT_TRUE(lost.empty()) << warningsText(lost);
}

// What only Tempario fills stays with the row of the same Séneca key; names are Séneca's.
TEST(KeepTemparioWork, FieldsThatOnlyTemparioFillsStay) {
    // Each case has one row per set, both with the same key, set to K1 below. Only the fields in
    // `fields` are compared with `expected`.
    struct Case {
        const char* table;
        const char* keyField;
        Row inPlace;
        Row rebuilt;
        std::vector<std::string> fields;
        Row expected;
    };
    // In each case a field that only Tempario fills (EDIFICIO, MAXALUM, DNI, TURNO, and CURSOST's
    // ABREV) keeps its value in place. A field that Séneca fills (NOMBRE, NIVEL, ESTUD) takes the
    // rebuilt value even when both sets have one, as NIVEL ESO gives way to ES.
    const Case cases[] = {
        {tempario::kAulat,
         "DEPCENTRO",
         {{"ABREV", "A01"}, {"NOMBRE", "Aula vieja"}, {"EDIFICIO", "B"}, {"MAXALUM", "30"}},
         {{"ABREV", "A01"}, {"NOMBRE", "Aula 1"}},
         {"NOMBRE", "EDIFICIO", "MAXALUM"},
         {{"NOMBRE", "Aula 1"}, {"EDIFICIO", "B"}, {"MAXALUM", "30"}}},
        {tempario::kProft,
         "X_EMPLEADO",
         {{"ABREV", "JGP"}, {"NOMBRE", "Juan G."}, {"DNI", "1234"}},
         {{"ABREV", "JGP"}, {"NOMBRE", "Juan García Pérez"}},
         {"NOMBRE", "DNI"},
         {{"NOMBRE", "Juan García Pérez"}, {"DNI", "1234"}}},
        {tempario::kGrupost,
         "CLAVE",
         {{"ABREV", "ESO1A"}, {"TURNO", "M"}, {"NIVEL", "ESO"}},
         {{"ABREV", "ESO1A"}, {"NIVEL", "ES"}},
         {"TURNO", "NIVEL"},
         {{"TURNO", "M"}, {"NIVEL", "ES"}}},
        {tempario::kCursost,
         "CLAVE",
         {{"ABREV", "1E"}, {"TURNO", "T"}, {"ESTUD", "1º ESO"}},
         {{"ESTUD", "1º de ESO"}},
         {"ABREV", "TURNO", "ESTUD"},
         {{"ABREV", "1E"}, {"TURNO", "T"}, {"ESTUD", "1º de ESO"}}},
    };
    for (const Case& c : cases) {
        KeptWorkFixture f;
        Row inPlace = c.inPlace;
        Row rebuilt = c.rebuilt;
        // Both rows get the same key, so the step pairs them.
        inPlace[c.keyField] = "K1";
        rebuilt[c.keyField] = "K1";
        f.keep({{{c.table, {inPlace}}}}, {{{c.table, {rebuilt}}}});
        const auto rows = test::readRows(f.work.path(), c.table);
        // One row in each set under one key must give exactly one row, neither doubled nor
        // dropped.
        ASSERT_EQ(rows.size(), 1U) << c.table;
        for (const std::string& field : c.fields) {
            EXPECT_EQ(rows[0].at(field), c.expected.at(field)) << c.table << "." << field;
        }
    }
}

// The school in place: two teachers, a room, two units of one course and one subject, with two
// lessons worked on in Tempario (a teacher, a room, other hours) and one typed by hand.
WorkingSet septemberSchool() {
    // The first lesson (ESO1A, key 400) has teacher JGP, room A01, 3 hours and its own SESIONES,
    // TURNO, NCONEX and CTAREA. The second (ESO1B) has only teacher ARS. The third has no CLAVE or
    // CLAVECURSO and stands for a lesson typed by hand.
    return {{
        {tempario::kProft,
         {{{"ABREV", "JGP"}, {"NOMBRE", "Juan García Pérez"}, {"X_EMPLEADO", "100"}},
          {{"ABREV", "ARS"}, {"NOMBRE", "Ana Ruiz Sanz"}, {"X_EMPLEADO", "101"}}}},
        {tempario::kAulat, {{{"ABREV", "A01"}, {"NOMBRE", "Aula 1"}, {"DEPCENTRO", "A01"}}}},
        {tempario::kGrupost,
         {{{"ABREV", "ESO1A"}, {"GRUPO", "A"}, {"CLAVE", "700"}, {"DESCRIP", "1º ESO"}},
          {{"ABREV", "ESO1B"}, {"GRUPO", "B"}, {"CLAVE", "701"}, {"DESCRIP", "1º ESO"}}}},
        {tempario::kAsignomt, {{{"COD", "LCL"}, {"NOMBRE", "Lengua"}}}},
        {tempario::kAsignomt2, {{{"COD", "LCL"}, {"MATERIA", "400"}, {"OFERTAMATRI", "6001"}}}},
        {tempario::kAsigt,
         {{{"CASIG", "LCL"},
           {"CGRUP", "ESO1A"},
           {"GRUPO", "A"},
           {"CPROF", "JGP"},
           {"CAULA", "A01"},
           {"HORAS", "3"},
           {"SESIONES", "21"},
           {"TURNO", "M"},
           {"NCONEX", "1"},
           {"CLAVE", "400"},
           {"CLAVECURSO", "6001"},
           {"CTAREA", "2"}},
          {{"CASIG", "LCL"},
           {"CGRUP", "ESO1B"},
           {"GRUPO", "B"},
           {"CPROF", "ARS"},
           {"HORAS", "4"},
           {"SESIONES", "1111"},
           {"CLAVE", "400"},
           {"CLAVECURSO", "6001"},
           {"CTAREA", "1"}},
          {{"CASIG", "LCL"},
           {"CGRUP", "ESO1A"},
           {"GRUPO", "A"},
           {"CPROF", "ARS"},
           {"HORAS", "1"},
           {"SESIONES", "1"},
           {"CTAREA", "1"}}}},
    }};
}

// The same school rebuilt from Séneca: every lesson as a first export makes it.
WorkingSet octoberRebuild() {
    // Only the lessons differ from the September set. There are two of them as built, with no
    // teacher or room, 4 hours and sessions 1111, and the hand-typed lesson is not among them.
    WorkingSet rebuilt = septemberSchool();
    rebuilt.tables[tempario::kAsigt] = {{{"CASIG", "LCL"},
                                         {"CGRUP", "ESO1A"},
                                         {"GRUPO", "A"},
                                         {"HORAS", "4"},
                                         {"SESIONES", "1111"},
                                         {"CLAVE", "400"},
                                         {"CLAVECURSO", "6001"},
                                         {"CTAREA", "1"}},
                                        {{"CASIG", "LCL"},
                                         {"CGRUP", "ESO1B"},
                                         {"GRUPO", "B"},
                                         {"HORAS", "4"},
                                         {"SESIONES", "1111"},
                                         {"CLAVE", "400"},
                                         {"CLAVECURSO", "6001"},
                                         {"CTAREA", "1"}}};
    return rebuilt;
}

void dropRow(WorkingSet& set, const std::string& table, const std::string& field,
             const std::string& value) {
    // Removes every row of `table` whose `field` equals `value`. Through the map's operator[], a
    // table that is absent is created empty.
    std::erase_if(set.tables[table], [&](const Row& row) { return row.at(field) == value; });
}

// Each lesson rebuilt takes the work of the lesson in place with the same Séneca keys; a teacher
// or room that left, a unit or subject gone, is told by its name and key as they were.
TEST(KeepTemparioWork, LessonsKeepTheirWorkAndWhatCannotBeKeptIsTold) {
    // `october` edits the rebuilt set and `september` edits the set in place; `september` does
    // nothing unless a case gives it. The three columns list the lessons' values after the step,
    // and `lost` gives one fragment per warning.
    struct Case {
        const char* what;
        std::function<void(WorkingSet&)> october;
        std::vector<std::string> cprof;
        std::vector<std::string> caula;
        std::vector<std::string> horas;
        std::vector<std::string> lost;  // words each warning holds, in order
        std::function<void(WorkingSet&)> september = [](WorkingSet&) {};
    };
    // With ARS (key 101) gone, both lessons she taught lose her while keeping their hours. The
    // built lesson is named with its key 400 and the hand-typed one without a key. With unit 700
    // gone, its built lesson is absent and its hand-typed lesson is dropped too, leaving only
    // ESO1B's lesson.
    const Case cases[] = {
        {"nothing changed in Séneca",
         [](WorkingSet&) {},
         {"JGP", "ARS", "ARS"},
         {"A01", "", ""},
         {"3", "4", "1"},
         {}},
        {"a teacher left",
         [](WorkingSet& s) { dropRow(s, tempario::kProft, "X_EMPLEADO", "101"); },
         {"JGP", "", ""},
         {"A01", "", ""},
         {"3", "4", "1"},
         {"La clase de Lengua (clave 400) en la unidad ESO1B de 1º ESO (clave 701) pierde su "
          "profesor, Ana Ruiz Sanz (clave 101), que ya no está en Séneca.",
          "La clase de Lengua en la unidad ESO1A de 1º ESO (clave 700) pierde su profesor, Ana "
          "Ruiz Sanz (clave 101)"}},
        {"a room left",
         [](WorkingSet& s) { dropRow(s, tempario::kAulat, "DEPCENTRO", "A01"); },
         {"JGP", "ARS", "ARS"},
         {"", "", ""},
         {"3", "4", "1"},
         {"en la unidad ESO1A de 1º ESO (clave 700) pierde su aula, Aula 1 (clave A01)"}},
        {"a lesson names a teacher and a room that no row in place has",
         [](WorkingSet&) {},
         {"", "ARS", "ARS"},
         {"", "", ""},
         {"3", "4", "1"},
         {"pierde su profesor, XYZ, que no es ninguno de los profesores de la tabla PROFT que "
          "había.",
          "pierde su aula, A9, que no es ninguna de las aulas de la tabla AULAT que había."},
         [](WorkingSet& s) {
             // Codes that no row of PROFT or AULAT in place holds, set on the first lesson in
             // place.
             s.tables[tempario::kAsigt][0]["CPROF"] = "XYZ";
             s.tables[tempario::kAsigt][0]["CAULA"] = "A9";
         }},
        {"a unit went",
         [](WorkingSet& s) {
             // Both the unit and its built lesson are gone from the rebuild.
             dropRow(s, tempario::kGrupost, "CLAVE", "700");
             dropRow(s, tempario::kAsigt, "CGRUP", "ESO1A");
         },
         {"ARS"},
         {""},
         {"4"},
         {"No se conserva la clase de Lengua (clave 400) en la unidad ESO1A de 1º ESO (clave "
          "700): su unidad ya no está en Séneca.",
          "No se conserva la clase de Lengua en la unidad ESO1A de 1º ESO (clave 700): su unidad"}},
        {"a unit was renumbered in Séneca: its lessons are not another unit's",
         [](WorkingSet& s) {
             // ESO1A keeps its abbreviation but its key becomes 702. The rebuilt ESO1A lesson then
             // takes no work and keeps its 4 hours as built, and the hand-typed lesson is dropped
             // with the same warnings as for a unit gone.
             for (Row& unit : s.tables[tempario::kGrupost]) {
                 unit["CLAVE"] = unit["CLAVE"] == "700" ? "702" : unit["CLAVE"];
             }
         },
         {"", "ARS"},
         {"", ""},
         {"4", "4"},
         {"No se conserva la clase de Lengua (clave 400) en la unidad ESO1A de 1º ESO (clave "
          "700): su unidad ya no está en Séneca.",
          "No se conserva la clase de Lengua en la unidad ESO1A de 1º ESO (clave 700)"}},
    };
    for (const Case& c : cases) {
        KeptWorkFixture f;
        // Each case starts from the shared school and rebuild, then applies its own edits to each.
        WorkingSet september = septemberSchool();
        c.september(september);
        WorkingSet october = octoberRebuild();
        c.october(october);
        const auto lost = f.keep(september, october);
        EXPECT_EQ(f.column(tempario::kAsigt, "CPROF"), c.cprof) << c.what;
        EXPECT_EQ(f.column(tempario::kAsigt, "CAULA"), c.caula) << c.what;
        EXPECT_EQ(f.column(tempario::kAsigt, "HORAS"), c.horas) << c.what;
        // The count is asserted first, so the loop below never indexes past either list.
        ASSERT_EQ(lost.size(), c.lost.size()) << c.what << "\n" << warningsText(lost);
        for (std::size_t i = 0; i < lost.size(); ++i) {
            // Each expected fragment must appear in the warning at the same position.
            EXPECT_NE(lost[i].text.find(c.lost[i]), std::string::npos) << c.what << "\n"
                                                                       << lost[i].text;
        }
    }
}

TEST(KeepTemparioWork, EveryFieldOfALessonsWorkIsCarriedOver) {
    KeptWorkFixture f;
    // The first lesson has the same keys in place and rebuilt, so every one of its fields comes
    // from the lesson in place. NIVEL and CURSO, which neither set filled, read empty.
    f.keep(septemberSchool(), octoberRebuild());
    const auto lessons = test::readRows(f.work.path(), tempario::kAsigt);
    // The two rebuilt lessons plus the hand-typed one.
    ASSERT_EQ(lessons.size(), 3U);
    const Row expected = {{"CASIG", "LCL"},       {"CPROF", "JGP"}, {"CGRUP", "ESO1A"},
                          {"CAULA", "A01"},       {"TURNO", "M"},   {"NIVEL", ""},
                          {"CURSO", ""},          {"GRUPO", "A"},   {"HORAS", "3"},
                          {"SESIONES", "21"},     {"NCONEX", "1"},  {"CLAVE", "400"},
                          {"CLAVECURSO", "6001"}, {"CTAREA", "2"}};
    EXPECT_EQ(lessons[0], expected);
    // The lesson typed in Tempario, without a Séneca key, comes last.
    EXPECT_EQ(lessons[2].at("CLAVE"), "");
    EXPECT_EQ(lessons[2].at("SESIONES"), "1");
}

// A lesson that Tempario split in two (two rows with the same keys) stays two, side by side;
// a lesson in place without any work that is no longer offered goes without a word.
TEST(KeepTemparioWork, ASplitLessonStaysSplitAndOneWithoutWorkGoesInSilence) {
    KeptWorkFixture f;
    WorkingSet september = septemberSchool();
    // A copy of the ESO1A lesson, with teacher ARS and one hour, stands for the second half of a
    // split. It goes right after the first half, which moves ESO1B's lesson to index 2.
    Row secondHalf = september.tables[tempario::kAsigt][0];
    secondHalf["CPROF"] = "ARS";
    secondHalf["HORAS"] = "1";
    secondHalf["SESIONES"] = "1";
    auto& lessons = september.tables[tempario::kAsigt];
    lessons.insert(lessons.begin() + 1, secondHalf);
    lessons[2]["CPROF"] = "";  // ESO1B's lesson, untouched in Tempario
    WorkingSet october = octoberRebuild();
    // Unit 701 and its built lesson are gone. So the ESO1B lesson in place, which now has no
    // teacher or room, is not kept and no warning is given for it.
    dropRow(october, tempario::kGrupost, "CLAVE", "701");
    dropRow(october, tempario::kAsigt, "CGRUP", "ESO1B");
    const auto lost = f.keep(september, october);
    // The single rebuilt ESO1A lesson yields both halves, JGP with 3 hours and then ARS with 1,
    // and the hand-typed lesson follows.
    EXPECT_EQ(f.column(tempario::kAsigt, "CPROF"), (std::vector<std::string>{"JGP", "ARS", "ARS"}));
    EXPECT_EQ(f.column(tempario::kAsigt, "HORAS"), (std::vector<std::string>{"3", "1", "1"}));
    EXPECT_EQ(f.column(tempario::kAsigt, "CLAVE"), (std::vector<std::string>{"400", "400", ""}));
    EXPECT_TRUE(lost.empty()) << warningsText(lost);
}

// One person in two rows of PROFT (Séneca gives two posts one key): each row keeps its own code,
// and the lessons of each follow that row, not the first with the key.
TEST(KeepTemparioWork, APersonInTwoRowsKeepsBothCodesAndTheirLessons) {
    KeptWorkFixture f;
    WorkingSet september = septemberSchool();
    // A second PROFT row for key 100, coded JGP1, and the ESO1B lesson is given to it.
    september.tables[tempario::kProft].push_back(
        {{"ABREV", "JGP1"}, {"NOMBRE", "Juan García Pérez"}, {"X_EMPLEADO", "100"}});
    september.tables[tempario::kAsigt][1]["CPROF"] = "JGP1";
    WorkingSet october = octoberRebuild();
    // The rebuild holds both rows of key 100, with JGP first and JGP1 last.
    october.tables[tempario::kProft] = {
        {{"ABREV", "JGP"}, {"NOMBRE", "Juan García Pérez"}, {"X_EMPLEADO", "100"}},
        {{"ABREV", "ARS"}, {"NOMBRE", "Ana Ruiz Sanz"}, {"X_EMPLEADO", "101"}},
        {{"ABREV", "JGP1"}, {"NOMBRE", "Juan García Pérez"}, {"X_EMPLEADO", "100"}}};
    const auto lost = f.keep(september, october);
    EXPECT_EQ(f.column(tempario::kProft, "ABREV"),
              (std::vector<std::string>{"JGP", "ARS", "JGP1"}));
    // ESO1B's lesson stays with JGP1, the second row of key 100, not with JGP, the first.
    EXPECT_EQ(f.column(tempario::kAsigt, "CPROF"),
              (std::vector<std::string>{"JGP", "JGP1", "ARS"}));
    EXPECT_TRUE(lost.empty()) << warningsText(lost);
}

// Without working tables in place there is nothing to keep: the tables built stay byte for byte.
TEST(KeepTemparioWork, AFirstExportIsLeftAsBuilt) {
    KeptWorkFixture f;
    // Nothing is written to the in-place folder, so there are no tables to take work from.
    octoberRebuild().writeTo(f.work.path());
    // Taken before the step and compared after it, to show that no byte of the built folder
    // changed.
    const test::Snapshot built = test::snapshotOf(f.work.path());
    EXPECT_TRUE(keepTemparioWork(f.inPlace.path(), f.work.path()).empty());
    EXPECT_EQ(test::snapshotOf(f.work.path()), built);
}

}  // namespace
}  // namespace quimbo::exporting
