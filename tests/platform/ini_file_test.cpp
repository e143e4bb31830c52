#include "platform/ini_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "platform/paths.hpp"
#include "support/injected_fault.hpp"
#include "support/temp_dir.hpp"

namespace quimbo::platform {
namespace {

TEST(IniFile, ChangesOnlyTheOneKeyAndKeepsEveryOtherByte) {
    struct Case {
        const char* what;
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {"new file", "", "[Transformadores]\r\nTransformado=1\r\n"},
        {"key replaced in place",
         "; Tempario\r\n[General]\r\nRuta=C:\\TM15\r\n\r\n[Transformadores]\r\nOtro=x\r\n"
         "Transformado=0\r\nMas=y\r\n",
         "; Tempario\r\n[General]\r\nRuta=C:\\TM15\r\n\r\n[Transformadores]\r\nOtro=x\r\n"
         "Transformado=1\r\nMas=y\r\n"},
        {"names matched without case", "[transformadores]\r\n  TRANSFORMADO = -1\r\n",
         "[transformadores]\r\nTransformado=1\r\n"},
        {"key added after the section's last entry",
         "[Transformadores]\r\nOtro=x\r\n\r\n[Otra]\r\nk=v\r\n",
         "[Transformadores]\r\nOtro=x\r\nTransformado=1\r\n\r\n[Otra]\r\nk=v\r\n"},
        {"section appended, last line without ending", "[General]\nRuta=x",
         "[General]\nRuta=x\n[Transformadores]\nTransformado=1\n"},
        {"a last line ending in a lone carriage return is a section of its own",
         "[Transformadores]\r\nOtro=x\n[Otra]\r",
         "[Transformadores]\r\nOtro=x\nTransformado=1\r\n[Otra]\r"},
        {"stray carriage returns around a section name (found by fuzzing)",
         "; x\n[Transformadores]\r\r", "; x\n[Transformadores]\r\nTransformado=1\n"},
        {"same key in another section untouched", "[Otra]\r\nTransformado=9\r\n",
         "[Otra]\r\nTransformado=9\r\n[Transformadores]\r\nTransformado=1\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(withIniValue(c.before, "Transformadores", "Transformado", "1"), c.after)
            << c.what;
    }
}

// UTF-16LE as Windows writes it, after its byte-order mark.
std::string utf16le(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

TEST(IniFile, AUtf16FileStaysUtf16WithEveryOtherCharacterKept) {
    struct Case {
        const char* what;
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {"key replaced, accents and a character beyond the BMP kept",
         utf16le(u"[General]\r\nRuta=C:\\Tempário 😀\r\n[Transformadores]\r\nTransformado=0\r\n"),
         utf16le(u"[General]\r\nRuta=C:\\Tempário 😀\r\n[Transformadores]\r\nTransformado=1\r\n")},
        {"section added, a lone surrogate kept as it was",
         utf16le(u"[General]\r\nX=a\xD800"
                 u"b\r\n"),
         utf16le(u"[General]\r\nX=a\xD800"
                 u"b\r\n[Transformadores]\r\nTransformado=1\r\n")},
        {"only the mark", utf16le(u""), utf16le(u"[Transformadores]\r\nTransformado=1\r\n")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(withIniValueInFile(c.before, "Transformadores", "Transformado", "1"), c.after)
            << c.what;
    }
    // An ANSI file is edited byte for byte, whatever its code page.
    EXPECT_EQ(withIniValueInFile("[General]\r\nRuta=Tempario \xE1\r\n", "General", "K", "1"),
              "[General]\r\nRuta=Tempario \xE1\r\nK=1\r\n");
}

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
    try {
        writeIniValue(ini, "Transformadores", "Transformado", "1");
        FAIL() << "wrote into a missing folder";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + pathToUtf8(ini));
    }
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
        std::string error = "(no error)";
        {
            test::InjectedFault folderRefuses(
                [&](const std::filesystem::path& path, std::uint64_t) {
                    return path.filename() != "Tempario.ini" || !c.fileWritable;
                });
            try {
                writeIniValue(ini, "Transformadores", "Transformado", "1");
            } catch (const std::exception& e) {
                error = e.what();
            }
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
