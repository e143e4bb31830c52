#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/gui/host_dpi.hpp"

namespace quimbo::platform {

namespace {

// Windows 10's calls, looked up so that the program still starts where they are missing.
using ContextOfWindow = HANDLE(WINAPI*)(HWND);
using AwarenessOfContext = int(WINAPI*)(HANDLE);
using SameContexts = BOOL(WINAPI*)(HANDLE, HANDLE);

template <typename Function>
Function user32(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// Qt's own scale of awareness: 0 unaware, 1 system, 2 per monitor, 3 per monitor v2.
int awarenessOf(HWND window) {
    const auto contextOf = user32<ContextOfWindow>("GetWindowDpiAwarenessContext");
    const auto awarenessOfContext =
        user32<AwarenessOfContext>("GetAwarenessFromDpiAwarenessContext");
    const auto same = user32<SameContexts>("AreDpiAwarenessContextsEqual");
    if (!contextOf || !awarenessOfContext || !same) {
        return -1;
    }
    const HANDLE context = contextOf(window);
    const auto perMonitorV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
    if (same(context, perMonitorV2)) {
        return 3;
    }
    return awarenessOfContext(context);
}

}  // namespace

void adoptHostDpiAwareness(std::uint32_t handle) {
    const HWND host = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle));
    if (!IsWindow(host) || std::getenv("QT_QPA_PLATFORM")) {
        return;  // no such window, or a platform chosen by the caller (the tests' offscreen one)
    }
    const int awareness = awarenessOf(host);
    if (awareness < 0 || awareness > 3) {
        return;
    }
    // Qt's Windows platform sets the process's awareness from this option when it starts.
    const std::string option = "QT_QPA_PLATFORM=windows:dpiawareness=" + std::to_string(awareness);
    _putenv(option.c_str());
}

}  // namespace quimbo::platform
