// clang-format off
#include <windows.h>
#include <shellapi.h>  // needs windows.h before it
// clang-format on
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>

#include "platform/console.hpp"
#include "platform/windows_text.hpp"

namespace quimbo::platform {

std::vector<std::string> argumentsAsUtf8(int argc, char** argv) {
    // argv comes in the ANSI code page, which cannot hold every name; the wide command line can.
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) {
        return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    }
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        arguments.push_back(utf8FromWide(wide[i], static_cast<int>(wcslen(wide[i]))));
    }
    LocalFree(wide);
    return arguments;
}

namespace {

// The code page the console had before the program changed it; 0 while unchanged.
UINT previousOutputCodePage = 0;

void restoreOutputCodePage() {
    if (previousOutputCodePage != 0) {
        SetConsoleOutputCP(previousOutputCodePage);
    }
}

// Ctrl+C, Ctrl+Break or the console window closed: the code page goes back, and the system's
// own handling then ends the program as usual.
BOOL WINAPI onConsoleEnd(DWORD) {
    restoreOutputCodePage();
    return FALSE;
}

}  // namespace

Utf8Console::Utf8Console() {
    // Without a console (output redirected by a program that has none) there is nothing to set.
    previousOutputCodePage = GetConsoleOutputCP();
    if (previousOutputCodePage != 0) {
        SetConsoleCtrlHandler(onConsoleEnd, TRUE);
        SetConsoleOutputCP(CP_UTF8);
    }
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

Utf8Console::~Utf8Console() {
    std::fflush(stdout);
    std::fflush(stderr);
    restoreOutputCodePage();
    if (previousOutputCodePage != 0) {
        SetConsoleCtrlHandler(onConsoleEnd, FALSE);
    }
}

}  // namespace quimbo::platform
