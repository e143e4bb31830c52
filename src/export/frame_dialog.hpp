#pragma once

// The time-frame dialog as the time-frames step sees it: its interface, which each front end
// implements.

#include <string>

namespace quimbo::exporting {

// What the time-frame dialog hands back after it has closed.
struct FrameChoice {
    bool seleccionCorrecta = false;
    std::string marcosSeleccionados;  // 10 characters per chosen frame
    // The user left the dialog without choosing (its "Cancelar", Escape, the close box): the
    // whole export is called off.
    bool cancelled = false;
};

// The time-frame dialog as the time-frames step sees it: a fresh, modal showing per call. An
// implementation that cannot offer any frame throws quimbo::Error instead of returning.
class FrameDialog {
  public:
    virtual ~FrameDialog() = default;
    virtual FrameChoice choose() = 0;
};

}  // namespace quimbo::exporting
