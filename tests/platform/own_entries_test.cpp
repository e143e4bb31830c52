// Removing several of our own trees at once: all go, and one that refuses deletion is told and
// stays alone.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/own_entries.hpp"
#include "support/injected_fault.hpp"
#include "support/temp_dir.hpp"

namespace quimbo::platform {
namespace {

namespace fs = std::filesystem;

TEST(OwnEntries, TreesRemovedSideBySideAllGoButOneThatRefuses) {
    for (const std::optional<std::string>& refusing :
         {std::optional<std::string>(), std::optional<std::string>("ASIGT.DBF"),
          std::optional<std::string>("dentro")}) {
        SCOPED_TRACE(refusing.value_or("none refuses"));
        test::TempDir work;
        std::vector<fs::path> paths;
        for (const char* table :
             {"PERIODOS.DBF", "CURSOST.DBF", "PROFT.DBF", "ASIGT.DBF", "AULAT.DBF"}) {
            test::writeFile(work / table, table);
            paths.push_back(work / table);
        }
        fs::create_directory(work / "dentro");
        test::writeFile(work / "dentro" / "LEAME.txt", "nota");
        paths.push_back(work / "dentro");
        bool removed = false;
        {
            test::InjectedRemovalFault stubborn(
                [&](const fs::path& path) { return refusing && path.filename() == *refusing; });
            removed = removeOwnTreesSideBySide(paths);
        }
        EXPECT_EQ(removed, !refusing);
        for (const fs::path& path : paths) {
            const bool stays = refusing && path.filename() == *refusing;
            EXPECT_EQ(entryKind(path) != EntryKind::Missing, stays) << path;
        }
    }
}

}  // namespace
}  // namespace quimbo::platform
