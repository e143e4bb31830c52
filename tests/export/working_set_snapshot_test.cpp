// What the export's review reads of a set of tables: read from the images the export keeps, a
// table whose bytes are those of the set it is compared with is taken from that set, not decoded
// again, and reads exactly as if it were; the folder read again reads as its images did.
#include "export/working_set_snapshot.hpp"

#include <gtest/gtest.h>

#include "export/export_review.hpp"
#include "export/export_review_page.hpp"
#include "export/export_review_words.hpp"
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
        // Read without its offers (the copy as exported), a set reads as it does whole but for
        // them: its rows still counted, its tables still read.
        WorkingSetSnapshot withoutOffers = *readWorkingSet(images);
        withoutOffers.offers.clear();
        EXPECT_TRUE(*readWorkingSetBeside(images, writtenImages, writtenSet, Offers::NotKept) ==
                    withoutOffers);
        // Images of the same bytes are held once.
        tempario::WorkingSetImages shared = tempario::readWorkingSetImages(folder.path());
        EXPECT_EQ(shared.shareSameBytes(writtenImages),
                  c.decoded.empty() && images.all().size() == writtenImages.all().size());
        for (const std::string& table : c.taken) {
            EXPECT_EQ(shared.find(table), writtenImages.find(table)) << table;
        }
        for (const std::string& table : c.decoded) {
            EXPECT_NE(shared.find(table), writtenImages.find(table)) << table;
            EXPECT_EQ(shared.find(table)->bytes(), images.find(table)->bytes()) << table;
        }
    }
}

void writeUnits(const std::filesystem::path& folder, const std::string& first,
                const std::string& second) {
    test::writeTable(folder, tempario::kGrupost, tempario::grupostFields(),
                     {{{"CLAVE", first}, {"ABREV", "ESO1A"}, {"CLAVECURSO", "6001"}},
                      {{"CLAVE", second}, {"ABREV", "ESO1B"}, {"CLAVECURSO", "6001"}}});
}

void writeTwoLessons(const std::filesystem::path& folder, const std::string& hours) {
    test::writeTable(
        folder, tempario::kAsigt, tempario::asigtFields(),
        {{{"CGRUP", "ESO1A"}, {"CLAVE", "400000"}, {"CASIG", "LCL"}, {"HORAS", "4"}},
         {{"CGRUP", "ESO1B"}, {"CLAVE", "400000"}, {"CASIG", "LCL"}, {"HORAS", hours}}});
}

// The review of the tables replaced, taken from the written set where their bytes are the same,
// says word for word what it says of both sets decoded whole: above all where a table of the same
// bytes holds rows whose identity comes from a table that changed.
TEST(ReviewBesideTheWrittenSet, SaysWhatTheReviewOfBothSetsDecodedWholeSays) {
    struct Case {
        const char* what;
        std::string firstUnit, secondUnit, hours;
    };
    const std::vector<Case> cases = {
        {"nothing changed", "700000", "700001", "3"},
        {"the hours of a lesson", "700000", "700001", "2"},
        {"two units that swapped their keys, their lessons the same bytes", "700001", "700000",
         "3"},
    };
    test::TempDir written;
    writeCourses(written.path(), "ESO");
    writeUnits(written.path(), "700000", "700001");
    writeTwoLessons(written.path(), "3");
    const auto writtenImages = tempario::readWorkingSetImages(written.path());
    const WorkingSetSnapshot writtenSet = *readWorkingSet(writtenImages);
    const auto page = [&](const WorkingSetSnapshot& before) {
        const ExportReview review = reviewExport(writtenSet, &before, nullptr, {}, {});
        return exportReviewHtml(review, {"centro.xml", "QTEMP", "hoy", false});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir replaced;
        writeCourses(replaced.path(), "ESO");
        writeUnits(replaced.path(), c.firstUnit, c.secondUnit);
        writeTwoLessons(replaced.path(), c.hours);
        const auto images = tempario::readWorkingSetImages(replaced.path());
        const std::string decodedWhole = page(*readWorkingSet(images));
        EXPECT_EQ(page(*readWorkingSetBeside(images, writtenImages, writtenSet)), decodedWhole);
        const bool changed = std::string(c.what) != "nothing changed";
        EXPECT_EQ(decodedWhole.find("Nada ha cambiado") == std::string::npos, changed);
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
