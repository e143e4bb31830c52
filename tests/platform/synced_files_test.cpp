// Every file the program creates is synced to disk before anything moves it into place, an empty
// one as much as a full one: a sync that fails is a failed write, and says so.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "access/table.hpp"
#include "common/error.hpp"
#include "platform/atomic_file.hpp"
#include "platform/fault_hooks.hpp"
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
        {"a table built with no rows, then moved", "VACIA",
         [&](const fs::path& dir) {
             access::recreateTable(dir, "VACIA", fields);
             access::Table table(dir, "VACIA.DBF");
             table.open(access::OpenMode::Exclusive);
             table.close();
             if (!renameReplacing(dir / "VACIA.DBF", dir / "VACIA2.DBF")) {
                 throw Error("no se ha movido");
             }
         }},
        {"a table created and moved into place without ever being opened", "SOLA",
         [&](const fs::path& dir) {
             access::recreateTable(dir, "SOLA", fields);
             if (!renameReplacing(dir / "SOLA.DBF", dir / "MOVIDA.DBF")) {
                 throw Error("no se ha movido");
             }
         }},
        {"a table built with rows, synced with its set", "LLENA",
         [&](const fs::path& dir) {
             test::writeTable(dir, "LLENA", fields, {{{"NOMBRE", "x"}}});
             if (!payOwedSyncs({dir / "OTRA.DBF", dir / "LLENA.DBF"}).empty()) {
                 throw Error("no se ha guardado en el disco");
             }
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

// A new table is synced once, full, with its set or else when it is moved: not once empty and
// again full, not at each close. A table whose sync failed stays owed: its move syncs it again
// or fails.
TEST(SyncedFiles, ANewTableIsSyncedOnceFullBeforeItIsMoved) {
    const access::FieldDefinitions fields = {access::textField("NOMBRE", 8)};
    test::TempDir dir;
    test::RecordedDiskSteps steps;
    test::writeTable(dir.path(), "LLENA", fields, {{{"NOMBRE", "x"}}, {{"NOMBRE", "y"}}});
    test::writeTable(dir.path(), "OTRA", fields, {{{"NOMBRE", "z"}}});
    access::recreateTable(dir.path(), "SOLA", fields);
    {
        test::InjectedFlushFault fault(
            [](const fs::path& path) { return path.filename() == "OTRA.DBF"; });
        EXPECT_EQ(payOwedSyncs({dir / "LLENA.DBF", dir / "OTRA.DBF", dir / "NINGUNA.DBF"}),
                  std::vector<fs::path>{dir / "OTRA.DBF"});
    }
    ASSERT_TRUE(renameReplacing(dir / "LLENA.DBF", dir / "MOVIDA1.DBF"));
    ASSERT_TRUE(renameReplacing(dir / "OTRA.DBF", dir / "MOVIDA2.DBF"));
    ASSERT_TRUE(renameReplacing(dir / "SOLA.DBF", dir / "MOVIDA3.DBF"));
    ASSERT_TRUE(renameReplacing(dir / "MOVIDA3.DBF", dir / "MOVIDA4.DBF"));
    std::vector<std::string> order;
    for (const DiskEvent& event : steps.events()) {
        order.push_back((event.step == DiskStep::FileSynced ? "sync " : "move ") +
                        event.path.filename().string());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"sync LLENA.DBF", "sync OTRA.DBF", "move LLENA.DBF",
                                               "sync OTRA.DBF", "move OTRA.DBF", "sync SOLA.DBF",
                                               "move SOLA.DBF", "move MOVIDA3.DBF"}));
}

}  // namespace
}  // namespace quimbo::platform
