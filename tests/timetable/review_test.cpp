/*
 * Tests reviewTimetables and the text and HTML pages built from its result. reviewOf writes a
 * SmallSchool, opens its timetable tables and returns the Review, and details flattens findings
 * into teacher|day|slot|detail lines. Cases cover each kind of finding with its cause and advice,
 * agreement with the activities written to HORARIOS, and the weekly grid of each frame. They also
 * check that names are shown instead of codes, that every name the school supplies is escaped, and
 * that findings keep table and field names out of everything but the advice.
 */
#include "timetable/review.hpp"
#include <algorithm>
#include <map>
#include <set>
#include "text/codepage.hpp"

#include <gtest/gtest.h>

#include "support/error_of.hpp"
#include "support/seneca_builder.hpp"
#include "tempario/working_tables.hpp"
#include "timetable/review_week.hpp"
#include "timetable/timetable_fixture.hpp"

namespace quimbo::timetable {
namespace {

// The tables are opened and reviewed within this scope, and only the returned Review leaves it.
Review reviewOf(const test::SmallSchool& school) {
    test::TempDir qtemp;
    school.write(qtemp.path());
    test::OpenTimetableTables open(qtemp.path());
    return reviewTimetables(open.tables);
}

// Empty day or slot fields appear as adjacent bars, as in "SIN (Sin Horario)|||…".
std::vector<std::string> details(const std::vector<Finding>& findings) {
    std::vector<std::string> lines;
    for (const Finding& f : findings) {
        lines.push_back(f.teacher + "|" + f.day + "|" + f.slot + "|" + f.detail);
    }
    return lines;
}

TEST(Review, EachKindOfFindingWithItsReason) {
    // The default school holds one of each problem: a lost row for OB, a Wednesday lesson of JGP
    // whose four keys are all empty, a row of day 0, and a teacher with nothing placed.
    const Review r = reviewOf(test::SmallSchool{});
    EXPECT_EQ(r.lostRows, (std::map<std::string, int>{{"OB", 1}}));
    const std::string where = "JGP (Juan García Pérez)|miércoles|9ª hora|";
    EXPECT_EQ(details(r.emptyKeys),
              (std::vector<std::string>{
                  where + "Esta clase no tiene tramo de Séneca: el miércoles no hay 9ª hora del "
                          "segundo marco horario",
                  where + "Esta clase no tiene unidad de Séneca: no hay ninguna unidad con la "
                          "abreviatura NADA",
                  where + "Esta clase no tiene curso de Séneca: no se sabe de qué curso es la "
                          "unidad NADA",
                  where + "Esta clase no tiene materia de Séneca: sin el curso de la unidad no se "
                          "puede saber qué materia es la asignatura XXX"}));
    EXPECT_EQ(details(r.impossiblePositions),
              std::vector<std::string>{
                  where + "ese día y esa hora no existen en la jornada pasada a Tempario"});
    EXPECT_EQ(details(r.withoutTimetable),
              std::vector<std::string>{
                  "SIN (Sin Horario)|||ninguna clase colocada en el horario de Tempario"});
    EXPECT_TRUE(r.clashes.empty());
    // Five activities are written and four are complete. The lesson with empty keys is written but
    // not counted as complete.
    EXPECT_EQ(r.writtenActivities, 5);
    EXPECT_EQ(r.completeActivities, 4);
    EXPECT_EQ(r.lostRowsInTotal(), 1);
    EXPECT_EQ(r.unplacedRows, 1);  // JGP's row of day 0
    EXPECT_FALSE(r.noFindings());
}

TEST(Review, AnActivityNeedsNoUnitButATeachingRowDoes) {
    test::SmallSchool school;
    // The first row is an activity, GUA, with no CODGRUPO. The next two share day 1, slot 2 and
    // frame 0, which is the one clash expected below.
    school.soluc = {{{"PROF", "JGP"}, {"DIA", "1"}, {"HORA", "1"}, {"MARCO", "0"}, {"ASIG", "GUA"}},
                    {{"PROF", "JGP"},
                     {"DIA", "1"},
                     {"HORA", "2"},
                     {"MARCO", "0"},
                     {"ASIG", "MAT"},
                     {"CODGRUPO", "ESO1A"}},
                    {{"PROF", "JGP"},
                     {"DIA", "1"},
                     {"HORA", "2"},
                     {"MARCO", "0"},
                     {"ASIG", "ING"},
                     {"CODGRUPO", "ESO1A"}}};
    school.proft.resize(1);
    const Review r = reviewOf(school);
    // The streamed message is built only when the expectation fails, that is, when emptyKeys has
    // an element, so front() is never called on an empty vector.
    EXPECT_TRUE(r.emptyKeys.empty()) << details(r.emptyKeys).front();
    EXPECT_EQ(
        details(r.clashes),
        std::vector<std::string>{
            "JGP (Juan García Pérez)|lunes|2ª hora (09:00–10:00)|dos clases a la misma hora"});
}

TEST(Review, ACleanSchoolHasNoFindings) {
    test::SmallSchool school;
    school.proft.resize(2);
    // resize(2) drops the teacher with no placed lessons, and the erase removes the rows behind
    // every other finding.
    school.soluc.erase(school.soluc.begin() + 5, school.soluc.end());  // the broken rows
    const Review r = reviewOf(school);
    EXPECT_TRUE(r.noFindings());
    EXPECT_EQ(r.completeActivities, r.writtenActivities);
    EXPECT_NE(reviewAsText(r).find("No hay nada que corregir."), std::string::npos);
}

// A lesson left unplaced does not reach Séneca: the clean page's summary does not say that all
// of them will.
TEST(Review, ACleanPageWithUnplacedLessonsDoesNotPromiseThemAll) {
    test::SmallSchool school;
    school.proft.resize(2);
    school.soluc.erase(school.soluc.begin() + 5, school.soluc.end());  // one row of day 0 stays
    const Review r = reviewOf(school);
    ASSERT_TRUE(r.noFindings());
    ASSERT_EQ(r.unplacedRows, 1);
    // The page must make only the promise limited to placed lessons, and must give the count of
    // unplaced ones, in the singular form for one.
    const std::string page = reviewAsHtml(r, "centro.xml");
    EXPECT_EQ(page.find("todas las clases llegarán completas"), std::string::npos);
    EXPECT_NE(page.find("todas las clases colocadas en el horario llegarán completas a Séneca."),
              std::string::npos);
    EXPECT_NE(page.find("1 clase sigue sin colocar en el horario de Tempario y no llegará a "
                        "Séneca"),
              std::string::npos);
}

// Whatever stops the export of the HORARIOS file, the review reports in the export's own words
// (table, field, row and value), and never counts as a lesson that will reach Séneca.
TEST(Review, WhatStopsTheExportIsReportedInItsOwnWords) {
    // Each case breaks one value: the day as text, the slot beyond 32 bits, or the first slot's
    // start time. The first two have no readable day and slot, so where is empty.
    struct Case {
        const char* what;
        std::string day;
        std::string hora;
        std::string desde;
        std::string where;  // day and slot of the finding
        std::string value;  // how the export's message begins
        std::string place;  // and how it ends
    };
    const std::string who = "JGP (Juan García Pérez)|";
    const Case cases[] = {
        {"a day that is no number", "x", "1", "08:00", "||", "'x' no es un valor entero válido",
         "SOLUC.DBF, campo DIA, fila 1)"},
        {"a slot beyond 32 bits", "1", "99999999999", "08:00", "||",
         "'99999999999' no es un valor entero válido", "SOLUC.DBF, campo HORA, fila 1)"},
        {"a start time that is no time", "1", "1", "8x:00", "lunes|1ª hora (8x:00–09:00)|",
         "'8x' no es un valor entero válido", "(tabla DIASHORAST, campo HORADESDE, tramo 101)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::SmallSchool school;
        school.proft.resize(1);
        school.soluc.clear();
        // Only the first slot's start time is changed, so the default time reaches the two cases
        // that break SOLUC.
        school.diashorast.front()["HORADESDE"] = c.desde;
        test::TempDir qtemp;
        school.write(qtemp.path());
        // SOLUC is written again over the table that school.write made. DIA is a two-character
        // text field so that 'x' can be stored, and the table holds the single broken row.
        test::writeTable(qtemp.path(), "SOLUC",
                         {access::textField("PROF", 10), access::textField("DIA", 2),
                          access::integerField("HORA"), access::textField("MARCO", 1),
                          access::textField("ASIG", 10), access::textField("CODGRUPO", 10),
                          access::textField("TAREA", 10), access::textField("AULA", 10)},
                         {{{"PROF", "JGP"},
                           {"DIA", c.day},
                           {"HORA", c.hora},
                           {"MARCO", "0"},
                           {"ASIG", "MAT"},
                           {"CODGRUPO", "ESO1A"}}});
        test::OpenTimetableTables open(qtemp.path());
        // The export's own error is taken first. The Review must then report exactly that text as
        // its only error, after the teacher and the place.
        const std::string stop = test::writeTimetables(open.tables).error;
        EXPECT_TRUE(stop.starts_with(c.value) && stop.ends_with(c.place)) << stop;
        const Review r = reviewTimetables(open.tables);
        EXPECT_EQ(details(r.errors), std::vector<std::string>{who + c.where + stop});
        EXPECT_TRUE(r.impossiblePositions.empty());
        // A row that stops the export is not counted as written, and it is not reported a second
        // time as an impossible position.
        EXPECT_EQ(r.writtenActivities, 0);
        EXPECT_FALSE(r.noFindings());
        EXPECT_NE(reviewAsText(r).find("detienen la exportación"), std::string::npos);
    }
}

// Compares, in order and lesson by lesson, the five keys of every activity written to HORARIOS
// with the lessons the Review holds for each teacher.
TEST(Review, TheReviewAndTheHorariosFileAgreeActivityByActivity) {
    test::TempDir qtemp;
    test::SmallSchool{}.write(qtemp.path());
    test::OpenTimetableTables open(qtemp.path());
    const test::WrittenTimetables file = test::writeTimetables(open.tables);
    ASSERT_EQ(file.error, "");
    auto document = test::parseTree(file.xml);
    const Review r = reviewTimetables(open.tables);
    std::vector<std::string> written;
    for (const auto& teacher : document->documentElement().childElements("grupo_datos")) {
        for (const auto& activity : teacher.childElements("grupo_datos")) {
            std::string keys;
            for (const auto& dato : activity.childElements("dato")) {
                // The name is read as the text from offset 19 up to the next double quote, and
                // only the five key datos are kept, in document order.
                const std::string name = dato.xml().substr(19, dato.xml().find('"', 19) - 19);
                if (name == "X_TRAMO" || name == "X_UNIDAD" || name == "X_OFERTAMATRIG" ||
                    name == "X_MATERIAOMG" || name == "X_ACTIVIDAD") {
                    keys += dato.text() + "|";
                }
            }
            written.push_back(keys);
        }
    }
    std::vector<std::string> reviewed;
    for (const ReviewedTeacher& p : r.teachers) {
        for (const Lesson& c : p.lessons) {
            reviewed.push_back(c.xTramo + "|" + c.xUnidad + "|" + c.xOfertaMatrig + "|" +
                               c.xMateriaOmg + "|" + c.xActividad + "|");
        }
    }
    // Equality of the vectors requires the same number of lessons, in the same order, with the
    // same keys.
    EXPECT_EQ(reviewed, written);
}

TEST(Review, ThePageIsSelfContainedAndMarksIncompleteLessons) {
    const std::string page = reviewAsHtml(reviewOf(test::SmallSchool{}), "centro.xml");
    EXPECT_EQ(page.find("http"), std::string::npos);  // no external resource
    EXPECT_EQ(page.find("<script"), std::string::npos);
    // The incomplete lesson, XXX in unit NADA, is the cell with class vacia and shows its codes as
    // they are.
    EXPECT_NE(page.find("<td class=\"vacia\"><div><b>XXX</b> NADA</div>"), std::string::npos);
    EXPECT_NE(page.find("<h3>O'B — Olga O'Brien</h3>"), std::string::npos);
    EXPECT_NE(page.find("<td>OB</td><td>1</td>"), std::string::npos);  // the lost row
    EXPECT_NE(page.find("<th>Miércoles</th>"), std::string::npos);
}

// Each cause of an empty key carries its own advice, whatever words name the lesson's unit or
// subject: a unit or a subject named like another cause's words still gets its own cause's. An
// advice is known here by what it must ask of the user, not by its whole wording; and no two
// causes share one.
TEST(Review, EachCauseOfAnEmptyKeyCarriesItsOwnAdvice) {
    // causes lists each expected cause in the order emptyKeyCauses reports it, paired with a
    // fragment its advice must contain.
    struct Case {
        const char* name;
        test::Row soluc;
        std::vector<std::pair<std::string, std::string>> causes;  // cause, what its advice asks
    };
    // Every case row belongs to JGP in frame 0; only the day, the slot, the subject and the unit
    // vary.
    const auto row = [](const char* dia, const char* hora, const char* asig, const char* unit) {
        return test::Row{{"PROF", "JGP"}, {"DIA", dia},   {"HORA", hora},
                         {"MARCO", "0"},  {"ASIG", asig}, {"CODGRUPO", unit}};
    };
    const std::string noCode = "tramo";
    const std::string placeIt = "coloque esas clases";
    const std::string fixUnit = "corríjala";
    const std::string noUnit = "dé de alta la unidad en Séneca";
    const std::string noCourse = "indique el curso de la unidad";
    const std::string courseFirst = "primero";
    const std::string offerIt = "oferte la materia";
    // Fragments are the keys, so offerIt, which is met in three cases, counts once. The checks at
    // the end need seven keys with seven distinct advices.
    std::map<std::string, std::string> adviceOf;  // what an advice asks -> the advice met
    const Case cases[] = {
        {"a slot without a Séneca code",
         row("1", "3", "MAT", "ESO1A"),
         {{"el tramo de Tempario no tiene código de Séneca", noCode}}},
        {"a unit without a Séneca key",
         row("1", "1", "MAT", "SINCLAVE"),
         {{"la unidad SINCLAVE no tiene clave de Séneca", fixUnit},
          {"la asignatura MAT no está ofertada en el curso de la unidad SINCLAVE", offerIt}}},
        {"no such unit, so no course, so no subject",
         row("1", "1", "MAT", "NADA"),
         {{"no hay ninguna unidad con la abreviatura NADA", noUnit},
          {"no se sabe de qué curso es la unidad NADA", noCourse},
          {"sin el curso de la unidad no se puede saber qué materia es la asignatura MAT",
           courseFirst}}},
        {"a subject the unit's course does not offer",
         row("1", "1", "XXX", "ESO1A"),
         {{"la asignatura XXX no está ofertada en el curso de la unidad ESO1A", offerIt}}},
        {"a subject and a unit named with another cause's words",
         row("1", "1", "hora", "no hay x"),
         {{"la asignatura hora no está ofertada en el curso de la unidad no hay x", offerIt}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::SmallSchool school;
        school.proft.resize(1);
        // Adds a Monday slot 3 whose CODDIHO is empty, for the case of a slot without a code.
        school.diashorast.push_back({{"DIHO", "13"},
                                     {"CODDIHO", ""},
                                     {"DIA", "1"},
                                     {"HORA", "3"},
                                     {"HORADESDE", "10:00"},
                                     {"HORAHASTA", "11:00"},
                                     {"MARCO", "0"}});
        // SINCLAVE has a blank CLAVE, for the unit-without-key case. 'no hay x' has a key and a
        // course, so only its subject is missing, although its name echoes the missing-unit cause.
        school.grupost.push_back({{"ABREV", "SINCLAVE"}, {"CLAVE", ""}, {"CLAVECURSO", "6001"}});
        school.grupost.push_back(
            {{"ABREV", "no hay x"}, {"CLAVE", "700001"}, {"CLAVECURSO", "6001"}});
        school.soluc = {c.soluc};
        const auto found = reviewOf(school).emptyKeyCauses;
        // ASSERT ends the case before the loop could index past the end of c.causes.
        ASSERT_EQ(found.size(), c.causes.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].lessons, 1);
            EXPECT_EQ(found[i].cause, c.causes[i].first);
            EXPECT_NE(found[i].advice.find(c.causes[i].second), std::string::npos)
                << found[i].cause << ": " << found[i].advice;
            adviceOf[c.causes[i].second] = found[i].advice;
        }
    }
    // A lesson in a slot the frame lacks: its cause names the day and the slot.
    test::SmallSchool school;
    school.proft.resize(1);
    school.soluc = {row("1", "9", "MAT", "ESO1A")};
    const auto causes = reviewOf(school).emptyKeyCauses;
    ASSERT_EQ(causes.size(), 1U);
    // rfind from position 0 returns 0 only when the cause starts with this text, so it tests a
    // prefix.
    EXPECT_EQ(causes[0].cause.rfind("el lunes no hay 9ª hora ", 0), 0U) << causes[0].cause;
    EXPECT_NE(causes[0].advice.find(placeIt), std::string::npos) << causes[0].advice;
    adviceOf[placeIt] = causes[0].advice;
    // Seven causes, seven different pieces of advice.
    std::set<std::string> different;
    for (const auto& [asked, advice] : adviceOf) {
        different.insert(advice);
    }
    // The six fragments met in the cases, plus placeIt, make seven.
    EXPECT_EQ(adviceOf.size(), 7U);
    EXPECT_EQ(different.size(), adviceOf.size());
}

// Many lessons emptied by one cause are one finding, with their count and what to do; the
// lessons Tempario left unplaced are listed by teacher, subject and unit.
TEST(Review, IdenticalFindingsAreCountedOnceAndUnplacedLessonsNamed) {
    test::SmallSchool school;
    // ESO1B gets a blank key, and O'B's three lessons on days 3, 4 and 5 use it, so one cause must
    // count 3.
    school.grupost.push_back({{"ABREV", "ESO1B"}, {"CLAVE", ""}, {"CLAVECURSO", "6001"}});
    for (const char* day : {"3", "4", "5"}) {
        school.soluc.push_back({{"PROF", "O'B"},
                                {"DIA", day},
                                {"HORA", "1"},
                                {"MARCO", "0"},
                                {"ASIG", "ING"},
                                {"CODGRUPO", "ESO1B"}});
    }
    // Both rows have day 0 and slot 0 and are unplaced. JGP's has no unit and adds to the default
    // school's unplaced MAT row, which gives the count of 2.
    school.soluc.push_back(
        {{"PROF", "JGP"}, {"DIA", "0"}, {"HORA", "0"}, {"MARCO", "0"}, {"ASIG", "MAT"}});
    school.soluc.push_back({{"PROF", "O'B"},
                            {"DIA", "0"},
                            {"HORA", "0"},
                            {"MARCO", "0"},
                            {"ASIG", "ING"},
                            {"CODGRUPO", "ESO1A"}});
    const Review r = reviewOf(school);
    const auto causes = r.emptyKeyCauses;
    const auto unit = std::find_if(causes.begin(), causes.end(), [](const SharedCause& c) {
        return c.cause == "la unidad ESO1B no tiene clave de Séneca";
    });
    ASSERT_NE(unit, causes.end());
    EXPECT_EQ(unit->lessons, 3);
    EXPECT_EQ(unit->advice, "corríjala en Tempario, o en Séneca y vuelva a exportar");
    int counted = 0;
    for (const SharedCause& c : causes) {
        counted += c.lessons;
    }
    // The lesson counts of all causes must add up to the number of empty-key findings.
    EXPECT_EQ(counted, static_cast<int>(r.emptyKeys.size()));  // every finding in one cause

    // Unplaced lessons are listed JGP's first, then O'B's, each with the subject's name rather
    // than its code.
    ASSERT_EQ(r.unplaced.size(), 2U);
    EXPECT_EQ(r.unplaced[0].teacher, "JGP (Juan García Pérez)");
    EXPECT_EQ(r.unplaced[0].subject, "Matemáticas");
    EXPECT_EQ(r.unplaced[0].unit, "");
    EXPECT_EQ(r.unplaced[0].lessons, 2);
    EXPECT_EQ(r.unplaced[1].subject, "Inglés");
    EXPECT_EQ(r.unplaced[1].unit, "ESO1A");
    EXPECT_EQ(r.unplaced[1].lessons, 1);

    const std::string page = reviewAsHtml(r, "centro.xml");
    EXPECT_NE(page.find("<li>la unidad ESO1B no tiene clave de Séneca: <b>3 clases</b>; corríjala "
                        "en Tempario, o en Séneca y vuelva a exportar</li>"),
              std::string::npos);
    EXPECT_NE(page.find("<tr><td>JGP (Juan García Pérez)</td><td>Matemáticas</td><td></td>"
                        "<td>2</td></tr>"),
              std::string::npos);
    const std::string text = reviewAsText(r);  // quimbo revisar says the same
    // The text form uses a two-space indent and the same words as the page, without markup.
    EXPECT_NE(text.find("  la unidad ESO1B no tiene clave de Séneca: 3 clases; corríjala en "
                        "Tempario, o en Séneca y vuelva a exportar\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  O'B (Olga O'Brien): Inglés, ESO1A: 1 clase\n"), std::string::npos)
        << text;
}

TEST(Review, ThePageSaysItsYearAndDateAndPrintsATeacherAPage) {
    // The year and the date are passed in rather than read. The page also sets A4 printing and
    // starts each teacher's section on a new printed page.
    const std::string page = reviewAsHtml(reviewOf(test::SmallSchool{}), "centro.xml",
                                          {"2026/2027", "13/12/2026 10:00:00"});
    EXPECT_NE(page.find("Curso 2026/2027 · Revisión hecha el 13/12/2026 10:00:00"),
              std::string::npos);
    EXPECT_NE(page.find("@page{size:A4"), std::string::npos);
    EXPECT_NE(page.find("section.profesor{break-before:page"), std::string::npos);
}

// A school with a morning frame M and an afternoon frame T, each with its slot names, and a
// teacher who teaches at 08:00 and at 16:00 on Monday: slot 1 of each frame.
test::SmallSchool twoFrameSchool() {
    test::SmallSchool school;
    auto slot = [](const char* diho, const char* day, const char* hora, const char* name,
                   const char* desde, const char* hasta, const char* marco, const char* code) {
        return test::Row{
            {"DIHO", diho},       {"CODDIHO", code},  {"DIA", day},
            {"HORA", hora},       {"TEXTOHOR", name}, {"HORADESDE", desde},
            {"HORAHASTA", hasta}, {"MARCO", marco},   {"MARCOXML", marco[0] == '0' ? "M" : "T"}};
    };
    // Replaces the default slots with five days of two morning slots (frame 0) and one afternoon
    // slot (frame 1). The afternoon slot repeats the DIHO and HORA of the first morning slot, so
    // only the frame tells them apart.
    school.diashorast.clear();
    for (const char* day : {"1", "2", "3", "4", "5"}) {
        const std::string d = day;
        school.diashorast.push_back(slot((d + "1").c_str(), day, "1", "1ª mañana", "08:00", "09:00",
                                         "0", (d + "01").c_str()));
        school.diashorast.push_back(slot((d + "2").c_str(), day, "2", "2ª mañana", "09:00", "10:00",
                                         "0", (d + "02").c_str()));
        school.diashorast.push_back(slot((d + "1").c_str(), day, "1", "1ª tarde", "16:00", "17:00",
                                         "1", (d + "51").c_str()));
    }
    school.proft.resize(1);
    // The first two rows share day 1 and slot 1 in different frames. The third row, of day 0,
    // stays unplaced.
    school.soluc = {
        {{"PROF", "JGP"},
         {"DIA", "1"},
         {"HORA", "1"},
         {"MARCO", "0"},
         {"ASIG", "MAT"},
         {"CODGRUPO", "ESO1A"},
         {"AULA", "A01"}},
        {{"PROF", "JGP"}, {"DIA", "1"}, {"HORA", "1"}, {"MARCO", "1"}, {"ASIG", "GUA"}},
        {{"PROF", "JGP"}, {"DIA", "0"}, {"HORA", "0"}, {"MARCO", "0"}, {"ASIG", "MAT"}},
    };
    return school;
}

// Keeps the directory together with its Review. Returning the pair through a unique_ptr moves only
// the pointer, never the TempDir.
struct ReviewedSchool {
    test::TempDir qtemp;
    Review review;
};

// The review with AULAT, so that rooms have their names.
std::unique_ptr<ReviewedSchool> reviewWithRooms(const test::SmallSchool& school) {
    auto reviewed = std::make_unique<ReviewedSchool>();
    school.write(reviewed->qtemp.path());
    test::writeTable(reviewed->qtemp.path(), "AULAT", tempario::aulatFields(),
                     {{{"ABREV", "A01"}, {"NOMBRE", "Laboratorio de Física"}}});
    test::OpenTimetableTables open(reviewed->qtemp.path());
    access::Table aulat(reviewed->qtemp.path(), "AULAT");
    aulat.open();
    // AULAT is passed by address so that rooms are shown by their names.
    reviewed->review = reviewTimetables(open.tables, &aulat);
    return reviewed;
}

std::vector<std::string> labels(const Week& week) {
    std::vector<std::string> rows;
    for (const WeekRow& weekRow : week.rows) {
        // Each label is prefixed with its frame number and a space.
        rows.push_back(weekRow.marco + " " + weekRow.label);
    }
    return rows;
}

TEST(Review, EachFrameHasRowsOfItsOwn) {
    const auto reviewed = reviewWithRooms(twoFrameSchool());
    const Review& r = reviewed->review;
    EXPECT_TRUE(r.clashes.empty());  // 08:00 and 16:00 are not one slot
    // cells[0] is Monday because days start at 1, and the afternoon slot gets a row of its own
    // instead of merging with the 08:00 one.
    const Week week = weekOf(r.teachers.front(), r.slots);
    EXPECT_EQ(week.days, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(labels(week),
              (std::vector<std::string>{"0 1ª mañana (08:00–09:00)", "0 2ª mañana (09:00–10:00)",
                                        "1 1ª tarde (16:00–17:00)"}));
    ASSERT_EQ(week.rows[0].cells[0].size(), 1U);  // Monday 08:00
    EXPECT_EQ(week.rows[0].cells[0].front()->asig, "MAT");
    ASSERT_EQ(week.rows[2].cells[0].size(), 1U);  // Monday 16:00
    EXPECT_EQ(week.rows[2].cells[0].front()->asig, "GUA");

    EXPECT_NE(reviewAsHtml(r, "centro.xml").find("Marco horario M"), std::string::npos);
    // Where the Séneca file names its frames, the page calls them so.
    const std::string page =
        reviewAsHtml(r, "centro.xml",
                     {"", "", {{"M", text::utf8ToCp1252("Jornada de mañana")}, {"T", "Tarde"}}});
    EXPECT_EQ(page.find("Marco horario M<"), std::string::npos);
    const auto morning = page.find("Marco horario Jornada de mañana");
    const auto afternoon = page.find("Marco horario Tarde");
    ASSERT_NE(morning, std::string::npos);
    ASSERT_NE(afternoon, std::string::npos);
    // Each frame's heading comes before its own slot headers and after the previous frame's last
    // slot header.
    EXPECT_LT(morning, page.find("<th>1ª mañana (08:00–09:00)</th>"));
    EXPECT_LT(page.find("<th>2ª mañana (09:00–10:00)</th>"), afternoon);
    EXPECT_LT(afternoon, page.find("<th>1ª tarde (16:00–17:00)</th>"));
}

TEST(Review, LessonsAreShownByNames) {
    const auto reviewed = reviewWithRooms(twoFrameSchool());
    const std::string page = reviewAsHtml(reviewed->review, "centro.xml");
    EXPECT_NE(page.find("<div><b>Matemáticas</b> ESO1A · Laboratorio de Física</div>"),
              std::string::npos);
    EXPECT_NE(page.find("<div><b>Guardia</b></div>"), std::string::npos);  // the duty, not GUA
    // A code without a name, and a room without AULAT, still show their codes.
    const std::string plain = reviewAsHtml(reviewOf(test::SmallSchool{}), "centro.xml");
    EXPECT_NE(plain.find("<div><b>LCL</b> ESO1A</div>"), std::string::npos);
    EXPECT_NE(plain.find("<div><b>Matemáticas</b> ESO1A · A01</div>"), std::string::npos);
}

// Every name that the page writes comes from a table the school edits, or from the file's name:
// none of them may turn into markup, whichever part of the page it lands in.
TEST(Review, NamesWithMarkupAreWrittenAsText) {
    const std::string teacher = "<script>alert(\"p\")</script> O'B & Cía";
    const std::string subject = "<script>x</script> & \"Mates\" 'A'";
    const std::string room = "Aula <b>\"1\"</b> & 'B'";
    const std::string unit = "<i>&\"'";
    const std::string slot = "<1ª & \"m\">";
    test::SmallSchool school = twoFrameSchool();
    // The teacher's code "<a>" is also set in every SOLUC row, so it reaches the section headings
    // and the cells.
    school.proft.front()["ABREV"] = "<a>";
    school.proft.front()["NOMBRE"] = teacher;
    for (test::Row& row : school.soluc) {
        row["PROF"] = "<a>";
    }
    school.soluc.push_back(
        {{"PROF", "<a>"},
         {"DIA", "2"},
         {"HORA", "1"},
         {"MARCO", "0"},
         {"ASIG", "MAT"},
         {"CODGRUPO", unit}});  // a unit that GRUPOST lacks: named in the reason too
    // A teacher missing from PROFT makes the lost row, whose raw code goes into the lost-rows
    // table.
    school.soluc.push_back(
        {{"PROF", "<&\">"}, {"DIA", "1"}, {"HORA", "2"}, {"MARCO", "0"}, {"ASIG", "MAT"}});
    school.asignomt.front()["NOMBRE"] = subject;
    for (test::Row& row : school.diashorast) {
        if (row["MARCO"] == "0" && row["HORA"] == "1") {
            row["TEXTOHOR"] = slot;
            row["MARCOXML"] = "<M&'\">";
        }
    }
    test::TempDir qtemp;
    school.write(qtemp.path());
    test::writeTable(qtemp.path(), "AULAT", tempario::aulatFields(),
                     {{{"ABREV", "A01"}, {"NOMBRE", room}}});
    // The tables live only inside the block, so the page is built from the Review alone.
    Review r;
    {
        test::OpenTimetableTables open(qtemp.path());
        access::Table aulat(qtemp.path(), "AULAT");
        aulat.open();
        r = reviewTimetables(open.tables, &aulat);
    }
    const std::string page =
        reviewAsHtml(r, "Archivo para Séneca: ResultadoQuimbo<script>&\"'.xml");

    const std::pair<std::string, std::string> written[] = {
        {teacher, "&lt;script&gt;alert(&quot;p&quot;)&lt;/script&gt; O'B &amp; Cía"},
        {"<a>", "<h3>&lt;a&gt; — "},
        {subject, "<b>&lt;script&gt;x&lt;/script&gt; &amp; &quot;Mates&quot; 'A'</b>"},
        {room, "Aula &lt;b&gt;&quot;1&quot;&lt;/b&gt; &amp; 'B'"},
        {unit, "</b> &lt;i&gt;&amp;&quot;'</div>"},
        {"la abreviatura " + unit, "la abreviatura &lt;i&gt;&amp;&quot;'"},
        {slot, "&lt;1ª &amp; &quot;m&quot;&gt; (08:00–09:00)"},
        {"<M&'\">", "Marco horario &lt;M&amp;'&quot;&gt;"},
        {"<&\">", "<td>&lt;&amp;&quot;&gt;</td>"},  // the lost row's teacher
        {"ResultadoQuimbo<script>", "ResultadoQuimbo&lt;script&gt;&amp;&quot;'.xml</p>"},
    };
    // Each raw name must be absent and its escaped form present. Apostrophes stay as written, so
    // only <, >, & and " are escaped.
    for (const auto& [raw, escaped] : written) {
        EXPECT_EQ(page.find(raw), std::string::npos) << raw;
        EXPECT_NE(page.find(escaped), std::string::npos) << escaped;
    }
    EXPECT_EQ(page.find("<script"), std::string::npos);
    // Every '&' must begin one of the four entities, so no bare ampersand or other entity appears.
    // Six characters cover the longest, "&quot;".
    for (std::size_t at = page.find('&'); at != std::string::npos; at = page.find('&', at + 1)) {
        const std::string from = page.substr(at, 6);
        EXPECT_TRUE(from.starts_with("&amp;") || from.starts_with("&lt;") ||
                    from.starts_with("&gt;") || from.starts_with("&quot;"))
            << page.substr(at, 40);
    }
}

TEST(Review, TheWeekRunsFromMondayToFridayAndAWeekendLessonIsAFinding) {
    test::SmallSchool school = twoFrameSchool();
    school.soluc = {
        {{"PROF", "JGP"}, {"DIA", "2"}, {"HORA", "2"}, {"MARCO", "0"}, {"ASIG", "GUA"}},
    };
    // reviewWithRooms returns a temporary, and its Review is copied out before the temporary is
    // destroyed at the end of the statement.
    Review r = reviewWithRooms(school)->review;
    EXPECT_EQ(weekOf(r.teachers.front(), r.slots).days, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(r.impossiblePositions.empty());

    // A day-6 lesson adds Saturday to the week's days and is reported as a weekend lesson, not
    // left out.
    school.soluc.push_back(
        {{"PROF", "JGP"}, {"DIA", "6"}, {"HORA", "1"}, {"MARCO", "0"}, {"ASIG", "GUA"}});
    r = reviewWithRooms(school)->review;
    EXPECT_EQ(weekOf(r.teachers.front(), r.slots).days, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(details(r.impossiblePositions),
              std::vector<std::string>{"JGP (Juan García Pérez)|sábado|1ª mañana (08:00–09:00)|"
                                       "clase en fin de semana"});
    EXPECT_NE(reviewAsHtml(r, "c").find("<th>Sábado</th>"), std::string::npos);
}

TEST(Review, UnplacedRowsAreCountedInTheSummary) {
    const auto reviewed = reviewWithRooms(twoFrameSchool());
    // The unplaced row is twoFrameSchool's third, and it counts both in the total and under its
    // teacher.
    EXPECT_EQ(reviewed->review.unplacedRows, 1);
    EXPECT_EQ(reviewed->review.teachers.front().unplaced, 1);
    const std::string page = reviewAsHtml(reviewed->review, "centro.xml");
    EXPECT_NE(page.find("<tr><td>Sin colocar en el horario de Tempario</td><td>1</td></tr>"),
              std::string::npos);
    EXPECT_NE(reviewAsText(reviewed->review).find("Sin colocar en el horario de Tempario: 1\n"),
              std::string::npos);
}

// Every kind of finding, on the page and in `quimbo revisar`, speaks of lessons, units and
// subjects, never of the tables and fields behind them; only the advice names the table where a
// key is corrected.
TEST(Review, FindingsSpeakPlainSpanish) {
    const Review r = reviewOf(test::SmallSchool{});
    // Removes every occurrence of each advice, the one place allowed to name a table. find
    // restarts from the start after each erase.
    const auto withoutAdvice = [&r](std::string text) {
        for (const SharedCause& c : r.emptyKeyCauses) {
            for (auto at = text.find(c.advice); at != std::string::npos; at = text.find(c.advice)) {
                text.erase(at, c.advice.size());
            }
        }
        return text;
    };
    for (const std::string& text :
         {withoutAdvice(reviewAsHtml(r, "centro.xml")), withoutAdvice(reviewAsText(r))}) {
        // The check runs over both the HTML page and the text form.
        for (const char* jargon : {"X_TRAMO", "X_UNIDAD", "X_OFERTAMATRIG", "X_MATERIAOMG", "SOLUC",
                                   "PROFT", "DIASHORAST", "GRUPOST", "ASIGNOMT", "marco '"}) {
            EXPECT_EQ(text.find(jargon), std::string::npos) << jargon;
        }
    }
}

}  // namespace
}  // namespace quimbo::timetable
