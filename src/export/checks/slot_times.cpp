/*
 * Checks the start and end minutes of each Séneca time slot. requireSlotTimes runs wrongTimes over
 * every slot, collects one message per bad slot and passes them all to refuseFile together. Frame
 * names are built only once a bad slot has been found. overlappingSlots keeps only the slots with
 * valid times in the chosen frames, groups them by frame code, sorts each group by start and
 * reports overlapping pairs until kOverlapsTold is reached. clockTime formats the minutes in the
 * messages of both paths.
 */
#include "export/checks/slot_times.hpp"

#include <algorithm>
#include <map>
#include <optional>

#include "export/checks/file_refusal.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"
#include "text/numbers.hpp"

namespace quimbo::exporting::checks {

namespace {

// Overlaps told at the most: a file whose slots all overlap would otherwise give their square.
constexpr std::size_t kOverlapsTold = 50;

// A minute of the day, as the file gives it; nothing when it is not one.
std::optional<int> minuteOfTheDay(const std::string& value) {
    const auto minutes = text::parseInteger(value);
    // A failed parse, a negative value and 1440 or more are all rejected, so only 0 to 1439
    // passes.
    if (!minutes || *minutes < 0 || *minutes >= kMinutesInADay) {
        return std::nullopt;
    }
    return *minutes;
}

// The frames' names as messages write them (UTF-8), by code; a code met again keeps its first.
std::map<std::string, std::string> frameNames(const seneca::School& school) {
    std::map<std::string, std::string> names;
    for (const seneca::Frame& frame : school.frames) {
        // The check keeps a repeated code's first name and skips building a name that would be
        // thrown away.
        if (!names.contains(frame.xPlaJorEscCen.text)) {
            names.emplace(frame.xPlaJorEscCen.text, frame.cNombre.asWritten());
        }
    }
    return names;
}

// "el tramo «1ª hora» (TRAMOS_HORARIOS, registro 3) del marco horario «Mañana» (clave M)"
std::string slotNamed(const seneca::Slot& slot, const std::map<std::string, std::string>& frames) {
    // A slot whose frame code no frame has is named by its code alone.
    const auto frame = frames.find(slot.xPlaJorEscCen.text);
    const std::string code = slot.xPlaJorEscCen.asWritten();
    return "el tramo horario «" + slot.tHorCen.asWritten() + "» (TRAMOS_HORARIOS, registro " +
           std::to_string(slot.row) + ") del marco horario " +
           (frame == frames.end() ? "de clave «" + code + "»"
                                  : "«" + frame->second + "» (clave " + code + ")");
}

// The messages quote the raw value the file held, while the check itself parses the nInicio and
// nFin text.
std::string asGiven(const std::optional<std::string>& time) {
    return time ? "«" + text::cp1252ToUtf8(*time) + "»" : "ninguno (el archivo no la trae)";
}

// What is wrong with the slot's times; nothing when they fit in a day in their order.
std::optional<std::string> wrongTimes(const seneca::Slot& slot) {
    const auto start = minuteOfTheDay(slot.nInicio.text);
    const auto end = minuteOfTheDay(slot.nFin.text);
    // The start is checked first, so a slot with both times invalid reports only its start.
    if (!start) {
        return "su hora de inicio es " + asGiven(slot.startGiven) +
               ", que no es un minuto del día (" + "de 0 a 1439)";
    }
    if (!end) {
        return "su hora de fin es " + asGiven(slot.endGiven) +
               ", que no es un minuto del día (de 0 " + "a 1439)";
    }
    // Equal times also fail: start 480 and end 480 gives "termina (08:00, …) antes de empezar o a
    // la vez (08:00, …)".
    if (*end <= *start) {
        return "termina (" + clockTime(*end) + ", " + asGiven(slot.endGiven) +
               ") antes de empezar o a " + "la vez (" + clockTime(*start) + ", " +
               asGiven(slot.startGiven) + ")";
    }
    return std::nullopt;
}

}  // namespace

// Pads each part to two digits, so 485 becomes "08:05".
std::string clockTime(int minutes) {
    const auto twoDigits = [](int value) {
        const std::string digits = std::to_string(value);
        return digits.size() < 2 ? "0" + digits : digits;
    };
    return twoDigits(minutes / 60) + ":" + twoDigits(minutes % 60);
}

void requireSlotTimes(const seneca::School& school) {
    std::vector<std::string> wrong;
    std::optional<std::map<std::string, std::string>> frames;  // only a refusal names them
    for (const seneca::Slot& slot : school.timeSlots) {
        if (const auto why = wrongTimes(slot)) {
            if (!frames) {
                frames = frameNames(school);
            }
            wrong.push_back(slotNamed(slot, *frames) + ": " + *why + ".");
        }
    }
    if (wrong.empty()) {
        return;
    }
    // The head switches with the count: one bad slot gives "un tramo horario tiene horas", and
    // three give "3 tramos horarios tienen horas".
    refuseFile(std::string(wrong.size() == 1
                               ? "un tramo horario tiene horas"
                               : std::to_string(wrong.size()) + " tramos horarios tienen horas") +
                   " que no pueden darse en un día (las horas de Séneca son minutos desde las "
                   "00:00, de 0 a 1439, y un tramo termina después de empezar)",
               wrong, "Corrija esos tramos en Séneca y vuelva a exportar el archivo.");
}

std::vector<std::string> overlappingSlots(const seneca::School& school,
                                          const std::vector<std::string>& frames) {
    struct Timed {
        const seneca::Slot* slot;
        int start;
        int end;
    };
    std::map<std::string, std::vector<Timed>> byFrame;
    for (const seneca::Slot& slot : school.timeSlots) {
        const auto start = minuteOfTheDay(slot.nInicio.text);
        const auto end = minuteOfTheDay(slot.nFin.text);
        // Only the first 10 characters of the slot's frame code are matched against `frames`, but
        // grouping below uses the full code.
        const bool chosen = std::find(frames.begin(), frames.end(),
                                      text::Left(slot.xPlaJorEscCen.text, 10)) != frames.end();
        // Slots with invalid times are skipped here, because requireSlotTimes reports them.
        if (chosen && start && end && *start < *end) {
            byFrame[slot.xPlaJorEscCen.text].push_back({&slot, *start, *end});
        }
    }
    const auto names = frameNames(school);
    std::vector<std::string> found;
    for (auto& [frame, slots] : byFrame) {
        // In order of their start, a slot can only overlap those that start before it ends.
        std::stable_sort(slots.begin(), slots.end(),
                         [](const Timed& a, const Timed& b) { return a.start < b.start; });
        // Because j starts after i, each pair is told once. Reaching the cap ends both loops for
        // every later frame too. For example, 08:00-09:00, 08:30-09:30 and 09:00-10:00 give two
        // pairs, the first with the second and the second with the third. A slot ending at 09:00
        // does not overlap one starting at 09:00.
        for (std::size_t i = 0; i < slots.size() && found.size() < kOverlapsTold; ++i) {
            for (std::size_t j = i + 1;
                 j < slots.size() && slots[j].start < slots[i].end && found.size() < kOverlapsTold;
                 ++j) {
                const Timed& a = slots[i];
                const Timed& b = slots[j];
                found.push_back(slotNamed(*a.slot, names) + " (" + clockTime(a.start) + "-" +
                                clockTime(a.end) + ") se solapa con el tramo «" +
                                b.slot->tHorCen.asWritten() + "» (registro " +
                                std::to_string(b.slot->row) + ", " + clockTime(b.start) + "-" +
                                clockTime(b.end) + ")");
            }
        }
    }
    return found;
}

}  // namespace quimbo::exporting::checks
