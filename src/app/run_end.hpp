#pragma once

// How both runs end once their work is done and the user has been told: what Tempario is handed,
// the buttons, and the window closing in host mode.

#include "app/process_state.hpp"
#include "app/seam.hpp"

namespace quimbo::app {

// Resultado 1 and both buttons disabled; when the user undid the run from its message, Resultado
// 0 and the buttons left as they are. In host mode the main window then closes either way.
void endFinishedRun(ProcessState& state, Seam& seam, bool undone = false);

}  // namespace quimbo::app
