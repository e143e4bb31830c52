// Signals held while files are moved: one that arrives during a hold ends the process only when
// the hold goes, by that same signal, wherever in the process it arrived; one the program ignores
// or handles itself is treated as before. Each case runs in a child process of its own, and the
// signals are sent to the whole process, as a kill or the terminal's Ctrl+C sends them.
#include "platform/held_signals.hpp"

#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/side_by_side.hpp"
#include "support/forked_child_posix.hpp"

namespace quimbo::platform {
namespace {

using test::mark;

void sendToProcess(int number) {
    kill(getpid(), number);
}

void markHandled(int) {
    mark("handled ");
}

// True when this thread blocks `signal`.
bool blockedHere(int number) {
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    return sigismember(&mask, number) == 1;
}

struct Case {
    const char* name;
    std::function<void(int number)> body;
    std::string marks;  // what the child wrote before it ended
    bool endsBySignal;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"sent while held",
         [](int number) {
             {
                 const HeldSignals held;
                 sendToProcess(number);
                 mark("held ");
             }
             mark("after ");
         },
         "held ", true},
        {"sent while nested holds last, the inner one gone first",
         [](int number) {
             {
                 const HeldSignals outer;
                 {
                     const HeldSignals inner;
                     sendToProcess(number);
                     mark("inner ");
                 }
                 mark("outer ");
             }
             mark("after ");
         },
         "inner outer ", true},
        {"sent from a piece of work run side by side inside the hold",
         [](int number) {
             {
                 const HeldSignals held;
                 runSideBySide(3, [number](std::size_t i) {
                     if (i == 0) {
                         sendToProcess(number);
                     }
                 });
                 mark("held ");
             }
             mark("after ");
         },
         "held ", true},
        {"reaching a thread started before the hold, which does not hold it",
         [](int number) {
             std::atomic<bool> go{false};
             std::thread other([number, &go] {
                 while (!go) {
                     std::this_thread::yield();
                 }
                 if (!blockedHere(number)) {
                     sendToProcess(number);  // taken by this thread, which does not block it
                 }
             });
             {
                 const HeldSignals held;
                 go = true;
                 other.join();
                 mark("held ");
             }
             mark("after ");
         },
         "held ", true},
        {"ignored by the program",
         [](int number) {
             signal(number, SIG_IGN);
             {
                 const HeldSignals held;
                 sendToProcess(number);
                 mark("held ");
             }
             mark("after ");
         },
         "held after ", false},
        {"handled by the program, whose handler runs once the hold goes",
         [](int number) {
             signal(number, markHandled);
             {
                 const HeldSignals held;
                 sendToProcess(number);
                 mark("held ");
             }
             mark("after ");
         },
         "held handled after ", false},
        {"not sent: the mask and the disposition are as they were",
         [](int number) {
             {
                 const HeldSignals held;
                 mark(blockedHere(number) ? "blocked " : "NOT BLOCKED ");
             }
             struct sigaction now {};
             sigaction(number, nullptr, &now);
             mark(blockedHere(number) ? "STILL BLOCKED " : "unblocked ");
             mark(now.sa_handler == SIG_DFL ? "default " : "CHANGED ");
         },
         "blocked unblocked default ", false},
    };
    return all;
}

TEST(HeldSignals, ASignalDuringAHoldIsActedOnAsBeforeOnceTheLastHoldGoes) {
    for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        for (const Case& c : cases()) {
            SCOPED_TRACE(std::string(strsignal(number)) + ", " + c.name);
            const test::ChildEnd end = test::runInChild([&] { c.body(number); });
            EXPECT_EQ(end.marks, c.marks);
            if (c.endsBySignal) {
                EXPECT_EQ(end.signal, number);
            } else {
                EXPECT_EQ(end.signal, 0);
                EXPECT_EQ(end.exitCode, 0);
            }
        }
    }
}

}  // namespace
}  // namespace quimbo::platform
