#include <pthread.h>
#include <signal.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>

#include "platform/held_signals.hpp"

namespace quimbo::platform {

namespace {

// What ends a program run from a terminal or a session: Ctrl+C, a kill, the terminal closed,
// Ctrl+\.
constexpr std::array<int, 4> kHeld = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

sigset_t heldSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kHeld) {
        sigaddset(&set, signal);
    }
    return set;
}

// The holds of the whole process, and the dispositions the program had before the first of them.
std::mutex& holdsGuard() {
    static std::mutex guard;
    return guard;
}
int holds = 0;
std::array<struct sigaction, kHeld.size()> dispositionsBefore{};
std::array<bool, kHeld.size()> kept{};

// The first held signal that reached a thread which was not holding it (one of the window's own
// threads, say): kept here and delivered when the last hold goes. Lock-free, so that the handler
// may set it while another thread reads it.
std::atomic<int> caught{0};
static_assert(std::atomic<int>::is_always_lock_free);

void keep(int signal) {
    int none = 0;
    caught.compare_exchange_strong(none, signal);
}

// The holds of this thread; only the outermost blocks the signals and unblocks them.
thread_local int holdsHere = 0;
thread_local sigset_t maskBefore;

// Every held signal that the program does not ignore is kept by `keep` from now on.
void keepSignals() {
    caught = 0;
    struct sigaction keeper {};
    keeper.sa_handler = keep;
    keeper.sa_mask = heldSet();
    keeper.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kHeld.size(); ++i) {
        kept[i] = false;
        if (sigaction(kHeld[i], nullptr, &dispositionsBefore[i]) != 0) {
            continue;
        }
        const bool ignored = (dispositionsBefore[i].sa_flags & SA_SIGINFO) == 0 &&
                             dispositionsBefore[i].sa_handler == SIG_IGN;
        kept[i] = !ignored && sigaction(kHeld[i], &keeper, nullptr) == 0;
    }
}

// The program's own dispositions back; gives the signal kept meanwhile, 0 when none was.
int stopKeeping() {
    for (std::size_t i = 0; i < kHeld.size(); ++i) {
        if (kept[i]) {
            sigaction(kHeld[i], &dispositionsBefore[i], nullptr);
        }
    }
    return caught.exchange(0);
}

}  // namespace

HeldSignals::HeldSignals() {
    {
        const std::lock_guard<std::mutex> lock(holdsGuard());
        if (holds++ == 0) {
            keepSignals();
        }
    }
    if (holdsHere++ == 0) {
        const sigset_t held = heldSet();
        pthread_sigmask(SIG_BLOCK, &held, &maskBefore);
    }
}

HeldSignals::~HeldSignals() {
    int signal = 0;
    {
        const std::lock_guard<std::mutex> lock(holdsGuard());
        if (--holds == 0) {
            signal = stopKeeping();
        }
    }
    // A signal that waited blocked in this thread is delivered here, as the program would have
    // taken it; one kept from another thread is sent again once the mask is as it was.
    if (--holdsHere == 0) {
        pthread_sigmask(SIG_SETMASK, &maskBefore, nullptr);
    }
    if (signal != 0) {
        raise(signal);
    }
}

}  // namespace quimbo::platform
