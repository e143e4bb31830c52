#include "gui/screen_fit.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace quimbo::gui {

namespace {

// One axis: the designed start and length of the frame's rectangle inside [low, low + room).
std::pair<int, int> placeOnAxis(int start, int length, int low, int room) {
    if (length >= room) {
        return {low, room};
    }
    return {std::clamp(start, low, low + room - length), length};
}

}  // namespace

QMargins expectedFrame(const QWidget& window) {
    const QStyle* style = window.style();
    const int border = std::max(style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth), 4);
    const int title = std::max(style->pixelMetric(QStyle::PM_TitleBarHeight), 24);
    return {border, title + border, border, border};
}

QRect placeInside(const QRect& designed, const QMargins& frame, const QRect& available) {
    const int outerWidth = designed.width() + frame.left() + frame.right();
    const int outerHeight = designed.height() + frame.top() + frame.bottom();
    const auto [x, width] = placeOnAxis(designed.x(), outerWidth, available.x(), available.width());
    const auto [y, height] =
        placeOnAxis(designed.y(), outerHeight, available.y(), available.height());
    return {x, y, width - frame.left() - frame.right(), height - frame.top() - frame.bottom()};
}

void scrollWhenCut(QWidget& window, QWidget& panel) {
    auto* area = new QScrollArea(&window);
    area->setObjectName("scrollWhenCut");
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(false);  // the form keeps its designed size
    area->setWidget(&panel);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
}

void fitToScreen(QWidget& window, const QRect& designed, const QRect& available) {
    const QMargins frame = expectedFrame(window);
    QRect placed = placeInside(designed, frame, available);
    // A form cut in one direction scrolls in it, and its scroll bar takes room from the other:
    // the window grows by the bar where the screen allows, so that one bar is enough.
    const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QRect withBars = designed;
    if (placed.height() < designed.height()) {
        withBars.setWidth(designed.width() + bar);
    }
    if (placed.width() < designed.width()) {
        withBars.setHeight(designed.height() + bar);
    }
    if (withBars != designed) {
        placed = placeInside(withBars, frame, available);
    }
    window.setFixedSize(placed.size());
    window.move(placed.topLeft());
}

void fitToScreen(QWidget& window, const QRect& designed) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen) {
        fitToScreen(window, designed, screen->availableGeometry());
    }
}

}  // namespace quimbo::gui
