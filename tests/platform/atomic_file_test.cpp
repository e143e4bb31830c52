#include "platform/atomic_file.hpp"

#include <gtest/gtest.h>

#include "common/error.hpp"
#include "support/error_of.hpp"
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

}  // namespace
}  // namespace quimbo::platform
