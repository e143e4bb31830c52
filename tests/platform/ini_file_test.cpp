#include "platform/ini_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/paths.hpp"
#include "support/error_of.hpp"
#include "support/injected_fault.hpp"
#include "support/temp_dir.hpp"

namespace quimbo::platform {
namespace {

TEST(IniFile, WritesThroughTheFile) {
    test::TempDir dir;
    const auto ini = dir / "Tempario.ini";
    test::writeFile(ini, "[A]\r\nb=c\r\n");
    writeIniValue(ini, "Transformadores", "Transformado", "-1");
    EXPECT_EQ(test::readFile(ini), "[A]\r\nb=c\r\n[Transformadores]\r\nTransformado=-1\r\n");
}

TEST(IniFile, AFolderThatDoesNotExistGivesThePlatformMessage) {
    test::TempDir dir;
    const auto ini = dir / "falta" / "Tempario.ini";
    EXPECT_EQ(test::errorOf([&] { writeIniValue(ini, "Transformadores", "Transformado", "1"); }),
              "Unable to write to " + pathToUtf8(ini));
}

// Schools often let users write Tempario.ini but not create a file beside it: the file is then
// rewritten where it stands, in its own encoding; a file that cannot be written either way is
// the platform's message.
TEST(IniFile, AFolderThatRefusesANewFileGetsTheFileRewrittenInPlace) {
    const std::string utf16 = std::string("\xFF\xFE[\0A\0]\0\r\0\n\0", 12);
    const struct {
        const char* what;
        std::string before;
        bool fileWritable;
        std::string after;  // empty: refused, and the file stays as it was
    } cases[] = {
        {"ANSI", "[A]\r\nb=c\r\n[Transformadores]\r\nTransformado=0\r\nz=1\r\n", true,
         "[A]\r\nb=c\r\n[Transformadores]\r\nTransformado=1\r\nz=1\r\n"},
        {"UTF-16", utf16, true,
         utf16 + std::string("[\0T\0r\0a\0n\0s\0f\0o\0r\0m\0a\0d\0o\0r\0e\0s\0]\0\r\0\n\0"
                             "T\0r\0a\0n\0s\0f\0o\0r\0m\0a\0d\0o\0=\0001\0\r\0\n\0",
                             70)},
        {"the file refused too", "[A]\r\nb=c\r\n", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const auto ini = dir / "Tempario.ini";
        test::writeFile(ini, c.before);
        std::string error;
        {
            test::InjectedWriteFault folderRefuses(
                [&](const std::filesystem::path& path, std::uint64_t) {
                    return path.filename() != "Tempario.ini" || !c.fileWritable;
                });
            error =
                test::errorOf([&] { writeIniValue(ini, "Transformadores", "Transformado", "1"); });
        }
        if (c.after.empty()) {
            EXPECT_EQ(error, "Unable to write to " + pathToUtf8(ini));
            EXPECT_EQ(test::readFile(ini), c.before);
        } else {
            EXPECT_EQ(error, "(no error)");
            EXPECT_EQ(test::readFile(ini), c.after);
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                std::filesystem::directory_iterator()),
                  1);  // no temporary left beside it
    }
}

// A file the user marked read-only is refused, even to an administrator, and stays as it was.
TEST(IniFile, AReadOnlyFileIsNeverReplaced) {
    test::TempDir dir;
    const auto ini = dir / "Tempario.ini";
    test::writeFile(ini, "[A]\r\nb=c\r\n");
    namespace fs = std::filesystem;
    fs::permissions(ini, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_THROW(writeIniValue(ini, "Transformadores", "Transformado", "1"), std::exception);
    fs::permissions(ini, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(test::readFile(ini), "[A]\r\nb=c\r\n");
}

}  // namespace
}  // namespace quimbo::platform
