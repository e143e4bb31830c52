// Every file the program creates is synced to disk before anything moves it into place, an empty
// one as much as a full one: a sync that fails is a failed write, and says so.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "access/table.hpp"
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

}  // namespace
}  // namespace quimbo::platform
