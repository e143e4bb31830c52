#include <windows.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/gui/host_dpi.hpp"

namespace quimbo::platform {

namespace {

// Windows 10's calls, looked up so that the program still starts where they are missing.
using ContextOfWindow = HANDLE(WINAPI*)(HWND);
using AwarenessOfContext = int(WINAPI*)(HANDLE);
using SameContexts = BOOL(WINAPI*)(HANDLE, HANDLE);
using SetProcessContext = BOOL(WINAPI*)(HANDLE);
using DpiOfWindow = UINT(WINAPI*)(HWND);

template <typename Function>
Function user32(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

HANDLE contextOf(int awareness) {
    // DPI_AWARENESS_CONTEXT_UNAWARE (-1), SYSTEM_AWARE (-2), PER_MONITOR_AWARE (-3) and
    // PER_MONITOR_AWARE_V2 (-4).
    return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-1 - awareness));
}

// Qt's own scale of awareness: 0 unaware, 1 system, 2 per monitor, 3 per monitor v2; -1 where
// the system cannot tell.
int awarenessOf(HWND window) {
    const auto context = user32<ContextOfWindow>("GetWindowDpiAwarenessContext");
    const auto awareness = user32<AwarenessOfContext>("GetAwarenessFromDpiAwarenessContext");
    const auto same = user32<SameContexts>("AreDpiAwarenessContextsEqual");
    if (!context || !awareness || !same) {
        return -1;
    }
    const HANDLE hostContext = context(window);
    return same(hostContext, contextOf(3)) ? 3 : awareness(hostContext);
}

UINT screenDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

}  // namespace

void adoptHostDpiAwareness(std::uint32_t handle) {
    const HWND host = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle));
    if (!IsWindow(host) || qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        return;  // no such window, or a platform chosen by the caller (the tests' offscreen one)
    }
    const int awareness = awarenessOf(host);
    if (awareness >= 0 && awareness <= 3) {
        // Taken now, before any window exists; Qt is told so that it does not try its own.
        if (const auto set = user32<SetProcessContext>("SetProcessDpiAwarenessContext")) {
            set(contextOf(awareness));
        }
        qputenv("QT_QPA_PLATFORM", "windows:dpiawareness=" + QByteArray::number(awareness));
    }
    // Where the system would not give this process Tempario's awareness (or Tempario's window
    // keeps another scaling than the screen's), the form is drawn at the scaling of Tempario's
    // window all the same: Qt's own scaling times this factor.
    const auto dpiOfWindow = user32<DpiOfWindow>("GetDpiForWindow");
    const UINT hostDpi = dpiOfWindow ? dpiOfWindow(host) : 0;
    const UINT ownDpi = screenDpi();
    if (hostDpi > 0 && hostDpi != ownDpi) {
        qputenv("QT_SCALE_FACTOR",
                QByteArray::number(static_cast<double>(hostDpi) / ownDpi, 'f', 4));
    }
}

}  // namespace quimbo::platform
