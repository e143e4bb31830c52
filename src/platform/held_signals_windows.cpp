#include <windows.h>

#include <condition_variable>
#include <mutex>

#include "platform/held_signals.hpp"

namespace quimbo::platform {

namespace {

std::mutex holdsGuard;
std::condition_variable lastHoldGone;
int holds = 0;

// The system calls the console's handlers on a thread of their own, the last registered first.
// While a hold lasts this one keeps that thread waiting; then it lets the other handlers and the
// system's own end the program as Ctrl+C, Ctrl+Break or the closed window would have. Closing the
// window gives the handlers a few seconds before the system ends the program regardless, more
// than the moves of a set of tables take.
BOOL WINAPI waitForLastHold(DWORD) {
    std::unique_lock<std::mutex> lock(holdsGuard);
    lastHoldGone.wait(lock, [] { return holds == 0; });
    return FALSE;
}

// Registered once, at the first hold, and never removed: removing a handler while the system runs
// the handlers would wait for this one, which may be waiting for the hold to go.
void registerHandlerOnce() {
    static std::once_flag registered;
    std::call_once(registered, [] { SetConsoleCtrlHandler(waitForLastHold, TRUE); });
}

}  // namespace

HeldSignals::HeldSignals() {
    registerHandlerOnce();
    const std::lock_guard<std::mutex> lock(holdsGuard);
    ++holds;
}

HeldSignals::~HeldSignals() {
    {
        const std::lock_guard<std::mutex> lock(holdsGuard);
        --holds;
    }
    lastHoldGone.notify_all();
}

}  // namespace quimbo::platform
