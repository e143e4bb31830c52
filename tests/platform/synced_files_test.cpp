// Every file the program creates is synced to disk before anything moves it into place, an empty
// one as much as a full one: a sync that fails is a failed write, and says so.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "access/table.hpp"
#include "common/error.hpp"
#include "platform/atomic_file.hpp"
#include "platform/file_moves.hpp"
#include "support/error_of.hpp"
#include "support/injected_fault.hpp"
#include "support/table_rows.hpp"
#include "support/temp_dir.hpp"

namespace quimbo::platform {
namespace {

namespace fs = std::filesystem;

TEST(SyncedFiles, EveryFileCreatedIsSyncedEvenAnEmptyOne) {
    struct Case {
        const char* what;
        const char* name;  // the syncs of files whose path holds it fail
        std::function<void(const fs::path&)> create;
    };
    const access::FieldDefinitions fields = {access::textField("NOMBRE", 8)};
    const Case cases[] = {
        {"a table built with no rows", "VACIA",
         [&](const fs::path& dir) {
             access::recreateTable(dir, "VACIA", fields);
             access::Table table(dir, "VACIA.DBF");
             table.open(access::OpenMode::Exclusive);
             table.close();
         }},
        {"a table created and moved into place without ever being opened", "SOLA",
         [&](const fs::path& dir) {
             access::recreateTable(dir, "SOLA", fields);
             if (!renameReplacing(dir / "SOLA.DBF", dir / "MOVIDA.DBF")) {
                 throw Error("no se ha movido");
             }
         }},
        {"a table built with rows", "LLENA",
         [&](const fs::path& dir) {
             test::writeTable(dir, "LLENA", fields, {{{"NOMBRE", "x"}}});
         }},
        {"an empty file replaced whole", "vacio.txt",
         [](const fs::path& dir) { writeFileAtomically(dir / "vacio.txt", ""); }},
        {"a copy of a table", "COPIA",
         [](const fs::path& dir) {
             test::writeFile(dir / "ORIGEN.DBF", "bytes");
             copyFileDurably(dir / "ORIGEN.DBF", dir / "COPIA.DBF");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        c.create(dir.path());  // without a fault, nothing to report
        std::string error;
        {
            test::InjectedFlushFault fault([&](const fs::path& path) {
                return path.filename().string().find(c.name) != std::string::npos;
            });
            error = test::errorOf([&] { c.create(dir.path()); });
        }
        EXPECT_NE(error, "(no error)");
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            EXPECT_FALSE(entry.path().extension() == ".tmp") << entry.path();  // none outlives it
        }
    }
}

// A new table is synced once, when it is closed full (or, never opened, when it is moved): not
// once empty and again full.
TEST(SyncedFiles, ANewTableIsSyncedOnceWhenItIsClosedFull) {
    const access::FieldDefinitions fields = {access::textField("NOMBRE", 8)};
    test::TempDir dir;
    test::RecordedDiskSteps steps;
    test::writeTable(dir.path(), "LLENA", fields, {{{"NOMBRE", "x"}}, {{"NOMBRE", "y"}}});
    access::recreateTable(dir.path(), "SOLA", fields);
    ASSERT_TRUE(renameReplacing(dir.path() / "SOLA.DBF", dir.path() / "MOVIDA.DBF"));
    ASSERT_TRUE(renameReplacing(dir.path() / "MOVIDA.DBF", dir.path() / "OTRA.DBF"));
    std::vector<std::string> synced;
    for (const DiskEvent& event : steps.events()) {
        if (event.step == DiskStep::FileSynced) {
            synced.push_back(event.path.filename().string());
        }
    }
    EXPECT_EQ(synced, (std::vector<std::string>{"LLENA.DBF", "SOLA.DBF"}));
}

}  // namespace
}  // namespace quimbo::platform
