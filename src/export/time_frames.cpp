/*
 * Turns the school's time frames and slots into what the time-frame dialog lists, and judges the
 * codes chosen there. framesOf and slotsOfFrame use the values as given, while frameNamesByCode
 * keys trimmed text values.
 */
#include "export/time_frames.hpp"

#include "seneca/school.hpp"
#include "text/clipper.hpp"

namespace quimbo::exporting {

std::vector<TimeFrame> framesOf(const seneca::School& school) {
    std::vector<TimeFrame> frames;
    for (const seneca::Frame& frame : school.frames) {
        frames.push_back({frame.codeGiven, frame.nameGiven, frame.startGiven, frame.endGiven});
    }
    return frames;
}

std::vector<std::string> slotsOfFrame(const seneca::School& school, const std::string& code) {
    std::vector<std::string> slots;
    for (const seneca::Slot& slot : school.timeSlots) {
        if (slot.frameGiven == code) {
            slots.push_back(slot.nameGiven);
        }
    }
    return slots;
}

FrameSelection judgeSelection(const std::vector<std::string>& chosenCodes) {
    FrameSelection selection;
    selection.correcta = true;
    if (chosenCodes.size() > 2) {
        selection.message = kDemasiadosMarcos;
        selection.correcta = false;
    } else if (chosenCodes.empty()) {
        selection.message = kNingunMarco;
        selection.correcta = false;
    }
    for (const std::string& code : chosenCodes) {
        // Each code is cut to 10 and padded with spaces to 10: "ABC" becomes "ABC" and seven
        // spaces, a 12-character code keeps its first 10.
        selection.marcosSeleccionados += text::Left(text::Left(code, 10) + "          ", 10);
    }
    return selection;
}

FrameNames frameNamesByCode(const seneca::School& school) {
    FrameNames names;
    for (const seneca::Frame& frame : school.frames) {
        // try_emplace leaves an existing code alone, so its first name stays.
        names.try_emplace(frame.xPlaJorEscCen.text, frame.cNombre.text);
    }
    return names;
}

}  // namespace quimbo::exporting
