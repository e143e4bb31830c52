#include "platform/gui/window_embedding.hpp"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace quimbo::platform {

bool embedInForeignWindow(QWidget& window, std::uint32_t handle) {
    const QString platform = QGuiApplication::platformName();
    if (platform == "offscreen" || platform == "minimal") {
        return false;  // no foreign windows to reach
    }
    QWindow* foreign = QWindow::fromWinId(static_cast<WId>(handle));
    if (!foreign) {
        return false;
    }
    window.winId();  // make sure the widget has its native window
    window.windowHandle()->setParent(foreign);
    return true;
}

bool openSystemHelp(const std::filesystem::path&, std::uint32_t, bool) {
    return false;  // no system viewer: the program shows its own help window
}

}  // namespace quimbo::platform
