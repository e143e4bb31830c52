/*
 * Tests subjectNamesOf, which returns, in record order, the name each MATERIAS record is stored
 * under, plus a `renamed` message when that name had to change. Two subjects clash when their
 * names agree ignoring case, or once cut to the 80-character field, but their subject keys differ.
 * The later one then gets " n" with the first number whose result is itself free. Expected names
 * are Windows-1252 bytes, which is why Latín appears as "Lat\xEDn".
 */
#include "export/subject_names.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/export_fixture.hpp"

namespace quimbo::exporting {
namespace {

using test::subject;

// In the long-name case both names cut to the same 80 X's, so the second is renamed. Its number
// replaces its last two characters (78 X's plus " 2") so it still fits the field, while the first
// keeps all 81 characters.
TEST(SubjectNames, TwoSubjectsThatTempariosNameWouldJoinGetNamesOfTheirOwn) {
    const std::string longName(80, 'X');
    struct Case {
        const char* what;
        std::vector<test::Registro> records;
        std::vector<std::string> names;  // Windows-1252
        std::vector<bool> told;          // whether the change is told
    };
    const Case cases[] = {
        {"names apart stay",
         {subject("A", "Lengua", "1"), subject("A", "Latín", "2")},
         {"Lengua", "Lat\xEDn"},
         {false, false}},
        {"one subject offered to two courses keeps its name",
         {subject("A", "Lengua", "1"), subject("B", "Lengua", "1")},
         {"Lengua", "Lengua"},
         {false, false}},
        {"names alike in capitals",
         {subject("A", "Lengua", "1"), subject("B", "LENGUA", "2")},
         {"Lengua", "LENGUA 2"},
         {false, true}},
        {"one name, two subjects of one course offer",
         {subject("A", "Lengua", "1"), subject("A", "Lengua", "2")},
         {"Lengua", "Lengua 2"},
         {false, true}},
        {"a number that is another subject's own name is passed over",
         {subject("A", "Lengua", "1"), subject("B", "LENGUA", "2"), subject("C", "Lengua 2", "3")},
         {"Lengua", "LENGUA 3", "Lengua 2"},
         {false, true, false}},
        {"names alike once cut to the field: the number stays inside it",
         {subject("A", longName + "a", "1"), subject("B", longName + "b", "2")},
         {longName + "a", std::string(78, 'X') + " 2"},
         {false, true}},
        {"a subject without a name has none",
         {{{"X_OFERTAMATRIG", "A"}, {"X_MATERIAOMG", "9"}}, subject("A", "Lengua", "1")},
         {"", "Lengua"},
         {false, false}},
    };
    for (const Case& c : cases) {
        const auto school = test::SenecaBuilder().group("MATERIAS", c.records).school();
        const std::vector<SubjectName> names = subjectNamesOf(*school);
        ASSERT_EQ(names.size(), c.names.size()) << c.what;
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(names[i].name, c.names[i]) << c.what << ", subject " << i;
            // told[i] is true exactly when the message for that subject is non-empty.
            EXPECT_EQ(!names[i].renamed.empty(), c.told[i]) << c.what << ", subject " << i;
        }
    }
}

// The message quotes the original and the stored name of the renamed subject, together with the
// other subject and both subject keys. The third record has no subject key and is present only as
// a record after the clashing pair.
TEST(SubjectNames, TheChangeNamesBothSubjectsAsTheFileWritesThem) {
    const auto school = test::SenecaBuilder()
                            .group("MATERIAS", {subject("A", "Música", "1"),
                                                subject("B", "MúSICA", "2"),
                                                {{"X_OFERTAMATRIG", "B"}, {"D_MATERIAC", "x"}}})
                            .school();
    EXPECT_EQ(subjectNamesOf(*school)[1].renamed,
              "La materia «MúSICA» (clave 2) se guarda como «MúSICA 2» para que Tempario no la "
              "confunda con la materia «Música» (clave 1), cuyo nombre guardaría igual: sus "
              "clases volverían a Séneca con la clave de aquella.");
}

}  // namespace
}  // namespace quimbo::exporting
