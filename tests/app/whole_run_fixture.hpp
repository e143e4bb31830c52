#pragma once

// A whole export run over working tables already in place, for the tests of what a run leaves.

#include <filesystem>
#include <string>

#include "app/export_run.hpp"
#include "export/export_fixture.hpp"
#include "support/directory_snapshot.hpp"
#include "support/scripted_seam.hpp"
#include "tempario/working_tables.hpp"

namespace quimbo::test {

// A whole export run of the miniature school over an exchange directory that already holds a
// set of working tables (and a file of Tempario's), with the course dialog answered.
struct WholeRunFixture {
    ExportFixture fixture;
    std::filesystem::path seneca = fixture.qtemp / "seneca" / "centro.xml";

    WholeRunFixture() {
        writeOldWorkingSet(fixture.qtemp.path());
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
        files.erase(tempario::kRememberedLevels);
        return files;
    }

    app::RunOutcome exportSchool() {
        ScriptedSeam seam;
        seam.files = {seneca.string()};
        seam.courses.then(everyCourseAs("ESO", "1"));
        app::ProcessState state;
        return app::runExport(state, seam, environment());
    }
};

}  // namespace quimbo::test
