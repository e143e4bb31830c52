#pragma once

#include <filesystem>
#include <string>

#include "app/export_run.hpp"
#include "export/export_fixture.hpp"
#include "levels/remembered_levels.hpp"
#include "support/directory_snapshot.hpp"
#include "support/scripted_seam.hpp"

namespace quimbo::test {

// A whole export run of the miniature school over an exchange directory that already holds a
// set of working tables (and a file of Tempario's), with the course dialog answered.
struct WholeRunFixture {
    ExportFixture fixture;
    std::filesystem::path seneca = fixture.qtemp / "seneca" / "centro.xml";

    WholeRunFixture() {
        for (const char* table : kWorkingTables) {
            writeTable(fixture.qtemp.path(), table, {access::textField("VIEJA", 8)},
                       {{{"VIEJA", std::string("old ") + table}}});
        }
        writeFile(fixture.qtemp / "SOLUC.DBF", "Tempario's solution");
        std::filesystem::create_directories(seneca.parent_path());
        writeFile(seneca, miniatureSchool().xml());
    }
    app::Environment environment() const { return {fixture.qtemp.path(), fixture.program.path()}; }
    // The working tables and Tempario's files in the exchange directory: not the program's own
    // folder, nor the levels remembered after a finished export (written after the tables, and
    // only a convenience for the next export).
    Snapshot tables() const {
        Snapshot files = snapshotOf(fixture.qtemp.path());
        files.erase(exporting::kNivelesRecordados);
        return files;
    }

    app::RunOutcome exportSchool() {
        ScriptedSeam seam;
        seam.files = {seneca.string()};
        seam.courses.then([](const std::filesystem::path& directory) {
            access::Table cursos(directory, "CURSOST");
            cursos.open();
            for (cursos.first(); !cursos.eof(); cursos.next()) {
                cursos.edit();
                cursos.setText("NIVEL", "ESO");
                cursos.setText("CURSO", "1");
            }
            cursos.close();
            return exporting::CourseDialogResult{};
        });
        app::ProcessState state;
        return app::runExport(state, seam, environment());
    }
};

}  // namespace quimbo::test
