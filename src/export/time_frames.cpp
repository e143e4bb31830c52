#include "export/time_frames.hpp"

#include "seneca/exchange_document.hpp"
#include "text/clipper.hpp"

namespace quimbo::exporting {

std::vector<TimeFrame> framesOf(const seneca::ExchangeDocument& document) {
    std::vector<TimeFrame> frames;
    for (const seneca::Record& record : seneca::recordsOf(document, seneca::kJornadasEscolares)) {
        frames.push_back({record.raw(0), record.raw(1), record.raw(2), record.raw(3)});
    }
    return frames;
}

std::vector<std::string> slotsOfFrame(const seneca::ExchangeDocument& document,
                                      const std::string& code) {
    std::vector<std::string> slots;
    for (const seneca::Record& record : seneca::recordsOf(document, seneca::kTramosHorarios)) {
        if (record.raw(4) == code) {
            slots.push_back(record.raw(1));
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
        selection.marcosSeleccionados += text::Left(text::Left(code, 10) + "          ", 10);
    }
    return selection;
}

FrameNames frameNamesByCode(const seneca::ExchangeDocument& document) {
    std::map<std::string, std::string> names;
    for (const TimeFrame& frame : framesOf(document)) {
        names.try_emplace(text::AllTrim(frame.code), text::AllTrim(frame.name));
    }
    return names;
}

}  // namespace quimbo::exporting
