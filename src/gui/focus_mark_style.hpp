#pragma once

// The style of the whole window: the system's own, with the button that has the keyboard focus
// clearly marked (the system's mark is a faint line that people using the keyboard miss).

#include <QColor>
#include <QProxyStyle>

namespace quimbo::gui {

// The blue of the keyboard's mark: the focused button's ring and the grid's current cell.
inline const QColor kKeyboardMarkColour(0x00, 0x50, 0xC8);

class FocusMarkStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace quimbo::gui
