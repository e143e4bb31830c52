#pragma once

// Holding back what would end the program (Ctrl+C, a kill, the console window closed) while a
// set of files is moved, so that the program only ends once the set is whole.

namespace quimbo::platform {

// For as long as it lives, a request to end the program waits, and when the last one goes the
// program ends as the request would have ended it at once. Holds may nest, and may be entered
// from more than one thread; only when the last of them goes is a held request acted on.
//
// POSIX: SIGINT, SIGTERM, SIGHUP and SIGQUIT are blocked in the holding thread (threads started
// inside inherit that), and kept by a small handler when they reach any other thread. When the
// last hold goes the program's own dispositions come back and a held signal is delivered with
// them: by default the process ends by that signal, as it would have (an ignored one stays
// ignored).
//
// Windows: a console handler keeps Ctrl+C, Ctrl+Break and the console window's closing waiting
// until the last hold goes, then lets the system end the program as usual. A window's log-off or
// shut-down (WM_QUERYENDSESSION) is not held here.
class HeldSignals {
  public:
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;
};

}  // namespace quimbo::platform
