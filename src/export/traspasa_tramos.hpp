#pragma once

// The export step that rebuilds DIASHORAST, the slots of one or two time frames, and its message
// for a file without any time frame.

#include <filesystem>
#include <string>
#include <vector>

#include "export/frame_dialog.hpp"
#include "seneca/school.hpp"

namespace quimbo::exporting {

enum class FramesOutcome { Written, Cancelled };

// What the time-frames step did, and the frames it wrote when it did.
struct WrittenFrames {
    FramesOutcome outcome = FramesOutcome::Written;
    std::vector<std::string> codes;
};

// Rebuilds DIASHORAST: one or two time frames (through the dialog when the school has more than
// one), their slots for each of the seven days, and MARCO 0 for the frame that starts earlier.
// `reintento` becomes true when the dialog is shown again. A dialog left without a choice calls
// the export off before the table is touched (FramesOutcome::Cancelled); otherwise the codes of
// the chosen frames come back as DIASHORAST holds them in MARCOXML.
WrittenFrames TraspasaTramos(const seneca::School& school, const std::filesystem::path& qtemp,
                             FrameDialog& dialog, bool& reintento);

inline constexpr const char* kSinMarcosHorarios =
    "El archivo no tiene ningún Marco Horario (grupo JORNADAS_ESCOLARES), así que no se pueden "
    "traspasar los tramos horarios. La tabla DIASHORAST no se ha modificado.";

}  // namespace quimbo::exporting
