#pragma once

// The time frames of a Séneca file and the judgement of a choice among them: what the time-frame
// dialog shows and checks, for the window and the batch tool's --marcos alike.

#include <map>
#include <string>
#include <vector>

#include "seneca/school.hpp"

namespace quimbo::exporting {

// One time frame as the time-frame dialog shows it: values untrimmed, Windows-1252; a value the
// file lacks is empty.
struct TimeFrame {
    std::string code;
    std::string name;
    std::string startDate;
    std::string endDate;
};

std::vector<TimeFrame> framesOf(const seneca::School& school);

// The frames' names as the file gives them, by code, both trimmed (Windows-1252): how the review
// pages call a frame.
using FrameNames = std::map<std::string, std::string>;

// Those of the file; a code met again keeps its first name.
FrameNames frameNamesByCode(const seneca::School& school);

// The names of the slots whose frame code, untrimmed, equals `code` exactly, untrimmed, in the
// file's order.
std::vector<std::string> slotsOfFrame(const seneca::School& school, const std::string& code);

// How the dialog judges its selection when it closes.
struct FrameSelection {
    bool correcta = false;
    std::string marcosSeleccionados;  // each selected code padded and cut to 10 characters
    std::string message;              // UTF-8; empty when the choice is valid
};

inline constexpr const char* kDemasiadosMarcos =
    "Demasiados Marcos Horarios seleccionados.\r\nComo máximo puede seleccionar 2 Marcos Horarios";
inline constexpr const char* kNingunMarco = "Debe al menos seleccionar 1 Marco Horario.";

// `chosenCodes` are the selected codes in the order of the frame list.
FrameSelection judgeSelection(const std::vector<std::string>& chosenCodes);

}  // namespace quimbo::exporting
