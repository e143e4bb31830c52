#pragma once

// Where a window of designed geometry opens on a screen whose usable area is smaller than the
// design assumed (a laptop at 125-175 % scaling, the taskbar excluded).

#include <QMargins>
#include <QRect>

class QWidget;

namespace quimbo::gui {

// The frame that the system adds around a window's client area, as far as it can be known before
// the window is shown: a title bar and thin borders.
QMargins expectedFrame(const QWidget& window);

// Where a window opens and how large its client area is, on a screen whose usable area is
// `available`. `designed` and the result give, as the forms are laid out, the position of the
// window's frame and the size of its client area; `frame` is what lies between the two. The
// designed place where the whole window fits there; else moved just enough to fit; where even its
// size does not fit, as large as the area allows, from the area's top (and left) edge.
QRect placeInside(const QRect& designed, const QMargins& frame, const QRect& available);

// Puts `panel`, the designed form that fills `window`, in a frameless scroll area that fills the
// window: where the window is cut down to fit the screen, the rest of the form scrolls into view.
void scrollWhenCut(QWidget& window, QWidget& panel);

// Places a top-level window by placeInside on its screen's usable area (or on `available`),
// fixing its size to the result: a window cut down shows its contents through scroll bars.
void fitToScreen(QWidget& window, const QRect& designed, const QRect& available);
void fitToScreen(QWidget& window, const QRect& designed);

}  // namespace quimbo::gui
