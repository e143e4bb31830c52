// The work folder's entries on Linux: a symbolic link is a link whatever it points to, and
// removing our own tree removes a link inside it, never what it points to.
#include <gtest/gtest.h>

#include "platform/own_entries.hpp"
#include "support/error_of.hpp"
#include "support/temp_dir.hpp"

namespace quimbo::platform {
namespace {

namespace fs = std::filesystem;

TEST(OwnEntries, KindsAreTakenFromTheEntryItselfAndRemovalNeverFollowsALink) {
    test::TempDir work;
    test::TempDir elsewhere;
    test::writeFile(elsewhere / "privado.txt", "private");
    const fs::path tree = work / "nuevas";
    fs::create_directories(tree / "sub");
    test::writeFile(tree / "sub" / "T.DBF", "ours");
    fs::create_directory_symlink(elsewhere.path(), tree / "a-folder");
    fs::create_symlink(elsewhere / "privado.txt", tree / "a-file");
    fs::create_symlink(work / "nothing-here", tree / "dangling");
    EXPECT_EQ(entryKind(tree), EntryKind::Folder);
    EXPECT_EQ(entryKind(tree / "sub" / "T.DBF"), EntryKind::File);
    for (const char* link : {"a-folder", "a-file", "dangling"}) {
        EXPECT_EQ(entryKind(tree / link), EntryKind::Link) << link;
    }
    EXPECT_EQ(entryKind(tree / "missing"), EntryKind::Missing);

    EXPECT_TRUE(removeOwnTree(tree));
    EXPECT_EQ(entryKind(tree), EntryKind::Missing);
    EXPECT_EQ(test::readFile(elsewhere / "privado.txt"), "private");
}

TEST(OwnEntries, AFolderThatCannotBeListedIsNamed) {
    test::TempDir work;
    test::writeFile(work / "a-file", "x");
    EXPECT_EQ(test::errorOf([&] { listFolder(work / "a-file"); }),
              "No se puede leer la carpeta " + (work / "a-file").string() +
                  ". Compruebe que existe y que tiene permiso para leerla.");
}

}  // namespace
}  // namespace quimbo::platform
