/*
 * Ends a finished run: sets the result handed to Tempario, keeps buttons enabled only when undone,
 * and closes the window in host mode.
 */
#include "app/run_end.hpp"

namespace quimbo::app {

void endFinishedRun(ProcessState& state, Seam& seam, bool undone) {
    // An undone run reports 0, as if nothing was done; otherwise 1, finished.
    state.resultado = undone ? 0 : 1;
    if (!undone) {
        seam.disableButtons();
    }
    if (state.inHostMode()) {
        seam.closeMainWindow();
    }
}

}  // namespace quimbo::app
