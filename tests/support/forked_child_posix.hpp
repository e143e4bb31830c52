#pragma once

// A piece of a test run in a child process of its own (POSIX only), for what ends a process: how
// the child ended, and what it wrote on the way.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace quimbo::test {

struct ChildEnd {
    int signal = 0;     // the signal that ended the child; 0 when it exited
    int exitCode = -1;  // its exit code when it exited
    std::string marks;  // what it wrote with `mark`, in order
};

// The descriptor on which the running child writes its marks.
inline int& markDescriptor() {
    static int descriptor = -1;
    return descriptor;
}

// Written by the child as it passes a point; safe in a signal handler.
inline void mark(const char* text) {
    std::size_t length = 0;
    while (text[length] != '\0') {
        ++length;
    }
    [[maybe_unused]] const ssize_t written = write(markDescriptor(), text, length);
}

// Runs `body` in a forked child that exits with 0 when it returns (2 when it throws), and tells
// how the child ended. A core dump is never written, so that SIGQUIT leaves nothing behind.
inline ChildEnd runInChild(const std::function<void()>& body) {
    int marks[2];
    if (pipe(marks) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(marks[0]);
        markDescriptor() = marks[1];
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        try {
            body();
        } catch (...) {
            _exit(2);
        }
        _exit(0);
    }
    close(marks[1]);
    ChildEnd end;
    char buffer[256];
    for (ssize_t got; (got = read(marks[0], buffer, sizeof buffer)) > 0;) {
        end.marks.append(buffer, static_cast<std::size_t>(got));
    }
    close(marks[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        end.signal = WTERMSIG(status);
    } else if (WIFEXITED(status)) {
        end.exitCode = WEXITSTATUS(status);
    }
    return end;
}

}  // namespace quimbo::test
