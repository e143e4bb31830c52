#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/export_run.hpp"
#include "export/export_fixture.hpp"
#include "support/directory_snapshot.hpp"
#include "support/scripted_seam.hpp"
#include "support/seneca_builder.hpp"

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

struct SchoolFolder {
    test::ExportFixture fixture;
    std::filesystem::path seneca = fixture.qtemp / "seneca" / "centro.xml";

    SchoolFolder() { std::filesystem::create_directories(seneca.parent_path()); }
    RunOutcome exportFile(const std::string& xml, TemparioWork work) {
        test::writeFile(seneca, xml);
        test::ScriptedSeam seam;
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

}  // namespace
}  // namespace quimbo::app
