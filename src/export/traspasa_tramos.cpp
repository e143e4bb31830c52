/*
 * Rebuilds DIASHORAST from the slots of one or two chosen time frames. The choice comes from the
 * dialog unless the school has a single frame. The selection text is split into up to two codes of
 * 10 characters, and each code is checked for slots before the table is recreated. Slots are
 * written for each of seven days, numbered by frame. A second pass then sets MARCO, so that the
 * frame whose first day-1 slot starts earlier gets 0.
 */
#include "export/traspasa_tramos.hpp"

#include <optional>

#include "access/table.hpp"
#include "common/error.hpp"
#include "export/checks/slot_times.hpp"
#include "seneca/school.hpp"
#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"
#include "text/numbers.hpp"

namespace quimbo::exporting {

using checks::clockTime;
using checks::kMinutesInADay;
using text::AllTrim;
using text::Left;

namespace {

constexpr int kDaysInWeek = 7;

struct Codes {
    std::string a;
    std::string b;  // empty when one frame is chosen
};

// The chosen frames as MarcosSeleccionados holds them; nothing when the user called the export
// off.
std::optional<std::string> chooseFrames(const std::vector<seneca::Frame>& frames,
                                        FrameDialog& dialog, bool& reintento) {
    // With a single frame the dialog is never shown and `reintento` is left as it was.
    if (frames.size() == 1) {
        return frames.front().xPlaJorEscCen.text;
    }
    for (;;) {
        const FrameChoice choice = dialog.choose();
        if (choice.cancelled) {
            return std::nullopt;
        }
        if (choice.seleccionCorrecta) {
            return choice.marcosSeleccionados;
        }
        // A selection the dialog rejects is asked for again, and the flag tells the next showing
        // that it is a retry.
        reintento = true;
    }
}

Codes splitSelection(const std::string& selection) {
    Codes codes;
    // The code is trimmed and then cut back to 10 characters so it compares with the 10-character
    // slot codes.
    codes.a = Left(AllTrim(Left(selection, 10)), 10);
    // Only a selection of exactly 20 characters carries a second code. Any other length leaves `b`
    // empty.
    if (selection.size() == 20) {
        codes.b = Left(AllTrim(selection.substr(10, 10)), 10);
    }
    return codes;
}

std::string withLeadingZero(const std::string& text) {
    // Three-character values get one leading zero, so "830" becomes "0830" while "1015" stays as
    // it is.
    return text.size() < 4 ? "0" + text : text;
}

void writeSlots(access::Table& diashorast, const std::vector<seneca::Slot>& slots,
                const Codes& codes) {
    // Every slot of a chosen frame is written once for each of days 1 to 7. The counters restart
    // each day, so hours run 1, 2, 3 for each frame and day.
    for (int day = 1; day <= kDaysInWeek; ++day) {
        int counterA = 0;
        int counterB = 0;
        for (const seneca::Slot& slot : slots) {
            const std::string frame = Left(slot.xPlaJorEscCen.text, 10);
            if (frame != codes.a && frame != codes.b) {
                continue;
            }
            const std::string start = withLeadingZero(slot.nInicio.text);
            const std::string end = withLeadingZero(slot.nFin.text);
            const int startMinutes = text::toInteger(start);
            const int endMinutes = text::toInteger(end);
            // Each frame keeps its own counter, so two chosen frames both have an hour 1 on every
            // day.
            const int number = frame == codes.a ? ++counterA : ++counterB;

            diashorast.append();
            // DIHO joins day and hour, so the third slot of day 2 gives "23" and hour 11 of day 1
            // gives "111".
            diashorast.setText("DIHO", std::to_string(day) + std::to_string(number));
            diashorast.setText("HORA", std::to_string(number));
            diashorast.setText("DIA", std::to_string(day));
            diashorast.setText("TEXTOHOR", slot.tHorCen.text);
            diashorast.setText("CODDIHO", slot.xTramo.text);
            diashorast.setText("HORADESDE", clockTime(startMinutes));
            diashorast.setText("HORAHASTA", clockTime(endMinutes));
            diashorast.setText("MINUTOS", std::to_string(endMinutes - startMinutes));
            diashorast.setText("MARCOXML", frame);
            diashorast.post();
        }
    }
}

// Minute of the day at which the frame's first slot of day 1 starts; `fallback` without one.
int firstSlotStart(access::Table& diashorast, const std::string& code, int fallback) {
    // DIHO "11" is day 1, hour 1, the frame's first slot as writeSlots numbers it.
    if (!diashorast.locate("DIHO;MARCOXML", {"11", code})) {
        return fallback;
    }
    const std::string start = diashorast.asText("HORADESDE");
    // Hours come from the first two characters and minutes from positions 3 and 4, so "08:30"
    // gives 60 × 8 + 30 = 510.
    return 60 * text::toInteger(start.substr(0, 2)) +
           text::toInteger(start.size() > 3 ? start.substr(3, 2) : std::string());
}

void markFrames(access::Table& diashorast, const Codes& codes) {
    // A frame without a first slot falls back to 0 for A and to a full day for B. With one frame
    // chosen, A is therefore the earlier frame. Ties also give A the mark 0.
    const int startA = firstSlotStart(diashorast, codes.a, 0);
    const int startB = firstSlotStart(diashorast, codes.b, kMinutesInADay);
    const std::string markA = startA <= startB ? "0" : "1";
    const std::string markB = startA <= startB ? "1" : "0";
    for (diashorast.first(); !diashorast.eof(); diashorast.next()) {
        const std::string frame = diashorast.asText("MARCOXML");
        if (frame == codes.a || frame == codes.b) {
            diashorast.edit();
            diashorast.setText("MARCO", frame == codes.a ? markA : markB);
        }
    }
}

// A chosen frame without slots would leave Tempario without a moment to place a lesson in.
void requireSlots(const seneca::School& school, const std::string& code) {
    // An empty code stands for no second frame and needs no check.
    if (code.empty()) {
        return;
    }
    for (const seneca::Slot& slot : school.timeSlots) {
        if (Left(slot.xPlaJorEscCen.text, 10) == code) {
            return;
        }
    }
    std::string name;
    for (const seneca::Frame& frame : school.frames) {
        if (Left(frame.xPlaJorEscCen.text, 10) == code) {
            // The frame's written name is added to the message when a frame with this code exists.
            name = " «" + frame.cNombre.asWritten() + "»";
            break;
        }
    }
    throw Error("El marco horario" + name + " (clave " + text::cp1252ToUtf8(code) +
                ") no tiene ningún tramo horario en el archivo: Tempario no tendría horas en "
                "las que colocar las clases. Elija otro marco horario, o complete sus tramos en "
                "Séneca y vuelva a exportar el archivo.");
}

}  // namespace

WrittenFrames TraspasaTramos(const seneca::School& school, const std::filesystem::path& qtemp,
                             FrameDialog& dialog, bool& reintento) {
    if (school.frames.empty()) {
        // A file without frames fails before any dialog is shown or any table is touched.
        throw Error(kSinMarcosHorarios);
    }
    // The choice comes first, so that a dialog that cannot offer any frame leaves the old table.
    const auto selection = chooseFrames(school.frames, dialog, reintento);
    if (!selection) {
        return {FramesOutcome::Cancelled, {}};
    }
    const Codes codes = splitSelection(*selection);
    // Both checks run before recreate, so a frame without slots leaves the old DIASHORAST in
    // place.
    requireSlots(school, codes.a);
    requireSlots(school, codes.b);
    access::Table diashorast(qtemp, tempario::kDiashorast);
    diashorast.recreate(tempario::diashorastFields());
    diashorast.open();
    writeSlots(diashorast, school.timeSlots, codes);
    markFrames(diashorast, codes);
    diashorast.close();
    // The codes come back as compared with MARCOXML, with one entry when no second frame was
    // chosen.
    return {FramesOutcome::Written, codes.b.empty() ? std::vector<std::string>{codes.a}
                                                    : std::vector<std::string>{codes.a, codes.b}};
}

}  // namespace quimbo::exporting
