#include <windows.h>

#include <QTimer>
#include <QWidget>
#include <utility>

#include "platform/gui/host_window_watch.hpp"

namespace quimbo::platform {

namespace {

// Windows destroys a window's children with it, but a process whose window is gone lives on: the
// host's window is looked for four times a second (timers fire inside modal dialogs' loops too).
class HostWatch : public QObject {
  public:
    HostWatch(QWidget& window, HWND host, std::function<void()> whenGone)
        : QObject(&window), host_(host), whenGone_(std::move(whenGone)) {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, timer] {
            if (!IsWindow(host_) && whenGone_) {
                timer->stop();
                std::exchange(whenGone_, nullptr)();
            }
        });
        timer->start(250);
    }

  private:
    HWND host_;
    std::function<void()> whenGone_;
};

}  // namespace

void watchForeignWindow(QWidget& window, std::uint32_t handle, std::function<void()> whenGone) {
    const HWND host = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle));
    new HostWatch(window, host, std::move(whenGone));  // owned by the window
}

}  // namespace quimbo::platform
