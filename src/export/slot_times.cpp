/*
 * Checks the times of Séneca's timetable slots, which the file gives as minutes since midnight,
 * and finds the slots that overlap within the chosen frames. requireSlotTimes refuses the file
 * when a slot's start or end is not a minute of the day, or when its end is not after its start.
 * overlappingSlots groups the slots with sound times by frame and reports overlapping pairs,
 * kOverlapsTold at most. Both name a slot by its record number and its frame, looked up through
 * frameNames.
 */
#include "export/slot_times.hpp"

#include <algorithm>
#include <map>
#include <optional>

#include "export/file_refusal.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"
#include "text/numbers.hpp"

namespace quimbo::exporting {

namespace {

// Positions of a TRAMOS_HORARIOS record's start, end and frame key.
constexpr std::size_t kStart = 2;
constexpr std::size_t kEnd = 3;
constexpr std::size_t kFrame = 4;
// Overlaps told at the most: a file whose slots all overlap would otherwise give their square.
constexpr std::size_t kOverlapsTold = 50;

// A minute of the day, as the file gives it; nothing when it is not one.
std::optional<int> minuteOfTheDay(const std::string& value) {
    const auto minutes = text::parseInteger(value);
    // A value that does not parse, is negative, or reaches kMinutesInADay (1440, going by the
    // messages' 0 to 1439) is refused: "-5" and "1440" both give nothing.
    if (!minutes || *minutes < 0 || *minutes >= kMinutesInADay) {
        return std::nullopt;
    }
    return *minutes;
}

std::map<std::string, std::string> frameNames(const seneca::ExchangeDocument& document) {
    std::map<std::string, std::string> names;
    for (const seneca::Record& frame : seneca::recordsOf(document, seneca::kJornadasEscolares)) {
        // When two frames share a key, the first one's name is kept.
        names.try_emplace(frame.value(0), frame.asWritten(1));
    }
    return names;
}

// "el tramo «1ª hora» (TRAMOS_HORARIOS, registro 3) del marco horario «Mañana» (clave M)"
std::string slotNamed(const seneca::Record& slot, std::size_t row,
                      const std::map<std::string, std::string>& frames) {
    // A slot whose frame key names no frame is described by the code alone.
    const auto frame = frames.find(slot.value(kFrame));
    const std::string code = slot.asWritten(kFrame);
    return "el tramo horario «" + slot.asWritten(1) + "» (TRAMOS_HORARIOS, registro " +
           std::to_string(row) + ") del marco horario " +
           (frame == frames.end() ? "de clave «" + code + "»"
                                  : "«" + frame->second + "» (clave " + code + ")");
}

std::string asGiven(const seneca::Record& slot, std::size_t position) {
    // A position past the record's end means the file gives no value there, and says so.
    return position < slot.size() ? "«" + text::cp1252ToUtf8(slot.raw(position)) + "»"
                                  : "ninguno (el archivo no la trae)";
}

// What is wrong with the slot's times; nothing when they fit in a day in their order.
std::optional<std::string> wrongTimes(const seneca::Record& slot) {
    const auto start = minuteOfTheDay(slot.value(kStart));
    const auto end = minuteOfTheDay(slot.value(kEnd));
    // The start is checked first, so a slot with both times wrong reports only its start.
    if (!start) {
        return "su hora de inicio es " + asGiven(slot, kStart) + ", que no es un minuto del día (" +
               "de 0 a 1439)";
    }
    if (!end) {
        return "su hora de fin es " + asGiven(slot, kEnd) + ", que no es un minuto del día (de 0 " +
               "a 1439)";
    }
    // Start 540 and end 480 give "termina (08:00, «480») antes de empezar o a la vez (09:00,
    // «540»)"; equal times are refused too.
    if (*end <= *start) {
        return "termina (" + clockTime(*end) + ", " + asGiven(slot, kEnd) +
               ") antes de empezar o a " + "la vez (" + clockTime(*start) + ", " +
               asGiven(slot, kStart) + ")";
    }
    return std::nullopt;
}

}  // namespace

std::string clockTime(int minutes) {
    const auto twoDigits = [](int value) {
        const std::string digits = std::to_string(value);
        return digits.size() < 2 ? "0" + digits : digits;
    };
    // Hours and minutes are padded to two digits: 545 gives "09:05".
    return twoDigits(minutes / 60) + ":" + twoDigits(minutes % 60);
}

void requireSlotTimes(const seneca::ExchangeDocument& document) {
    const auto frames = frameNames(document);
    std::vector<std::string> wrong;
    // Every slot is counted, so the numbers match the records' order in the file.
    std::size_t row = 0;
    for (const seneca::Record& slot : seneca::recordsOf(document, seneca::kTramosHorarios)) {
        ++row;
        if (const auto why = wrongTimes(slot)) {
            wrong.push_back(slotNamed(slot, row, frames) + ": " + *why + ".");
        }
    }
    if (wrong.empty()) {
        return;
    }
    // All wrong slots are listed in one refusal, with the count in the heading when there is more
    // than one.
    refuseFile(std::string(wrong.size() == 1
                               ? "un tramo horario tiene horas"
                               : std::to_string(wrong.size()) + " tramos horarios tienen horas") +
                   " que no pueden darse en un día (las horas de Séneca son minutos desde las "
                   "00:00, de 0 a 1439, y un tramo termina después de empezar)",
               wrong, "Corrija esos tramos en Séneca y vuelva a exportar el archivo.");
}

std::vector<std::string> overlappingSlots(const seneca::ExchangeDocument& document,
                                          const std::vector<std::string>& frames) {
    struct Timed {
        const seneca::Record* slot;
        std::size_t row;
        int start;
        int end;
    };
    std::map<std::string, std::vector<Timed>> byFrame;
    std::size_t row = 0;
    for (const seneca::Record& slot : seneca::recordsOf(document, seneca::kTramosHorarios)) {
        ++row;
        const auto start = minuteOfTheDay(slot.value(kStart));
        const auto end = minuteOfTheDay(slot.value(kEnd));
        // The frame key is cut to ten characters before being compared with the chosen codes, the
        // width juzgarSeleccion packs each code to. Slots are still grouped by their full key.
        const bool chosen = std::find(frames.begin(), frames.end(),
                                      text::Left(slot.value(kFrame), 10)) != frames.end();
        // Slots with unsound times are left out; requireSlotTimes reports those.
        if (chosen && start && end && *start < *end) {
            byFrame[slot.value(kFrame)].push_back({&slot, row, *start, *end});
        }
    }
    const auto names = frameNames(document);
    std::vector<std::string> found;
    for (auto& [frame, slots] : byFrame) {
        // In order of their start, a slot can only overlap those that start before it ends.
        std::stable_sort(slots.begin(), slots.end(),
                         [](const Timed& a, const Timed& b) { return a.start < b.start; });
        // The limit counts findings across all frames. Once it is reached, the remaining frames
        // add nothing.
        for (std::size_t i = 0; i < slots.size() && found.size() < kOverlapsTold; ++i) {
            // Slots are sorted by start, so the first slot that starts at or after the outer
            // slot's end ends the search. Slots that only touch do not overlap: 08:00-09:00,
            // 08:30-09:30 and 09:00-10:00 give the first with the second, and the second with the
            // third.
            for (std::size_t j = i + 1;
                 j < slots.size() && slots[j].start < slots[i].end && found.size() < kOverlapsTold;
                 ++j) {
                const Timed& a = slots[i];
                const Timed& b = slots[j];
                // Each pair is reported once, with the earlier-starting slot first. Equal starts
                // keep the file's order, because the sort is stable.
                found.push_back(slotNamed(*a.slot, a.row, names) + " (" + clockTime(a.start) + "-" +
                                clockTime(a.end) + ") se solapa con el tramo «" +
                                b.slot->asWritten(1) + "» (registro " + std::to_string(b.row) +
                                ", " + clockTime(b.start) + "-" + clockTime(b.end) + ")");
            }
        }
    }
    return found;
}

}  // namespace quimbo::exporting
