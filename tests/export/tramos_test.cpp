/*
 * Tests TraspasaTramos, which turns the chosen frames (JORNADAS_ESCOLARES) and their slots
 * (TRAMOS_HORARIOS) into DIASHORAST rows, one per slot for each of seven days. It also tests
 * judgeSelection, framesOf and slotsOfFrame, which feed the frame dialog. With more than one frame
 * the step asks a FrameDialog which frames to use, showing it again after each invalid answer.
 * TramosRun builds the school, runs the step with a scripted dialog and keeps the rows for
 * checking.
 */
#include "export/traspasa_tramos.hpp"

#include <gtest/gtest.h>

#include "common/error.hpp"
#include "export/export_fixture.hpp"
#include "export/time_frames.hpp"
#include "support/error_of.hpp"
#include "support/scripted_dialogs.hpp"
#include "support/seneca_builder.hpp"

namespace quimbo::exporting {
namespace {

using test::Registro;
using test::Row;
using test::SenecaBuilder;

Registro marco(const std::string& code) {
    return {{"X_JORNADA", code}, {"D", "Marco " + code}, {"F1", "01/09"}, {"F2", "30/06"}};
}

Registro slot(const std::string& code, const std::string& name, const std::string& start,
              const std::string& end, const std::string& frame) {
    return {{"X_TRAMO", code}, {"D", name}, {"I", start}, {"F", end}, {"J", frame}};
}

// Gives count back-to-back hour slots coded frame plus index. For example, slotsOf("M", 3, 480)
// gives M0 480–540, M1 540–600 and M2 600–660.
std::vector<Registro> slotsOf(const std::string& frame, int count, int start) {
    std::vector<Registro> slots;
    for (int i = 0; i < count; ++i) {
        slots.push_back(slot(frame + std::to_string(i), "hora", std::to_string(start + 60 * i),
                             std::to_string(start + 60 * (i + 1)), frame));
    }
    return slots;
}

// A valid answer: frame codes each padded to ten characters in one string, the form judgeSelection
// produces.
FrameChoice chosen(const std::string& selection) {
    return {true, selection};
}

// The constructor runs the whole step. The scripted dialog hands out the queued choices in order
// and counts how often it is shown, and the step sets reintento.
struct TramosRun {
    test::ExportFixture fixture;
    test::ScriptedFrameDialog dialog;
    bool reintento = false;
    std::vector<Row> rows;

    TramosRun(const std::vector<Registro>& frames, const std::vector<Registro>& slots,
              std::vector<FrameChoice> choices = {})
        : dialog(std::move(choices)) {
        const auto school = SenecaBuilder()
                                .group("JORNADAS_ESCOLARES", frames)
                                .group("TRAMOS_HORARIOS", slots)
                                .school();
        TraspasaTramos(*school, fixture.qtemp.path(), dialog, reintento);
        rows = fixture.rows("DIASHORAST");
    }
    // Concatenates MARCO per MARCOXML frame code, so a frame whose rows are all marked 0 yields a
    // string of '0's as long as its row count.
    std::map<std::string, std::string> marks() const {
        std::map<std::string, std::string> byFrame;
        for (const Row& row : rows) {
            byFrame[row.at("MARCOXML")] += row.at("MARCO");
        }
        return byFrame;
    }
};

// Three slots over seven days give 21 rows. DIHO is the day digit followed by the slot number, so
// the last row, day 7 slot 3, is 73. MINUTOS is end minus start.
TEST(TraspasaTramos, OneFrameNeedsNoDialogAndIsMarkedZero) {
    TramosRun run({marco("M")}, slotsOf("M", 3, 480));
    EXPECT_EQ(run.dialog.showings, 0);
    ASSERT_EQ(run.rows.size(), 21U);
    EXPECT_EQ(run.marks().at("M"), std::string(21, '0'));
    EXPECT_EQ(run.rows[0], (Row{{"DIHO", "11"},
                                {"CODDIHO", "M0"},
                                {"DIA", "1"},
                                {"TEXTODIA", ""},
                                {"HORA", "1"},
                                {"TEXTOHOR", "hora"},
                                {"HORADESDE", "08:00"},
                                {"HORAHASTA", "09:00"},
                                {"MINUTOS", "60"},
                                {"MARCO", "0"},
                                {"MARCOXML", "M"}}));
    EXPECT_EQ(run.rows[20].at("DIHO"), "73");
    EXPECT_EQ(run.rows[20].at("DIA"), "7");
}

TEST(TraspasaTramos, TheFrameThatStartsEarlierIsMarkedZeroWhateverTheSelectionOrder) {
    struct Case {
        const char* what;
        std::string selection;
        int startT;
        std::string markM;
        std::string markT;
    };
    // Here M starts at 480. T starting at 900 is marked 1 in either selection order, but when both
    // start at 480 the first frame selected is marked 0.
    const Case cases[] = {
        {"morning first", "M         T         ", 900, "0", "1"},
        {"afternoon first", "T         M         ", 900, "0", "1"},
        {"equal starts: first selected is 0", "T         M         ", 480, "1", "0"},
    };
    for (const Case& c : cases) {
        auto slots = slotsOf("M", 6, 480);
        const auto afternoon = slotsOf("T", 4, c.startT);
        slots.insert(slots.begin() + 2, afternoon.begin(), afternoon.end());  // mixed order
        TramosRun run({marco("M"), marco("T"), marco("X")}, slots, {chosen(c.selection)});
        // Ten selected slots over seven days give 70 rows; frame X is not selected.
        ASSERT_EQ(run.rows.size(), 70U) << c.what;
        EXPECT_EQ(run.marks().at("M"), std::string(42, c.markM[0])) << c.what;
        EXPECT_EQ(run.marks().at("T"), std::string(28, c.markT[0])) << c.what;
        // Rows follow the record order within a day: M0, M1, T0–T3, M2. Slot numbers count per
        // frame, so T0 is 11 and M2 is 13.
        EXPECT_EQ(run.rows[2].at("DIHO"), "11") << c.what;  // T's first slot, counted apart
        EXPECT_EQ(run.rows[6].at("DIHO"), "13") << c.what;  // M's third slot
    }
}

// X's two slots come first in the records, yet M's first slot still gets DIHO 11, because
// unselected slots are skipped before numbering.
TEST(TraspasaTramos, UnchosenFramesAreNeitherWrittenNorCounted) {
    auto slots = slotsOf("X", 2, 400);
    const auto m = slotsOf("M", 6, 480);
    const auto t = slotsOf("T", 4, 900);
    slots.insert(slots.end(), m.begin(), m.end());
    slots.insert(slots.end(), t.begin(), t.end());
    TramosRun run({marco("M"), marco("T"), marco("X")}, slots, {chosen("M         T         ")});
    EXPECT_EQ(run.rows.size(), 70U);
    EXPECT_EQ(run.marks().count("X"), 0U);
    EXPECT_EQ(run.rows[0].at("DIHO"), "11");
}

// The frame code MARCOLARGO123 is stored cut to ten, and slots tagged with either the full or the
// cut code belong to it. Slot C of frame "otro" is dropped, so nine slots over seven days give 63
// rows.
TEST(TraspasaTramos, SlotValues) {
    TramosRun run(
        {marco("MARCOLARGO123")},
        {slot("A", "Primera hora de la mañana", "", "60", "MARCOLARGO123"),
         slot("B", "x", "545", "600", "MARCOLARGO"), slot("C", "y", "0", "0", "otro"),
         slot("D", "10", "1", "2", "MARCOLARGO"), slot("E", "e", "3", "4", "MARCOLARGO"),
         slot("F", "f", "5", "6", "MARCOLARGO"), slot("G", "g", "7", "8", "MARCOLARGO"),
         slot("H", "h", "9", "10", "MARCOLARGO"), slot("I", "i", "11", "12", "MARCOLARGO"),
         slot("J", "j", "13", "14", "MARCOLARGO")});
    ASSERT_EQ(run.rows.size(), 63U);
    // TEXTOHOR is cut to 15 characters, and the empty start reads as 0, so the slot runs 00:00 to
    // 01:00.
    EXPECT_EQ(run.rows[0].at("TEXTOHOR"), "Primera hora de");
    EXPECT_EQ(run.rows[0].at("HORADESDE"), "00:00");
    EXPECT_EQ(run.rows[0].at("MINUTOS"), "60");
    EXPECT_EQ(run.rows[0].at("MARCOXML"), "MARCOLARGO");
    EXPECT_EQ(run.rows[1].at("HORADESDE"), "09:05");
    EXPECT_EQ(run.rows[1].at("HORAHASTA"), "10:00");
    // Nine rows per day put day 2's ninth slot at index 17, so DIHO is 2 followed by 9.
    EXPECT_EQ(run.rows[9 + 8].at("DIHO"), "29");  // day 2, ninth slot
}

TEST(TraspasaTramos, TwoDigitSlotNumbersFollowTheDay) {
    TramosRun run({marco("M")}, slotsOf("M", 10, 0));
    // Slot numbers are not padded: day 2 slot 10 is 210 and HORA is 10.
    EXPECT_EQ(run.rows[10 + 9].at("DIHO"), "210");
    EXPECT_EQ(run.rows[10 + 9].at("HORA"), "10");
}

// The empty J counts as a second frame, yet no answers are queued, so the step runs without the
// dialog. Slot B is numbered on its own as 11, and M's slots A and C become 11 and 12.
TEST(TraspasaTramos, WithOneFrameASlotWithoutFrameCodeCountsAsTheSecond) {
    TramosRun run({marco("M")},
                  {slot("A", "a", "480", "540", "M"), slot("B", "b", "300", "360", ""),
                   slot("C", "c", "540", "600", "M")});
    ASSERT_EQ(run.rows.size(), 21U);
    EXPECT_EQ(run.rows[1].at("DIHO"), "11");
    EXPECT_EQ(run.rows[1].at("MARCOXML"), "");
    EXPECT_EQ(run.rows[2].at("DIHO"), "12");
    // The frameless slot starts first, so it is the frame marked 0.
    EXPECT_EQ(run.rows[0].at("MARCO"), "1");
    EXPECT_EQ(run.rows[1].at("MARCO"), "0");
}

TEST(TraspasaTramos, AnInvalidChoiceShowsAFreshDialogAndSetsReintento) {
    // Two answers with a false first field, one of them listing three frames, each make the dialog
    // show again. The third answer selects only M, whose single slot gives seven rows.
    TramosRun run({marco("M"), marco("T")}, slotsOf("M", 1, 480),
                  {FrameChoice{false, ""}, FrameChoice{false, "M         T         X         "},
                   chosen("M         ")});
    EXPECT_EQ(run.dialog.showings, 3);
    EXPECT_TRUE(run.reintento);
    EXPECT_EQ(run.rows.size(), 7U);
}

// Without a JORNADAS_ESCOLARES group the step stops with kSinMarcosHorarios. The DIASHORAST row
// written beforehand must still be there, so the table is not rewritten.
TEST(TraspasaTramos, NoFrameStopsBeforeTheOldTableIsTouched) {
    test::ExportFixture f;
    test::writeTable(f.qtemp.path(), "DIASHORAST", tempario::diashorastFields(),
                     {{{"DIHO", "11"}}});
    test::ScriptedFrameDialog dialog;
    bool reintento = false;
    const auto school = SenecaBuilder().group("TRAMOS_HORARIOS", slotsOf("M", 2, 0)).school();
    EXPECT_EQ(test::errorOf([&] { TraspasaTramos(*school, f.qtemp.path(), dialog, reintento); }),
              kSinMarcosHorarios);
    EXPECT_EQ(f.column("DIASHORAST", "DIHO"), std::vector<std::string>{"11"});
}

TEST(TraspasaTramos, AStartThatIsNotANumberStopsTheStep) {
    // A start of 8:00 is not a whole number of minutes; the Error propagates out of the TramosRun
    // constructor.
    EXPECT_THROW(TramosRun({marco("M")}, {slot("A", "a", "8:00", "540", "M")}), Error);
}

// judgeSelection pads each code to ten characters and cuts longer codes to ten. No selection or
// more than two is invalid, though the three codes are still joined into a 30-character string.
TEST(TimeFrames, TheDialogsVerdictAndResultText) {
    EXPECT_EQ(judgeSelection({"M", "T"}).marcosSeleccionados, "M         T         ");
    EXPECT_TRUE(judgeSelection({"M", "T"}).correcta);
    EXPECT_EQ(judgeSelection({"CODIGOLARGO1"}).marcosSeleccionados, "CODIGOLARG");
    EXPECT_FALSE(judgeSelection({}).correcta);
    EXPECT_STREQ(judgeSelection({}).message.c_str(), kNingunMarco);
    const FrameSelection three = judgeSelection({"A", "B", "C"});
    EXPECT_FALSE(three.correcta);
    EXPECT_EQ(three.message,
              "Demasiados Marcos Horarios seleccionados.\r\n"
              "Como máximo puede seleccionar 2 Marcos Horarios");
    EXPECT_EQ(three.marcosSeleccionados.size(), 30U);
}

TEST(TimeFrames, FramesAndTheirSlotsAsTheDialogShowsThem) {
    // The second frame record uses key X rather than X_JORNADA, and the test still expects code "
    // T " untrimmed. It has no F1, so startDate is empty.
    const auto school =
        SenecaBuilder()
            .group("JORNADAS_ESCOLARES", {marco("M"), {{"X", " T "}, {"D", "Tarde"}}})
            .group("TRAMOS_HORARIOS",
                   {slot("1", "1ª", "0", "1", "M"), slot("2", "2ª", "0", "1", " T "),
                    slot("3", "3ª", "0", "1", "M")})
            .school();
    const auto frames = framesOf(*school);
    ASSERT_EQ(frames.size(), 2U);
    EXPECT_EQ(frames[1].code, " T ");  // shown untrimmed
    EXPECT_EQ(frames[1].startDate, "");
    // slotsOfFrame matches J exactly: " T " finds its slot and "T" finds none. Names come back as
    // Windows-1252, so 1ª ends in byte \xAA.
    EXPECT_EQ(slotsOfFrame(*school, "M"), (std::vector<std::string>{"1\xAA", "3\xAA"}));
    EXPECT_EQ(slotsOfFrame(*school, " T ").size(), 1U);
    EXPECT_TRUE(slotsOfFrame(*school, "T").empty());
}

}  // namespace
}  // namespace quimbo::exporting
