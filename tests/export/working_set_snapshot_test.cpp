// What the export's review reads of a set of tables: read from the images the export keeps, a
// table whose bytes are those of the set it is compared with is taken from that set, not decoded
// again, and reads exactly as if it were; the folder read again reads as its images did.
#include "export/working_set_snapshot.hpp"

#include <gtest/gtest.h>

#include "support/placed_set_check.hpp"
#include "support/table_rows.hpp"
#include "support/temp_dir.hpp"
#include "tempario/working_tables.hpp"

namespace quimbo::exporting {
namespace {

using test::Row;

void writeCourses(const std::filesystem::path& folder, const std::string& level) {
    test::writeTable(folder, tempario::kCursost, tempario::cursostFields(),
                     {{{"CLAVE", "6001"}, {"ESTUD", "1º ESO"}, {"NIVEL", level}, {"CURSO", "1"}},
                      {{"CLAVE", "6002"}, {"ESTUD", "2º ESO"}, {"NIVEL", "ESO"}, {"CURSO", "2"}}});
}

void writeLessons(const std::filesystem::path& folder, const std::string& teacher) {
    test::writeTable(folder, tempario::kAsigt, tempario::asigtFields(),
                     {{{"CGRUP", "ESO1A"},
                       {"CLAVE", "400000"},
                       {"CASIG", "LCL"},
                       {"CPROF", teacher},
                       {"HORAS", "4"}}});
}

void writeRooms(const std::filesystem::path& folder) {
    test::writeTable(folder, tempario::kAulat, tempario::aulatFields(),
                     {{{"DEPCENTRO", "A01"}, {"NOMBRE", "Aula 1"}, {"ABREV", "A1"}}});
}

// The tables an export wrote, read from their images, as the review knows them.
struct WrittenSet : ::testing::Test {
    test::TempDir written;
    test::TempDir replaced;
    tempario::WorkingSetImages writtenImages;
    WorkingSetSnapshot writtenSet;

    void SetUp() override {
        writeCourses(written.path(), "ESO");
        writeLessons(written.path(), "");
        writeRooms(written.path());
        writtenImages = tempario::readWorkingSetImages(written.path());
        writtenSet = *readWorkingSet(writtenImages);
    }
};

TEST_F(WrittenSet, ATableOfTheSameBytesIsTakenAndAnyOtherIsDecodedAsItReads) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> replacedTables;
        std::vector<std::string> taken;    // shared with the written set, never decoded
        std::vector<std::string> decoded;  // read from their own bytes
    };
    const std::vector<Case> cases = {
        {"the very same tables",
         [](const auto& folder) {
             writeCourses(folder, "ESO");
             writeLessons(folder, "");
             writeRooms(folder);
         },
         {tempario::kCursost, tempario::kAsigt, tempario::kAulat},
         {}},
        {"a teacher assigned in Tempario",
         [](const auto& folder) {
             writeCourses(folder, "ESO");
             writeLessons(folder, "JGP");
             writeRooms(folder);
         },
         {tempario::kCursost, tempario::kAulat},
         {tempario::kAsigt}},
        {"another level, and no rooms",
         [](const auto& folder) {
             writeCourses(folder, "BACH");
             writeLessons(folder, "");
         },
         {tempario::kAsigt},
         {tempario::kCursost}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir folder;
        c.replacedTables(folder.path());
        const auto images = tempario::readWorkingSetImages(folder.path());
        const auto beside = readWorkingSetBeside(images, writtenImages, writtenSet);
        ASSERT_TRUE(beside.has_value());
        EXPECT_TRUE(*beside == *readWorkingSet(images));
        for (const std::string& table : c.taken) {
            EXPECT_EQ(beside->tables.at(table), writtenSet.tables.at(table)) << table;
        }
        for (const std::string& table : c.decoded) {
            EXPECT_NE(beside->tables.at(table), writtenSet.tables.at(table)) << table;
        }
        EXPECT_EQ(beside->tables.contains(tempario::kAulat),
                  images.find(tempario::kAulat) != nullptr);
    }
}

TEST_F(WrittenSet, TheFolderReadAgainIsComparedWithWhatTheImagesRead) {
    EXPECT_EQ(test::differenceFromFolder(written.path(), writtenSet), "");
    writeLessons(written.path(), "JGP");  // another program changed it since
    EXPECT_NE(test::differenceFromFolder(written.path(), writtenSet).find("ASIGT"),
              std::string::npos);
}

}  // namespace
}  // namespace quimbo::exporting
