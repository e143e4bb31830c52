// What an export changes of a Séneca file without stopping is told, never done in silence: names
// that Tempario's tables cannot hold as they came, records handled although they contradict each
// other, subjects kept apart, a file re-saved as UTF-8. Each warning reaches the message that
// ends the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "app/export_run.hpp"
#include "export/export_fixture.hpp"
#include "seneca/exchange_reading.hpp"
#include "support/error_of.hpp"
#include "support/scripted_seam.hpp"
#include "support/seneca_builder.hpp"
#include "text/codepage.hpp"

namespace quimbo::app {
namespace {

using exporting::ExportWarning;
using exporting::WarningCause;
using test::Registro;

// Builds one staff record for the EMPLEADOS group: key, date of taking up the post, a department,
// then name, first surname and second surname. The second surname is always "Pérez", so warnings
// show full names such as «Ana Ruiz Pérez». The date sits at index 1, which the postedOn helper
// overwrites.
Registro teacher(const std::string& key, const std::string& name, const std::string& surname) {
    return {{"X", key},  {"F", "01/09/2010"}, {"D", "Lengua"},
            {"N", name}, {"A", surname},      {"B", "Pérez"}};
}

test::SenecaBuilder school(
    const std::vector<Registro>& subjects, const std::vector<Registro>& teachers,
    const std::vector<Registro>& rooms,
    const std::vector<Registro>& units = {{{"X", "700000"}, {"N", "1º A"}, {"C", "6001"}}},
    const std::vector<Registro>& slots = {
        {{"X", "101"}, {"D", "1ª"}, {"I", "480"}, {"F", "540"}, {"J", "M"}}}) {
    return test::withSchoolYear()
        .group("CURSOS_DEL_CENTRO",
               {{{"X", "6001"}, {"D", "1º ESO"}}, {{"X", "6002"}, {"D", "2º ESO"}}})
        .group("MATERIAS", subjects)
        .group("EMPLEADOS", teachers)
        .group("DEPENDENCIAS", rooms)
        .group("UNIDADES", units)
        .group("JORNADAS_ESCOLARES", {{{"X", "M"}, {"D", "Mañana"}, {"A", "a"}, {"B", "b"}}})
        .group("TRAMOS_HORARIOS", slots);
}

// Runs one whole export of the given bytes on a fresh fixture and keeps what the seam's first
// final report carried. Tests then read its warnings by cause, its closing text and the fixture's
// resulting tables.
struct FinishedExport {
    test::ExportFixture fixture;
    test::ScriptedSeam seam;
    std::vector<ExportWarning> warnings;
    std::string text;

    // When answerCourses is false the course dialog gets no scripted answer, which
    // CoursesLeftWithoutLevelOrGradeByTheCloseBoxAreNamed uses. A non-empty frames string scripts
    // a single frame-dialog showing that hands back that string.
    explicit FinishedExport(const std::string& bytes, bool answerCourses = true,
                            const std::string& frames = "") {
        // The file lives in a subfolder of qtemp, which must be created before writing.
        const auto file = fixture.qtemp / "seneca" / "centro.xml";
        std::filesystem::create_directories(file.parent_path());
        test::writeFile(file, bytes);
        seam.files = {file.string()};
        if (!frames.empty()) {
            seam.frames = test::ScriptedFrameDialog({{true, frames}});
        }
        if (answerCourses) {
            seam.courses.then(test::everyCourseAs("ESO", "1"));
        }
        // A new ProcessState per run, so no earlier run's lists or result carry over.
        ProcessState state;
        const auto outcome = runExport(state, seam, {fixture.qtemp.path(), fixture.program.path()});
        // Not an ASSERT, so the constructor goes on. With no final report the warnings and text
        // simply stay empty.
        EXPECT_EQ(outcome, RunOutcome::Finished);
        if (!seam.finished.empty()) {
            warnings = seam.finished.front().warnings;
            text = seam.finished.front().text;
        }
    }
    // Texts of the warnings of one cause, kept in the order the run reported them.
    std::vector<std::string> of(WarningCause cause) const {
        std::vector<std::string> texts;
        for (const ExportWarning& warning : warnings) {
            if (warning.cause == cause) {
                texts.push_back(warning.text);
            }
        }
        return texts;
    }
};

// True only if a single text holds every part. Parts found in different texts do not count, and an
// empty list of texts gives false.
bool anyMentions(const std::vector<std::string>& texts, const std::vector<std::string>& parts) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
        return std::all_of(parts.begin(), parts.end(), [&](const std::string& part) {
            return text.find(part) != std::string::npos;
        });
    });
}

// A warning speaks of things as the head of studies knows them: no table, field or group of the
// Séneca file ("PROFT.NOMBRE:", "EMPLEADOS:") heads it.
void expectNoTableNamed(const std::vector<ExportWarning>& warnings) {
    // An uppercase letter followed by at least three more uppercase letters, digits or
    // underscores, then '.' or ':'. So "PROFT." and "EMPLEADOS:" match, while a three-letter word
    // such as "ESO:" does not.
    const std::regex tableOrGroup("[A-Z][A-Z0-9_]{3,}[.:]");
    for (const ExportWarning& warning : warnings) {
        EXPECT_FALSE(std::regex_search(warning.text, tableOrGroup)) << warning.text;
    }
}

// The miniature school needs no change, so the report must hold no warning and its text must not
// even use the word "aviso".
TEST(ExportWarnings, ACleanSchoolHasNone) {
    const FinishedExport run(test::miniatureSchool().xml());
    EXPECT_TRUE(run.warnings.empty());
    EXPECT_EQ(run.text.find("aviso"), std::string::npos);
}

// Each name is told by what it is the name of, as the school knows it, never by a table's field.
TEST(ExportWarnings, EveryNameNotStoredAsItCameIsListedOnceByWhatItNames) {
    // 85 'x', a space and "final" make 91 characters, the count the warning must state; the stored
    // name is its first 80, all 'x'.
    const std::string longName = std::string(85, 'x') + " final";
    // 数学 is offered to both courses under keys 1 and 1b, so it is one name given twice. The
    // teacher and the room carry characters Windows-1252 lacks.
    const FinishedExport run(
        school({test::subject("6001", "数学", "1"), test::subject("6002", "数学", "1b"),
                test::subject("6001", longName, "2")},
               {teacher("100", "Łukasz", "Ωmega")}, {{{"X", "A01"}, {"D", "Aula 🎨"}}})
            .xml());
    const auto changed = run.of(WarningCause::NameChanged);
    struct Expected {
        const char* what;
        std::vector<std::string> parts;
    };
    const Expected expected[] = {
        {"a teacher's name in PROFT",
         {"El nombre del profesor «Łukasz Ωmega Pérez» se guarda como «Lukasz ?mega Pérez»",
          "Windows-1252 no tiene «ŁΩ»"}},
        {"a subject's name in ASIGNOMT", {"El nombre de la materia «数学» se guarda como «??»"}},
        {"a room's name in AULAT", {"El nombre del aula «Aula 🎨» se guarda como «Aula ?»"}},
        {"a name cut to its field",
         {"El nombre de la materia «" + longName + "» se guarda como «" + std::string(80, 'x') +
              "»",
          "Tempario guarda 80 caracteres y el nombre tiene 91"}},
    };
    for (const Expected& e : expected) {
        EXPECT_TRUE(anyMentions(changed, e.parts)) << e.what;
    }
    expectNoTableNamed(run.warnings);
    // The subject in two offers is one name: told once.
    EXPECT_EQ(std::count_if(changed.begin(), changed.end(),
                            [](const std::string& t) {
                                return t.find("«数学» se guarda") != std::string::npos;
                            }),
              1);
    // The closing text counts the warnings, so it must agree with the report's list.
    EXPECT_NE(run.text.find("Hay " + std::to_string(run.warnings.size()) + " avisos"),
              std::string::npos)
        << run.text;
}

// Three contradictions at once: two teachers under key 100, unit 700001 pointing at course 9999,
// which the file lacks, and slots 480-540 and 530-590 sharing ten minutes.
TEST(ExportWarnings, RecordsHandledAlthoughTheyContradictEachOtherAreNamed) {
    const FinishedExport run(
        school({test::subject("6001", "Lengua", "1")},
               {teacher("100", "Ana", "Ruiz"), teacher("100", "Luis", "Gil")},
               {{{"X", "A01"}, {"D", "Aula"}}},
               {{{"X", "700000"}, {"N", "1º A"}, {"C", "6001"}},
                {{"X", "700001"}, {"N", "3º Z"}, {"C", "9999"}}},
               {{{"X", "101"}, {"D", "1ª"}, {"I", "480"}, {"F", "540"}, {"J", "M"}},
                {{"X", "102"}, {"D", "2ª"}, {"I", "530"}, {"F", "590"}, {"J", "M"}}})
            .xml());
    EXPECT_TRUE(anyMentions(
        run.of(WarningCause::SharedTeacherKey),
        {"Los profesores «Ana Ruiz Pérez» y «Luis Gil Pérez»", "misma clave de Séneca «100»"}));
    expectNoTableNamed(run.warnings);
    EXPECT_TRUE(anyMentions(run.of(WarningCause::UnitWithoutCourse),
                            {"La unidad «3º Z» (clave 700001)", "curso de clave «9999»"}));
    EXPECT_TRUE(anyMentions(
        run.of(WarningCause::OverlappingSlots),
        {"El tramo horario «1ª»", "(08:00-09:00) se solapa con el tramo «2ª»", "08:50-09:50"}));
}

// Real schools' data that is no fault: a teacher holding two posts (one key, two dates of taking
// them up, which the HORARIOS file sends apart), and overlapping slots in a frame that Tempario
// does not receive. Only what will really go wrong is told.
TEST(ExportWarnings, WhatIsTrueOfRealDataIsNotTakenForAFault) {
    // Same teacher record with surname Ruiz, but with its own date of taking up the post in place
    // of the default.
    const auto postedOn = [](const std::string& key, const std::string& name,
                             const std::string& date) {
        Registro record = teacher(key, name, "Ruiz");
        record[1].second = date;
        return record;
    };
    // The morning has one slot. The afternoon's two slots (960-1020 and 1000-1060) overlap by
    // twenty minutes, so any overlap can only come from frame T.
    const std::vector<Registro> slots = {
        {{"X", "101"}, {"D", "1ª"}, {"I", "480"}, {"F", "540"}, {"J", "M"}},
        {{"X", "201"}, {"D", "1ª tarde"}, {"I", "960"}, {"F", "1020"}, {"J", "T"}},
        {{"X", "202"}, {"D", "2ª tarde"}, {"I", "1000"}, {"F", "1060"}, {"J", "T"}}};
    const std::vector<Registro> frames = {{{"X", "M"}, {"D", "Mañana"}},
                                          {{"X", "T"}, {"D", "Tarde"}}};
    // The chosen string is frame codes each padded to ten characters. "M" alone leaves T unsent
    // and its overlap untold. One key with two dates is two posts and no conflict; one key with
    // one date and two names is one shared-key warning.
    const struct {
        const char* what;
        std::vector<Registro> teachers;
        std::string chosen;  // as the dialog hands it back
        std::size_t sharedKeys;
        std::size_t overlaps;
    } cases[] = {
        {"two posts of one teacher",
         {postedOn("100", "Ana", "01/09/2026"), postedOn("100", "Ana", "15/10/2026")},
         "M         ",
         0,
         0},
        {"one post given twice",
         {postedOn("100", "Ana", "01/09/2026"), postedOn("100", "Luis", "01/09/2026")},
         "M         ",
         1,
         0},
        {"the overlapping frame chosen",
         {postedOn("100", "Ana", "01/09/2026")},
         "M         T         ",
         0,
         1},
        {"only the overlapping frame", {postedOn("100", "Ana", "01/09/2026")}, "T         ", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FinishedExport run(
            test::withSchoolYear()
                .group("CURSOS_DEL_CENTRO", {{{"X", "6001"}, {"D", "1º ESO"}}})
                .group("MATERIAS", {test::subject("6001", "Lengua", "1")})
                .group("EMPLEADOS", c.teachers)
                .group("UNIDADES", {{{"X", "700000"}, {"N", "1º A"}, {"C", "6001"}}})
                .group("JORNADAS_ESCOLARES", frames)
                .group("TRAMOS_HORARIOS", slots)
                .xml(),
            true, c.chosen);
        EXPECT_EQ(run.of(WarningCause::SharedTeacherKey).size(), c.sharedKeys);
        const auto overlaps = run.of(WarningCause::OverlappingSlots);
        ASSERT_EQ(overlaps.size(), c.overlaps);
        if (!overlaps.empty()) {
            // The overlap must name the afternoon slot, proving it came from frame T.
            EXPECT_NE(overlaps.front().find("«1ª tarde»"), std::string::npos) << overlaps.front();
        }
    }
}

// What the steps pass over is named too: a record too short to be anything, a subject without a
// name; and a subject offered to no unit, which Tempario will give no hours.
TEST(ExportWarnings, RecordsPassedOverAndSubjectsOfferedNowhereAreNamed) {
    // The second staff record has only its key, and the second subject has an empty name. Latín
    // belongs to course 6002, but the only unit is of course 6001, so no unit is offered it.
    const FinishedExport run(
        school({test::subject("6001", "Lengua", "1"), test::subject("6001", "", "2"),
                test::subject("6002", "Latín", "3")},
               {teacher("100", "Ana", "Ruiz"), {{"X", "101"}}}, {{{"X", "A01"}, {"D", "Aula"}}})
            .xml());
    expectNoTableNamed(run.warnings);
    EXPECT_TRUE(
        anyMentions(run.of(WarningCause::SkippedRecord),
                    {"El registro 2 del personal del archivo de Séneca tiene un solo dato («101»)",
                     "no ha llegado a Tempario"}));
    EXPECT_TRUE(
        anyMentions(run.of(WarningCause::SkippedRecord),
                    {"El registro 2 de las materias del archivo de Séneca (clave «2») es una "
                     "materia sin nombre"}));
    // The whole list is compared, so Lengua, offered to unit 1º A, must not be reported.
    EXPECT_EQ(run.of(WarningCause::SubjectOfferedNowhere),
              (std::vector<std::string>{
                  "La materia «Latín» (código Latín) no se ofrece a ninguna unidad."}));
}

// A file whose slots all overlap tells a handful of them, not every pair (3000 slots give four
// and a half million pairs).
TEST(ExportWarnings, ManyOverlappingSlotsAreToldInAHandful) {
    // 3000 slots all from 480 to 540 in frame M: every pair overlaps, 3000·2999/2 = 4,498,500
    // pairs. At most 100 may be told.
    std::vector<Registro> slots;
    for (int i = 0; i < 3000; ++i) {
        slots.push_back({{"X", std::to_string(100 + i)},
                         {"D", "T" + std::to_string(i)},
                         {"I", "480"},
                         {"F", "540"},
                         {"J", "M"}});
    }
    const FinishedExport run(school({test::subject("6001", "Lengua", "1")},
                                    {teacher("100", "Ana", "Ruiz")}, {{{"X", "A01"}, {"D", "A"}}},
                                    {{{"X", "700000"}, {"N", "1º A"}, {"C", "6001"}}}, slots)
                                 .xml());
    const auto told = run.of(WarningCause::OverlappingSlots);
    EXPECT_FALSE(told.empty());
    EXPECT_LE(told.size(), 100U);
}

TEST(ExportWarnings, CoursesLeftWithoutLevelOrGradeByTheCloseBoxAreNamed) {
    // A name that states no grade: nothing is proposed for its CURSO.
    const FinishedExport run(
        test::withSchoolYear()
            .group("CURSOS_DEL_CENTRO", {{{"X", "6001"}, {"D", "Taller"}}})
            .group("JORNADAS_ESCOLARES", {{{"X", "M"}, {"D", "Mañana"}}})
            .group("TRAMOS_HORARIOS",
                   {{{"X", "101"}, {"D", "1ª"}, {"I", "480"}, {"F", "540"}, {"J", "M"}}})
            .xml(),
        /*answerCourses=*/false);
    // With no answer scripted, "Taller" keeps no CURSO, since nothing in its name gives a grade.
    EXPECT_TRUE(anyMentions(run.of(WarningCause::CourseWithoutLevel),
                            {"El curso «Taller» (clave 6001) llega a Tempario sin CURSO"}));
    // Named in the final message itself, not only behind its button.
    EXPECT_NE(run.text.find("Un curso ha llegado a Tempario sin NIVEL o sin CURSO:\n- El curso "
                            "«Taller» (clave 6001) llega a Tempario sin CURSO."),
              std::string::npos)
        << run.text;
}

// The lessons of a subject go back to Séneca under the key of the ASIGT row found by the
// subject's code and the unit: two Séneca subjects must never share one.
std::map<std::string, std::set<std::string>> keysByCodeAndUnit(const test::ExportFixture& f) {
    // Groups ASIGT keys by "CASIG|CGRUP". A set holding two keys means two Séneca subjects landed
    // on one code and unit.
    std::map<std::string, std::set<std::string>> keys;
    for (const auto& row : f.rows("ASIGT")) {
        keys[row.at("CASIG") + "|" + row.at("CGRUP")].insert(row.at("CLAVE"));
    }
    return keys;
}

TEST(ExportWarnings, DifferentSubjectsThatTemparioWouldHoldAlikeAreKeptApart) {
    // 80 'M' followed by " uno" or " dos" cut to 80 characters leaves two equal names. The rename
    // "78 M + ' 2'" is again 80 long, so the suffix fits.
    const std::string eighty = std::string(80, 'M');
    struct Case {
        const char* what;
        std::vector<Registro> subjects;
        std::string renamed;  // part of the warning
    };
    const Case cases[] = {
        {"names equal in their first 80 characters",
         {test::subject("6001", eighty + " uno", "1"), test::subject("6001", eighty + " dos", "2")},
         "se guarda como «" + std::string(78, 'M') + " 2»"},
        {"names that become equal in Windows-1252",
         {test::subject("6001", "数学", "1"), test::subject("6001", "物理", "2")},
         "La materia «物理» (clave 2) se guarda como «?? 2»"},
        {"one name twice in one offer",
         {test::subject("6001", "Libre", "1"), test::subject("6001", "Libre", "2")},
         "La materia «Libre» (clave 2) se guarda como «Libre 2» para que Tempario no la "
         "confunda con la materia «Libre» (clave 1)"},
        {"names differing only in case",
         {test::subject("6001", "Taller", "1"), test::subject("6001", "TALLER", "2")},
         "«TALLER 2»"},
    };
    for (const Case& c : cases) {
        const FinishedExport run(
            school(c.subjects, {teacher("100", "Ana", "Ruiz")}, {{{"X", "A01"}, {"D", "A"}}})
                .xml());
        const auto keys = keysByCodeAndUnit(run.fixture);
        std::set<std::string> all;
        for (const auto& [codeAndUnit, claves] : keys) {
            EXPECT_EQ(claves.size(), 1U) << c.what << ": " << codeAndUnit << " is two subjects";
            all.insert(claves.begin(), claves.end());
        }
        // Both subjects must reach ASIGT, each under its own key.
        EXPECT_EQ(all, (std::set<std::string>{"1", "2"})) << c.what;
        EXPECT_TRUE(anyMentions(run.of(WarningCause::NameChanged), {c.renamed})) << c.what;
    }
}

// A subject whose own name looks like a renamed one keeps it, in whichever order the file gives
// them: the subject renamed to keep two apart takes a name that is nobody's own.
TEST(ExportWarnings, ASubjectsOwnNameIsNeverTakenToKeepTwoOthersApart) {
    // Two "Matemáticas" share offer 6001, and a third subject is truly called "Matemáticas 2". The
    // renamed one must skip "Matemáticas 2" and take "Matemáticas 3", even when the truly numbered
    // subject comes last in the file.
    const Registro first = test::subject("6001", "Matemáticas", "1");
    const Registro second = test::subject("6001", "Matemáticas", "2");
    const Registro numbered = test::subject("6002", "Matemáticas 2", "3");
    const std::vector<Registro> orders[] = {{first, second, numbered}, {numbered, first, second}};
    for (const auto& subjects : orders) {
        const FinishedExport run(school(subjects, {teacher("100", "Ana", "Ruiz")},
                                        {{{"X", "A01"}, {"D", "A"}}},
                                        {{{"X", "700000"}, {"N", "1º A"}, {"C", "6001"}},
                                         {{"X", "700001"}, {"N", "2º A"}, {"C", "6002"}}})
                                     .xml());
        // ASIGNOMT2 rows read as MATERIA, the Séneca key, to NOMBRE.
        std::map<std::string, std::string> nameOf;  // Séneca key -> name in Tempario
        for (const auto& row : run.fixture.rows("ASIGNOMT2")) {
            nameOf[row.at("MATERIA")] = row.at("NOMBRE");
        }
        EXPECT_EQ(nameOf,
                  (std::map<std::string, std::string>{
                      {"1", "Matemáticas"}, {"2", "Matemáticas 3"}, {"3", "Matemáticas 2"}}))
            << subjects.front().at(1).second;
        const auto renamed = run.of(WarningCause::NameChanged);
        // Only key 2 is renamed; key 3 keeps its own name untouched, so no warning is given for
        // it.
        ASSERT_EQ(renamed.size(), 1U);
        EXPECT_NE(renamed.front().find("(clave 2) se guarda como «Matemáticas 3»"),
                  std::string::npos)
            << renamed.front();
    }
}

// Música under keys 45 and 46 is offered to different courses' units. That is one subject in two
// offers, unlike one name twice in one offer, so it is not renamed.
TEST(ExportWarnings, OneSubjectInSeveralOffersStaysOneTemparioSubject) {
    const FinishedExport run(
        school({test::subject("6001", "Música", "45"), test::subject("6002", "Música", "46")},
               {teacher("100", "Ana", "Ruiz")}, {{{"X", "A01"}, {"D", "A"}}},
               {{{"X", "700000"}, {"N", "1º A"}, {"C", "6001"}},
                {{"X", "700001"}, {"N", "2º A"}, {"C", "6002"}}})
            .xml());
    EXPECT_EQ(run.fixture.column("ASIGNOMT", "NOMBRE").front(), "Música");
    EXPECT_TRUE(run.of(WarningCause::NameChanged).empty());
}

TEST(ExportWarnings, AFileReSavedAsUtf8UnderItsOldDeclarationIsReadAsUtf8AndTold) {
    // UTF-8 bytes under a declaration that claims ISO-8859-1, the shape of a file re-saved by an
    // editor.
    const std::string utf8 = test::miniatureSchool().xml(
        "<?xml version=\"1.0\" "
        "encoding=\"ISO-8859-1\"?>");
    struct Case {
        const char* what;
        std::string bytes;
        bool told;
    };
    // The third case truly converts the bytes; for the accented letters of "García Pérez" the
    // Windows-1252 and ISO-8859-1 bytes coincide, so the declaration is then right.
    const Case cases[] = {
        {"UTF-8 bytes under ISO-8859-1", utf8, true},
        {"the same with Notepad's byte-order mark", "\xEF\xBB\xBF" + utf8, true},
        {"a true ISO-8859-1 file", text::utf8ToCp1252(utf8), false},
    };
    for (const Case& c : cases) {
        const FinishedExport run(c.bytes);
        // Whichever way the file was saved, the teacher's name must come out the same.
        EXPECT_EQ(run.fixture.column("PROFT", "NOMBRE"),
                  std::vector<std::string>{"Juan García Pérez"})
            << c.what;
        EXPECT_EQ(anyMentions(run.of(WarningCause::FileReadAsUtf8),
                              {"dice estar en ISO-8859-1, pero está guardado en UTF-8"}),
                  c.told)
            << c.what;
    }
}

TEST(ExportWarnings, OnlyAFileWhoseBytesAreAllUtf8IsRedeclared) {
    struct Case {
        const char* what;
        std::string bytes;
        bool redeclared;
    };
    // Only a declared single-byte encoding from the ones accepted, over bytes that are valid UTF-8
    // and not all ASCII, is redeclared. A lone 0xF1 is not valid UTF-8, KOI8-R is not among those
    // redeclared, and pure ASCII reads alike either way.
    const Case cases[] = {
        {"UTF-8 under windows-1252", "<?xml version='1.0' encoding='windows-1252'?><a>ñ</a>", true},
        {"plain ASCII under ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>",
         false},
        {"declared UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>ñ</a>", false},
        {"Latin-1 bytes", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xF1</a>", false},
        {"no declaration", "<a>ñ</a>", false},
        {"another single-byte encoding", "<?xml version=\"1.0\" encoding=\"KOI8-R\"?><a>ñ</a>",
         false},
    };
    for (const Case& c : cases) {
        const auto redeclared = seneca::redeclaredAsUtf8(c.bytes);
        EXPECT_EQ(redeclared.has_value(), c.redeclared) << c.what;
        if (redeclared) {
            // The new declaration is written with single quotes, so the search must match them
            // exactly.
            EXPECT_NE(redeclared->bytes.find("encoding='UTF-8'"), std::string::npos) << c.what;
        }
    }
}

}  // namespace
}  // namespace quimbo::app
