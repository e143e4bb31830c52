#include "platform/atomic_file.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include "common/error.hpp"
#include "platform/paths.hpp"
#include "platform/temporary_files.hpp"
#include "support/error_of.hpp"
#include "support/injected_fault.hpp"
#include "support/temp_dir.hpp"

namespace quimbo::platform {
namespace {

TEST(ReadWholeFile, AnythingThatCannotBeReadIsAnErrorNamingIt) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "carpeta.csv");
    for (const auto& path : {dir / "carpeta.csv", dir / "no-existe.csv"}) {
        EXPECT_EQ(test::errorOf([&] { readWholeFile(path); }),
                  "No se puede leer el archivo " + path.string() + ".");
    }
    test::writeFile(dir / "bytes.csv", std::string("a\0b\r\n", 5));
    EXPECT_EQ(readWholeFile(dir / "bytes.csv"), std::string("a\0b\r\n", 5));
}

// A write killed half-way leaves its hidden temporary file beside the target; the next write of
// that target removes it, and nothing else.
TEST(AtomicFile, TheNextWriteRemovesWhatAKilledWriteLeft) {
    test::TempDir dir;
    const auto target = dir / "ResultadoQuimbocentro.xml";
    const std::vector<std::string> leftovers = {".ResultadoQuimbocentro.xml.123.tmp",
                                                ".ResultadoQuimbocentro.xml.4294967295.tmp"};
    const std::vector<std::string> others = {
        ".ResultadoQuimbocentro.xml.abc.tmp", ".ResultadoQuimbocentro.xml..tmp",
        ".otro.xml.123.tmp", "ResultadoQuimbocentro.xml.123.tmp", ".ResultadoQuimbocentro.xml"};
    for (const auto& name : leftovers) {
        test::writeFile(dir / name, "a medias");
    }
    for (const auto& name : others) {
        test::writeFile(dir / name, "de otro");
    }
    writeFileAtomically(target, "nuevo");
    EXPECT_EQ(test::readFile(target), "nuevo");
    for (const auto& name : leftovers) {
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    }
    for (const auto& name : others) {
        EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    }
}

// Written whole beside its place and synced, a file takes that place only when asked: until then
// the earlier file stays as it was, and one dropped without its move leaves nothing behind.
TEST(AtomicFile, AFileWrittenBesideItsPlaceTakesItOnlyWhenAsked) {
    for (const bool placed : {true, false}) {
        SCOPED_TRACE(placed ? "put in place" : "dropped");
        test::TempDir dir;
        const auto target = dir / "centro.xml.revision-exportacion.html";
        test::writeFile(target, "anterior");
        {
            std::vector<DiskEvent> beforeItsMove;
            std::optional<FileBesideItsPlace> beside;
            {
                const test::RecordedDiskSteps steps;
                beside.emplace(target, "nueva");
                beforeItsMove = steps.events();
            }
            ASSERT_EQ(beforeItsMove.size(), 1U);
            EXPECT_EQ(beforeItsMove[0].step, DiskStep::FileSynced);
            EXPECT_EQ(test::readFile(target), "anterior");
            if (placed) {
                beside->putInPlace();
            }
        }
        EXPECT_EQ(test::readFile(target), placed ? "nueva" : "anterior");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
}

// Each refusal says what it is; the earlier file stays whole and no temporary is left beside it.
TEST(AtomicFile, ARefusedWriteSaysWhatHappened) {
    struct Case {
        const char* what;
        std::error_code creating;  // the system's answer to creating the temporary
        bool diskFullOnWrite;
        std::string said;
    };
    const auto errnoCode = [](int code) { return std::error_code(code, std::generic_category()); };
    const std::string nameOf = "No se puede escribir el archivo ";
    std::vector<Case> cases = {
        {"read-only volume", errnoCode(EROFS), false, ": el disco es de solo lectura."},
        {"no room for one more file", errnoCode(ENOSPC), false,
         ": el disco no admite más archivos (está lleno o ha llegado al número máximo de "
         "archivos)."},
        {"full disk while writing", {}, true, ": el disco está lleno."},
        {"no permission", errnoCode(EACCES), false,
         ". Compruebe que la carpeta existe y que tiene permiso de escritura."},
    };
#ifdef EDQUOT
    cases.push_back({"quota of files", errnoCode(EDQUOT), false, ": el disco no admite más"});
#endif
    for (const Case& c : cases) {
        test::TempDir dir;
        const auto target = dir / "ResultadoQuimbocentro.xml";
        test::writeFile(target, "anterior");
        std::string said;
        {
            test::InjectedCreateFault refused(
                [&c](const std::filesystem::path&) { return c.creating; });
            test::InjectedWriteFault full(
                [&c](const std::filesystem::path&, std::uint64_t) { return c.diskFullOnWrite; });
            said = test::errorOf([&] { writeFileAtomically(target, "nuevo"); });
        }
        EXPECT_EQ(said.rfind(nameOf + target.string() + c.said, 0), 0U) << c.what << ": " << said;
        EXPECT_EQ(test::readFile(target), "anterior") << c.what;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << c.what;
    }
}

// Names up to the system's limit are written, although ".<name>.<number>.tmp" beside them would
// pass it; one past the limit is refused before anything is touched, with its length.
TEST(AtomicFile, EveryNameTheSystemTakesIsWrittenAndNoOther) {
    test::TempDir dir;
    for (const std::size_t length : {225U, 240U, 254U, 255U}) {
        const auto target = dir / std::string(length, 'h');
        writeFileAtomically(target, "nuevo");
        EXPECT_EQ(test::readFile(target), "nuevo") << length;
        EXPECT_LE(temporaryBeside(target).filename().native().size(), 255U) << length;
    }
    const auto tooLong = dir / std::string(256, 'h');
    EXPECT_EQ(test::errorOf([&] { writeFileAtomically(tooLong, "nuevo"); }),
              "No se puede escribir el archivo " + tooLong.string() +
                  ": su nombre tiene 256 caracteres y el sistema admite como mucho 255. Acorte "
                  "el nombre.");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 4);
}

// The system's own refusal of a name too long, met when the file is created, says the same.
TEST(AtomicFile, TheSystemsRefusalOfALongNameGivesItsLength) {
    struct Case {
        std::string name;
        std::string said;
    };
    std::vector<Case> cases = {{std::string(300, 'h'), "tiene 300 caracteres"}};
#ifndef _WIN32
    // On Linux the limit is in bytes, and a name of 150 letters "ñ" has 300 of them.
    std::string accented;
    for (int i = 0; i < 150; ++i) {
        accented += "ñ";
    }
    cases.push_back({accented, "ocupa 300 bytes (una letra con tilde o una ñ ocupa dos)"});
#endif
    test::TempDir dir;
    for (const Case& c : cases) {
        const auto target = dir.path() / pathFromUtf8(c.name);
        EXPECT_EQ(test::errorOf(
                      [&] { writeThroughDescriptor(target, target, [](int) { return true; }); }),
                  "No se puede escribir el archivo " + pathToUtf8(target) + ": su nombre " +
                      c.said + " y el sistema admite como mucho 255. Acorte el nombre.");
    }
}

// Long names that begin alike keep temporaries of their own: a killed write of one is cleared by
// the next write of that one, never by a write of the other; a name is never cut inside a letter.
TEST(AtomicFile, LongNamesKeepLeftoversOfTheirOwn) {
    test::TempDir dir;
    const std::string start(200, 'h');
    const auto one = dir / (start + std::string(40, 'a') + ".xml");
    const auto other = dir / (start + std::string(40, 'b') + ".xml");
    const auto leftoverOfOne = temporaryBeside(one);
    const auto leftoverOfOther = temporaryBeside(other);
    test::writeFile(leftoverOfOne, "a medias");
    test::writeFile(leftoverOfOther, "a medias");
    writeFileAtomically(one, "nuevo");
    EXPECT_FALSE(std::filesystem::exists(leftoverOfOne));
    EXPECT_TRUE(std::filesystem::exists(leftoverOfOther));

    // "ñ" is two bytes in a name on Linux: the cut falls between letters, not inside one (on
    // Windows, where it is one unit, this name is short enough to stay whole).
#ifdef _WIN32
    // Wine keeps names in the host's UTF-8 bytes, where the temporary of a longer one would not
    // fit; Windows itself never cuts this name (its units are letters).
    constexpr int kLetters = 100;
#else
    constexpr int kLetters = 127;
#endif
    std::string name = "h";
    for (int i = 0; i < kLetters; ++i) {
        name += "ñ";
    }
    const auto accented = dir.path() / pathFromUtf8(name);
    const std::string temporary = pathToUtf8(temporaryBeside(accented).filename());
    if (accented.filename().native().size() > 239) {
        const std::string kept = temporary.substr(1, temporary.find('~') - 1);
        EXPECT_EQ(name.rfind(kept, 0), 0U) << temporary;
        EXPECT_TRUE(kept.ends_with("ñ")) << temporary;
    }
    writeFileAtomically(accented, "nuevo");
    EXPECT_EQ(test::readFile(accented), "nuevo");
}

}  // namespace
}  // namespace quimbo::platform
