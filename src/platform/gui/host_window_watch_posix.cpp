#include <xcb/xcb.h>  // event layouts only: the events come through Qt's connection

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <utility>

#include "platform/gui/host_window_watch.hpp"

namespace quimbo::platform {

namespace {

// The X server destroys a window's children with it: the destruction of the embedded window that
// Qt did not ask for means that the host's window is gone. Qt listens for its windows' structure
// events, so the notice reaches this filter even inside a modal dialog's event loop.
class HostDestroyed : public QObject, public QAbstractNativeEventFilter {
  public:
    HostDestroyed(QWidget& window, std::function<void()> whenGone)
        : QObject(&window), own_(window.winId()), whenGone_(std::move(whenGone)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~HostDestroyed() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    HostDestroyed(const HostDestroyed&) = delete;
    HostDestroyed& operator=(const HostDestroyed&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) == XCB_DESTROY_NOTIFY &&
            reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == own_ &&
            whenGone_) {
            std::exchange(whenGone_, nullptr)();
        }
        return false;
    }

  private:
    WId own_;
    std::function<void()> whenGone_;
};

}  // namespace

void watchForeignWindow(QWidget& window, std::uint32_t, std::function<void()> whenGone) {
    if (QGuiApplication::platformName() == "xcb") {
        new HostDestroyed(window, std::move(whenGone));  // owned by the window
    }
}

}  // namespace quimbo::platform
