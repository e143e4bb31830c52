#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/export_run.hpp"
#include "app/tempario_work_question.hpp"
#include "export/export_fixture.hpp"
#include "export/work_in_place.hpp"
#include "support/directory_snapshot.hpp"
#include "support/scripted_seam.hpp"
#include "support/seneca_builder.hpp"
#include "support/table_rows.hpp"
#include "tempario/working_tables.hpp"

namespace quimbo::app {
namespace {

using test::Registro;

Registro teacher(const std::string& key, const std::string& n, const std::string& a,
                 const std::string& b) {
    return {{"X", key}, {"F", "01/09/2020"}, {"D", "Lengua"}, {"N", n}, {"A", a}, {"B", b}};
}

Registro unit(const std::string& key) {
    return {{"X", key}, {"N", key}, {"C", "6001"}};
}

// A school of one course with its teachers and units, one subject and one time frame.
std::string school(const std::vector<Registro>& teachers, const std::vector<Registro>& units) {
    return test::withSchoolYear()
        .group("CURSOS_DEL_CENTRO", {{{"X", "6001"}, {"D", "1º ESO"}}})
        .group("MATERIAS", {test::subject("6001", "Lengua Castellana y Literatura", "400000")})
        .group("ACTIVIDADES", {{{"T", "N"}, {"X", "1"}, {"D", "Guardia"}}})
        .group("EMPLEADOS", teachers)
        .group("DEPENDENCIAS", {{{"X", "A01"}, {"D", "Aula 1"}}})
        .group("UNIDADES", units)
        .group("JORNADAS_ESCOLARES", {{{"X", "M"}, {"D", "Mañana"}, {"A", "a"}, {"B", "b"}}})
        .group("TRAMOS_HORARIOS",
               {{{"X", "101"}, {"D", "1ª"}, {"I", "480"}, {"F", "540"}, {"J", "M"}}})
        .xml();
}

// September: two teachers with the same initials, three units; in October the first teacher
// and the middle unit are gone.
const std::string kSeptember =
    school({teacher("201", "María", "Martín", "Vega"), teacher("202", "Manuel", "Moreno", "Vidal")},
           {unit("700"), unit("701"), unit("702")});
const std::string kOctober =
    school({teacher("202", "Manuel", "Moreno", "Vidal")}, {unit("700"), unit("702")});

// The rows of `table` in `folder` changed by `edit`, as a school changes them in Tempario.
void inTempario(const std::filesystem::path& folder, const std::string& table,
                const access::FieldDefinitions& fields,
                const std::function<void(std::vector<test::Row>&)>& edit) {
    std::vector<test::Row> rows = test::readRows(folder, table);
    edit(rows);
    test::writeTable(folder, table, fields, rows);
}

// A seam that answers the question on the work in place, and records it.
struct AnsweringSeam : test::ScriptedSeam {
    WorkAnswer answer = WorkAnswer::AsAsked;
    std::vector<std::string> questions;
    bool asksAboutTemparioWork() const override { return answer != WorkAnswer::AsAsked; }
    WorkAnswer askAboutTemparioWork(const std::string& question) override {
        questions.push_back(question);
        return answer;
    }
};

struct SchoolFolder {
    test::ExportFixture fixture;
    std::filesystem::path seneca = fixture.qtemp / "seneca" / "centro.xml";

    SchoolFolder() { std::filesystem::create_directories(seneca.parent_path()); }
    RunOutcome exportFile(const std::string& xml, TemparioWork work) {
        test::ScriptedSeam seam;
        return exportFile(xml, work, seam);
    }
    RunOutcome exportFile(const std::string& xml, TemparioWork work, test::ScriptedSeam& seam) {
        test::writeFile(seneca, xml);
        seam.files = {seneca.string()};
        seam.courses.then(test::everyCourseAs("ESO", "1"));
        ProcessState state;
        return runExport(state, seam, {fixture.qtemp.path(), fixture.program.path()}, work);
    }
    // The nine tables, byte for byte.
    test::Snapshot tables() const {
        test::Snapshot all = test::snapshotOf(fixture.qtemp.path());
        std::erase_if(all, [](const auto& file) { return !file.first.ends_with(".DBF"); });
        return all;
    }
};

// Exported again from October's file: keeping the work, the teacher and the unit who stay keep
// their codes; starting anew, they take the codes of those who left, as a first export gives them.
TEST(SecondExport, CodesStayWhenTheWorkIsKeptAndAreRebuiltWhenStartingAnew) {
    struct Case {
        TemparioWork work;
        std::vector<std::string> teachers;
        std::vector<std::string> units;
    };
    const Case cases[] = {
        {TemparioWork::Keep, {"MMV1"}, {"ESO1A", "ESO1C"}},
        {TemparioWork::StartAnew, {"MMV"}, {"ESO1A", "ESO1B"}},
    };
    for (const Case& c : cases) {
        SchoolFolder folder;
        ASSERT_EQ(folder.exportFile(kSeptember, TemparioWork::StartAnew), RunOutcome::Finished);
        ASSERT_EQ(folder.exportFile(kOctober, c.work), RunOutcome::Finished);
        EXPECT_EQ(folder.fixture.column("PROFT", "ABREV"), c.teachers);
        EXPECT_EQ(folder.fixture.column("GRUPOST", "ABREV"), c.units);
        EXPECT_EQ(folder.fixture.column("ASIGT", "CGRUP"), c.units);
    }
}

// Starting anew over worked tables gives, byte for byte, the tables of a first export; and a first
// export is the same whichever is asked.
TEST(SecondExport, StartingAnewAndAFirstExportAreTheRebuildItself) {
    SchoolFolder first;
    ASSERT_EQ(first.exportFile(kOctober, TemparioWork::StartAnew), RunOutcome::Finished);
    const test::Snapshot rebuilt = first.tables();

    SchoolFolder keptFirst;
    ASSERT_EQ(keptFirst.exportFile(kOctober, TemparioWork::Keep), RunOutcome::Finished);
    EXPECT_EQ(keptFirst.tables(), rebuilt);

    SchoolFolder anew;
    ASSERT_EQ(anew.exportFile(kSeptember, TemparioWork::StartAnew), RunOutcome::Finished);
    test::writeTable(anew.fixture.qtemp.path(), "PROFT", tempario::proftFields(),
                     {{{"ABREV", "TUTOR"}, {"NOMBRE", "Tutoría"}}});
    ASSERT_EQ(anew.exportFile(kOctober, TemparioWork::StartAnew), RunOutcome::Finished);
    EXPECT_EQ(anew.tables(), rebuilt);
}

// The work in place is counted as the school knows it, and only what is there is said; tables as
// an export left them hold none, so a second export over them asks nothing.
TEST(SecondExport, TheWorkInPlaceIsCountedAsTheSchoolKnowsIt) {
    using Rows = std::vector<test::Row>;
    struct Case {
        const char* what;
        const char* table;
        access::FieldDefinitions fields;
        std::function<void(Rows&)> edit;
        std::string words;
    };
    const Case cases[] = {
        {"as exported", "ASIGT", tempario::asigtFields(), [](Rows&) {}, ""},
        {"a teacher and a room given", "ASIGT", tempario::asigtFields(),
         [](Rows& lessons) {
             lessons.at(0)["CPROF"] = "MMV";
             lessons.at(1)["CAULA"] = "AULA1";
         },
         "2 clases con profesor o aula asignados en Tempario"},
        {"other hours, alone", "ASIGT", tempario::asigtFields(),
         [](Rows& lessons) { lessons.at(2)["SESIONES"] = "211"; }, "1 clase con otras horas"},
        {"assigned with other hours", "ASIGT", tempario::asigtFields(),
         [](Rows& lessons) {
             lessons.at(0)["CPROF"] = "MMV";
             lessons.at(0)["HORAS"] = "3";
             lessons.at(1)["HORAS"] = "5";
         },
         "1 clase con profesor o aula asignados en Tempario, 2 con otras horas"},
        {"a lesson typed by hand", "ASIGT", tempario::asigtFields(),
         [](Rows& lessons) {
             test::Row typed = lessons.at(0);
             typed["CLAVE"] = "";
             lessons.push_back(typed);
         },
         "1 clase escrita a mano"},
        {"a subject typed by hand", "ASIGNOMT", tempario::asignomtFields(),
         [](Rows& subjects) {
             subjects.push_back({{"COD", "TUT"}, {"NOMBRE", "Tutoría"}});
         },
         "1 materia escrita a mano"},
        {"teachers typed by hand", "PROFT", tempario::proftFields(),
         [](Rows& teachers) {
             teachers.push_back({{"ABREV", "APOYO"}, {"NOMBRE", "Apoyo"}});
             teachers.push_back({{"ABREV", "PT"}, {"NOMBRE", "Pedagogía Terapéutica"}});
         },
         "2 profesores escritos a mano"},
        {"a room typed and a capacity", "AULAT", tempario::aulatFields(),
         [](Rows& rooms) {
             rooms.at(0)["MAXALUM"] = "30";
             rooms.push_back({{"ABREV", "GIM"}, {"NOMBRE", "Gimnasio"}});
         },
         "1 aula escrita a mano, 1 aula con su capacidad (número de alumnos)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SchoolFolder folder;
        ASSERT_EQ(folder.exportFile(kSeptember, TemparioWork::StartAnew), RunOutcome::Finished);
        inTempario(folder.fixture.qtemp.path(), c.table, c.fields, c.edit);
        const exporting::WorkInPlace work = exporting::workInPlace(folder.fixture.qtemp.path());
        EXPECT_EQ(exporting::inWords(work), c.words);
        EXPECT_EQ(work.any(), !c.words.empty());
        const auto question = temparioWorkQuestion(folder.fixture.qtemp.path());
        ASSERT_EQ(question.has_value(), !c.words.empty());
        if (question) {
            EXPECT_NE(question->find(": " + c.words + ".\n\n¿Qué quiere hacer con él?"),
                      std::string::npos)
                << *question;
        }
    }
}

// Both sample schools, exported and exported again untouched, are asked nothing: what the export
// itself writes is never taken for work done in Tempario.
TEST(SecondExport, NoQuestionOverTablesAsAnExportLeftThem) {
    struct Sample {
        const char* file;
        std::string frame;  // its first time frame, as the dialog gives it
    };
    for (const Sample& sample :
         {Sample{"ies_las_norias.xml", "105221    "}, Sample{"ies_alminar.xml", "M         "}}) {
        SCOPED_TRACE(sample.file);
        SchoolFolder folder;
        const std::string xml =
            test::readFile(std::filesystem::path(QUIMBO_SOURCE_DIR) / "examples" / sample.file);
        AnsweringSeam first;
        first.frames = test::ScriptedFrameDialog({{true, sample.frame}});
        ASSERT_EQ(folder.exportFile(xml, TemparioWork::StartAnew, first), RunOutcome::Finished);
        EXPECT_FALSE(exporting::workInPlace(folder.fixture.qtemp.path()).any());
        AnsweringSeam again;
        again.answer = WorkAnswer::Cancel;
        again.frames = test::ScriptedFrameDialog({{true, sample.frame}});
        ASSERT_EQ(folder.exportFile(xml, TemparioWork::StartAnew, again), RunOutcome::Finished);
        EXPECT_TRUE(again.questions.empty()) << again.questions.front();
    }
}

// September worked on (a lesson given its teacher), October exported: each answer to the question
// does what it says. Cancelar and "Ver qué cambiaría" leave every table as it was; the second
// rehearses starting anew and asks for its page to be opened.
TEST(SecondExport, EachAnswerToTheQuestionDoesWhatItSays) {
    struct Case {
        WorkAnswer answer;
        RunOutcome outcome;
        std::vector<std::string> teachersAfter;  // empty: the tables as they were
    };
    const Case cases[] = {
        {WorkAnswer::Cancel, RunOutcome::Cancelled, {}},
        {WorkAnswer::ShowChanges, RunOutcome::Rehearsed, {}},
        {WorkAnswer::Keep, RunOutcome::Finished, {"MMV1"}},
        {WorkAnswer::StartAnew, RunOutcome::Finished, {"MMV"}},
        // A front end that settled it beforehand is not asked: as runExport was asked, here
        // starting anew.
        {WorkAnswer::AsAsked, RunOutcome::Finished, {"MMV"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        SchoolFolder folder;
        ASSERT_EQ(folder.exportFile(kSeptember, TemparioWork::StartAnew), RunOutcome::Finished);
        inTempario(folder.fixture.qtemp.path(), "ASIGT", tempario::asigtFields(),
                   [](std::vector<test::Row>& lessons) { lessons.at(0)["CPROF"] = "MMV1"; });
        const test::Snapshot worked = folder.tables();
        const test::Snapshot everything = test::snapshotOf(folder.fixture.qtemp.path());
        AnsweringSeam seam;
        seam.answer = c.answer;
        EXPECT_EQ(folder.exportFile(kOctober, TemparioWork::StartAnew, seam), c.outcome);
        ASSERT_EQ(seam.questions.size(), c.answer == WorkAnswer::AsAsked ? 0u : 1u);
        if (seam.questions.empty()) {
            EXPECT_EQ(folder.fixture.column("PROFT", "ABREV"), c.teachersAfter);
            continue;
        }
        EXPECT_NE(seam.questions.front().find("1 clase con profesor o aula asignados en Tempario"),
                  std::string::npos)
            << seam.questions.front();
        if (c.teachersAfter.empty()) {
            EXPECT_EQ(folder.tables(), worked);
        } else {
            EXPECT_EQ(folder.fixture.column("PROFT", "ABREV"), c.teachersAfter);
        }
        if (c.answer == WorkAnswer::ShowChanges) {
            ASSERT_EQ(seam.finished.size(), 1u);
            EXPECT_TRUE(seam.finished.front().openPage);
            ASSERT_TRUE(seam.finished.front().reviewPage);
            EXPECT_TRUE(std::filesystem::exists(*seam.finished.front().reviewPage));
            EXPECT_TRUE(seam.finished.front().text.starts_with(kEnsayoTerminado));
        }
        if (c.answer == WorkAnswer::Cancel) {
            EXPECT_TRUE(seam.messages.empty());  // nothing done, nothing said
            EXPECT_TRUE(seam.courses.showings.empty());
            EXPECT_EQ(test::snapshotOf(folder.fixture.qtemp.path()), everything);
        }
    }
}

}  // namespace
}  // namespace quimbo::app
