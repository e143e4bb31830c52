/*
 * Tests that Table::open rejects damaged dBase files with an error naming both the file and a
 * readable cause, leaving the table closed. It also checks that odd but readable files open and
 * read as their bytes say. Each case copies a table written by test::writeTable and alters it at
 * fixed dBase header offsets: the row count at 4, the header length at 8, the record length at 10,
 * and the 32-byte field descriptors from 32, with the width at descriptor offset 16 and the
 * terminator at 96. It then writes the bytes back and opens the table.
 */
#include <gtest/gtest.h>

#include <functional>

#include "access/dbf_layout.hpp"
#include "access/table.hpp"
#include "common/error.hpp"
#include "support/error_of.hpp"
#include "support/table_rows.hpp"
#include "support/temp_dir.hpp"

namespace quimbo::access {
namespace {

// A sound two-field, two-row table to break: header 32 + 2×32 + 1 = 97 bytes, records of 9.
std::string soundTable(const test::TempDir& dir) {
    test::writeTable(dir.path(), "BUENA", {textField("A", 5), integerField("N")},
                     {{{"A", "uno"}, {"N", "1"}}, {{"A", "dos"}, {"N", "2"}}});
    return test::readFile(dir / "BUENA.DBF");
}

// Writes a 16-bit little-endian value, the byte order of dBase header counts; for example, 60000
// (0xEA60) becomes 0x60 then 0xEA.
void setLe16(std::string& bytes, std::size_t at, unsigned value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

// Writes the 32-bit row count, least significant byte first.
void setLe32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

struct BrokenCase {
    const char* what;
    std::function<void(std::string&)> breakIt;
    const char* message;  // a part of the error the user reads
};

TEST(BrokenTables, EachGivesAClearErrorNamingTheTable) {
    const BrokenCase cases[] = {
        {"zero bytes", [](std::string& b) { b.clear(); }, "demasiado corto"},
        {"cut inside the header", [](std::string& b) { b.resize(20); }, "demasiado corto"},
        {"cut inside the field list", [](std::string& b) { b.resize(60); },
         "cabecera es más larga que el archivo"},
        {"cut in the middle of a record", [](std::string& b) { b.resize(97 + 9 + 4); },
         "incompleto"},
        {"more rows announced than stored", [](std::string& b) { setLe32(b, 4, 3); }, "incompleto"},
        {"absurd row count", [](std::string& b) { setLe32(b, 4, 0xFFFFFFFF); }, "incompleto"},
        {"header length beyond the file", [](std::string& b) { setLe16(b, 8, 60000); },
         "cabecera es más larga"},
        {"header length too small", [](std::string& b) { setLe16(b, 8, 10); },
         "longitud de la cabecera"},
        {"record length disagrees with the fields", [](std::string& b) { setLe16(b, 10, 12); },
         "longitud de registro"},
        {"field of width 0", [](std::string& b) { b[32 + 16] = 0; }, "anchura 0"},
        {"field without a name", [](std::string& b) { b[32] = 0; }, "no tiene nombre"},
        {"missing terminator", [](std::string& b) { b[96] = 'X'; }, "final de la lista"},
        {"record length 0", [](std::string& b) { setLe16(b, 10, 0); }, "longitud de registro"},
        {"second field of width 0", [](std::string& b) { b[64 + 16] = 0; }, "anchura 0"},
        {"header length short of the terminator", [](std::string& b) { setLe16(b, 8, 64); },
         "final de la lista"},
        {"header length inside a descriptor", [](std::string& b) { setLe16(b, 8, 80); },
         "final de la lista"},
        {"rows announced past 32 GiB of records", [](std::string& b) { setLe32(b, 4, 0x7FFFFFFF); },
         "incompleto"},
        {"a version no program of ours has met", [](std::string& b) { b[0] = '\x7F'; },
         "formato que este programa no conoce (versión 0x7F de dBase)"},
        {"no field at all",
         [](std::string& b) {
             // A terminator straight after the 32-byte header, with header length 33, leaves a
             // consistent header that declares no field.
             b[32] = 0x0D;
             setLe16(b, 8, 33);
         },
         "ningún campo"},
    };
    test::TempDir dir;
    const std::string sound = soundTable(dir);
    for (const BrokenCase& c : cases) {
        // Each case starts from a fresh copy of the sound bytes and overwrites the same file, so
        // no damage carries over between cases.
        std::string bytes = sound;
        c.breakIt(bytes);
        test::writeFile(dir / "ROTA.DBF", bytes);
        Table table(dir.path(), "ROTA");
        // The message must name the file as well as the cause, and a failed open must not leave
        // the table open.
        const std::string error = test::errorOf([&] { table.open(); });
        EXPECT_TRUE(test::mentions(error, c.message)) << c.what;
        EXPECT_TRUE(test::mentions(error, "ROTA.DBF")) << c.what;
        EXPECT_FALSE(table.isOpen()) << c.what;
    }
}

TEST(OddTables, ReadAsTheyStand) {
    struct OddCase {
        const char* what;
        std::function<void(std::string&)> change;
        std::function<void(Table&)> check;
    };
    // These are damages the reader tolerates. A missing end marker, trailing bytes or an unusual
    // deletion flag still give two rows. A row flagged with * is skipped, so the first row read is
    // the second.
    const OddCase cases[] = {
        {"no end-of-file marker", [](std::string& b) { b.pop_back(); },
         [](Table& t) { EXPECT_EQ(t.recordCount(), 2); }},
        {"bytes after the last row", [](std::string& b) { b += "basura"; },
         [](Table& t) { EXPECT_EQ(t.recordCount(), 2); }},
        {"a deletion flag that is neither blank nor *", [](std::string& b) { b[97] = 'x'; },
         [](Table& t) { EXPECT_EQ(t.recordCount(), 2); }},
        {"a deleted row", [](std::string& b) { b[97] = '*'; },
         [](Table& t) { EXPECT_EQ(t.asText("A"), "dos"); }},
        {"a field name filling its 11 bytes",
         [](std::string& b) { b.replace(32, 11, "NOMBRELARGO"); },
         [](Table& t) { EXPECT_EQ(t.fields().front().name, "NOMBRELARGO"); }},
    };
    test::TempDir dir;
    const std::string sound = soundTable(dir);
    for (const OddCase& c : cases) {
        std::string bytes = sound;
        c.change(bytes);
        test::writeFile(dir / "RARA.DBF", bytes);
        Table table(dir.path(), "RARA");
        // ASSERT ends the test at the first case that fails to open, since check would otherwise
        // read a closed table.
        ASSERT_NO_THROW(table.open()) << c.what;
        c.check(table);
    }
}

TEST(OddTables, WideTextAndOddLogicalsReadSafely) {
    test::TempDir dir;
    test::writeTable(dir.path(), "ANCHA", {textField("T", 254), logicalField("L")},
                     {{{"T", std::string(254, 'a')}, {"L", "T"}}});
    std::string bytes = test::readFile(dir / "ANCHA.DBF");
    // This is the width byte of the first descriptor, at 32 + 16.
    bytes[32 + 16] = '\xFF';  // width 255, one more than dBase allows
    // The record length 1 + 255 + 1 = 257 (flag, text, logical) is 0x0101, written as low byte 1
    // and high byte 1.
    bytes[10] = static_cast<char>(1 + 255 + 1);
    bytes[11] = 1;  // record length 257
    // The inserted blank lands before the logical's byte and becomes the text field's 255th
    // character; the logical then sits second from the end, before the end marker, and is set to
    // ?.
    bytes.insert(bytes.size() - 2, " ");
    bytes[bytes.size() - 2] = '?';  // a logical holding "?"
    test::writeFile(dir / "ANCHA.DBF", bytes);
    Table table(dir.path(), "ANCHA");
    table.open();
    // The 254 letters come back; the extra trailing blank is not part of the text.
    EXPECT_EQ(table.asText("T").size(), 254U);
    EXPECT_EQ(table.asText("L"), "");
    EXPECT_FALSE(table.asBoolean("L"));
}

TEST(BrokenTables, ValuesThatDoNotFitTheirTypeReadSafely) {
    test::TempDir dir;
    std::string bytes = soundTable(dir);
    // Overwrites row 1 from just past its deletion flag and the 5-byte field A, putting blanks
    // then letters where N is stored.
    bytes.replace(97 + 1 + 5, 11, "        abc");  // letters in the numeric field of row 1
    test::writeFile(dir / "ROTA.DBF", bytes);
    Table table(dir.path(), "ROTA");
    table.open();
    EXPECT_EQ(table.asText("N"), "abc");
    EXPECT_THROW(table.asInteger("N"), Error);
    // A failed conversion leaves the cursor usable: the next row converts normally.
    table.next();
    EXPECT_EQ(table.asInteger("N"), 2);
}

TEST(BrokenTables, ADirectoryWhereTheTableShouldBeIsAClearError) {
    test::TempDir dir;
    // A folder bearing the table's file name must fail at open with its own message.
    std::filesystem::create_directory(dir / "CARPETA.DBF");
    Table table(dir.path(), "CARPETA");
    EXPECT_TRUE(test::mentions(test::errorOf([&] { table.open(); }), "es una carpeta"));
}

}  // namespace
}  // namespace quimbo::access
