/*
 * Checks parseLevelAnswers and selectionForFrames. parseLevelAnswers turns the text of a levels
 * CSV into answers keyed by CLAVE, each carrying a NIVEL and a CURSO. selectionForFrames turns a
 * --marcos option into the selection string of frame codes. The parser gets its text directly,
 * with a file name that its messages quote. Refusals are caught as Error, or through
 * test::errorOf, whose text is then matched by part.
 */
#include <gtest/gtest.h>

#include "cli/frames_option.hpp"
#include "cli/level_answers.hpp"
#include "common/error.hpp"
#include "support/error_of.hpp"

namespace quimbo::cli {
namespace {

TEST(NivelesAnswers, ColumnsInAnyOrderValuesTrimmedAndConverted) {
    // The header names match in any letter case and any order, and the extra ESTUD column is
    // ignored. A value such as " 1 " comes back trimmed as "1".
    const auto answers = parseLevelAnswers(
        "estud;Curso;NIVEL;clave\nx; 1 ;ESO;6001\ny;2;Bachº;6002\n"
        ";;;\n",
        "n.csv");
    // The ";;;" line has only empty fields and gives no answer, so two answers remain.
    ASSERT_EQ(answers.size(), 2U);
    EXPECT_EQ(answers.at("6001").nivel, "ESO");
    EXPECT_EQ(answers.at("6001").curso, "1");
    // "Bachº" in the input comes back as "Bach\xBA", with º held as one byte.
    EXPECT_EQ(answers.at("6002").nivel, "Bach\xBA");
    // Empty text is refused, and so is a header without a CURSO column.
    EXPECT_THROW(parseLevelAnswers("", "n.csv"), Error);
    EXPECT_THROW(parseLevelAnswers("CLAVE;NIVEL\n1;2\n", "n.csv"), Error);
}

// The answer file as Windows tools save it: Notepad's "Unicode" and PowerShell 5's redirection
// write UTF-16LE with its mark, older editors ANSI; each reads as the UTF-8 one does.
TEST(NivelesAnswers, ReadInTheEncodingsThatWindowsToolsSave) {
    // Lines end in CRLF, as Windows tools write them.
    const std::string utf8 = "CLAVE;NIVEL;CURSO\r\n6001;Bach\xC2\xBA;1\xC2\xBA\r\n";
    std::string utf16 = "\xFF\xFE";
    // A loop over the u"" literal also visits its terminating zero unit. That unit is skipped so
    // the text does not end in a null character.
    for (char16_t unit : u"CLAVE;NIVEL;CURSO\r\n6001;Bachº;1º\r\n") {
        if (unit != 0) {
            // Each UTF-16 unit is written low byte first, which makes it little-endian.
            utf16 += std::string{static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        }
    }
    const std::string ansi = "CLAVE;NIVEL;CURSO\r\n6001;Bach\xBA;1\xBA\r\n";
    // Plain UTF-8, UTF-8 with its byte order mark, UTF-16LE with its mark, and the single-byte
    // form must all give the same answer.
    for (const std::string& content : {utf8, "\xEF\xBB\xBF" + utf8, utf16, ansi}) {
        SCOPED_TRACE(testing::PrintToString(content));
        const auto answers = parseLevelAnswers(content, "n.csv");
        ASSERT_EQ(answers.count("6001"), 1U);
        EXPECT_EQ(answers.at("6001").nivel, "Bach\xBA");
        EXPECT_EQ(answers.at("6001").curso, "1\xBA");
    }
}

// An answer must fit CURSOST as it is, and a course gets one answer: anything else is refused
// naming the line (both lines for a course answered twice), before anything is touched.
TEST(NivelesAnswers, AnswersThatDoNotFitOrContradictEachOtherAreRefusedByLine) {
    const std::string header = "CLAVE;NIVEL;CURSO\n";
    struct Case {
        const char* what;
        std::string lines;
        std::string message;  // empty: accepted
    };
    const Case cases[] = {
        {"a level of 6 characters", "6001;ESOPRA;1\n6002;ESOPRB;1\n",
         "n.csv, línea 2: el NIVEL «ESOPRA» tiene 6 caracteres, y Tempario solo guarda 5."},
        {"a grade of 4 characters", "6001;ESO;1;\n6002;ESO;1ºA2\n",
         "n.csv, línea 3: el CURSO «1ºA2» tiene 4 caracteres, y Tempario solo guarda 3."},
        {"a quoted field over two lines moves the count on",
         "\"6001\";\"ESO\";\"1\"\n\"60\n02\";ESO;1\n6003;BACHIL;1\n",
         "n.csv, línea 5: el NIVEL «BACHIL»"},
        {"two answers for one key", "6001;ESO;1\n6002;ESO;2\n 6001 ;ESO;3\n",
         "n.csv da dos respuestas distintas para la CLAVE 6001: la línea 2 (NIVEL «ESO», CURSO "
         "«1») y la línea 4 (NIVEL «ESO», CURSO «3»)."},
        {"the widest that fits, counted as CURSOST stores it", "6001;BACHº;1ºA\n", ""},
        {"one answer given twice", "6001;ESO;1\n6001; ESO ;1\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error =
            test::errorOf([&] { parseLevelAnswers(header + c.lines, "n.csv"); });
        if (c.message.empty()) {
            // errorOf gives "(no error)" when nothing throws. Otherwise the expected message only
            // needs to be part of the error.
            EXPECT_EQ(error, "(no error)");
        } else {
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
        }
    }
}

TEST(MarcosOption, BuildsTheSelectionInTheFilesFrameOrder) {
    const std::vector<exporting::TimeFrame> frames = {
        {"M", "", "", ""}, {"T", "", "", ""}, {"X", "", "", ""}};
    // Codes come out in the frames' order, not the option's order, each padded to ten characters.
    EXPECT_EQ(selectionForFrames("T,M", frames), "M         T         ");
    EXPECT_EQ(selectionForFrames(" X ", frames), "X         ");
    // All three frames exist here, so "M,T,X" is refused for going over the limit of two, not for
    // an unknown frame.
    const std::pair<std::string, std::string> refused[] = {
        {"", "Debe al menos seleccionar 1 Marco Horario."},
        {"M,T,X",
         "Demasiados Marcos Horarios seleccionados.\r\n"
         "Como máximo puede seleccionar 2 Marcos Horarios"},
        {"M,Z", "El Marco Horario Z no está en el archivo"},
    };
    for (const auto& [option, message] : refused) {
        try {
            selectionForFrames(option, frames);
            ADD_FAILURE() << option;
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

}  // namespace
}  // namespace quimbo::cli
