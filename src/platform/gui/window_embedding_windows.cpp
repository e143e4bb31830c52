// clang-format off
#include <windows.h>
#include <htmlhelp.h>  // needs windows.h before it
// clang-format on

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "platform/gui/window_embedding.hpp"

namespace quimbo::platform {

namespace {

// A child window of another program's window does not take the keyboard when it is clicked, as
// a top-level window would: it takes it here, and the widget clicked then gets it from Qt.
class KeyboardOnClick : public QObject, public QAbstractNativeEventFilter {
  public:
    KeyboardOnClick(QWidget& window, HWND own) : QObject(&window), own_(own) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~KeyboardOnClick() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    KeyboardOnClick(const KeyboardOnClick&) = delete;
    KeyboardOnClick& operator=(const KeyboardOnClick&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const auto* msg = static_cast<const MSG*>(message);
        const bool press = msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN ||
                           msg->message == WM_MBUTTONDOWN;
        if (type == "windows_generic_MSG" && press &&
            (msg->hwnd == own_ || IsChild(own_, msg->hwnd)) && GetFocus() != own_ &&
            !IsChild(own_, GetFocus())) {
            SetFocus(own_);
        }
        return false;  // Qt handles the click as usual
    }

  private:
    HWND own_;
};

}  // namespace

bool embedInForeignWindow(QWidget& window, std::uint32_t handle) {
    const QString platform = QGuiApplication::platformName();
    // Window handles are 32-bit values even in a 64-bit process, so Tempario's number is whole.
    const HWND host = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle));
    if (platform != "windows" || !IsWindow(host)) {
        return false;
    }
    QWindow* foreign = QWindow::fromWinId(reinterpret_cast<WId>(host));
    if (!foreign) {
        return false;
    }
    const HWND own = reinterpret_cast<HWND>(window.winId());
    window.windowHandle()->setParent(foreign);
    // A child window without a frame of its own, at the host's top-left corner; Qt keeps the
    // popup style of a top-level window, which would take the keyboard focus away from it.
    LONG_PTR style = GetWindowLongPtrW(own, GWL_STYLE);
    style &= ~static_cast<LONG_PTR>(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU);
    style |= WS_CHILD | WS_CLIPSIBLINGS;
    SetWindowLongPtrW(own, GWL_STYLE, style);
    SetParent(own, host);
    SetWindowPos(own, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOACTIVATE);
    new KeyboardOnClick(window, own);  // owned by the window
    return true;
}

bool openSystemHelp(const std::filesystem::path& chmFile, std::uint32_t context, bool contents) {
    // HTML Help is loaded when first asked for: a system without it gets the program's own
    // help window instead of failing to start.
    using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);
    static const HtmlHelpFunction htmlHelp = [] {
        HMODULE library = LoadLibraryW(L"hhctrl.ocx");
        return library ? reinterpret_cast<HtmlHelpFunction>(
                             reinterpret_cast<void*>(GetProcAddress(library, "HtmlHelpW")))
                       : nullptr;
    }();
    if (!htmlHelp) {
        return false;
    }
    const HWND viewer = contents ? htmlHelp(nullptr, chmFile.c_str(), HH_DISPLAY_TOC, 0)
                                 : htmlHelp(nullptr, chmFile.c_str(), HH_HELP_CONTEXT, context);
    return viewer != nullptr;
}

}  // namespace quimbo::platform
