/*
 * Each control is drawn as the wrapped system style draws it; an enabled push button with the
 * keyboard focus then also gets a two-pixel blue rectangle inset inside its face.
 */
#include "gui/focus_mark_style.hpp"

#include <QPainter>
#include <QStyleOption>

namespace quimbo::gui {

void FocusMarkStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element != CE_PushButton || !(option->state & State_HasFocus) ||
        !(option->state & State_Enabled)) {
        return;
    }
    // The painter is saved and restored so that this pen, brush and antialiasing never reach what
    // the style paints next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(kKeyboardMarkColour, 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(2, 2, -3, -3));
    painter->restore();
}

}  // namespace quimbo::gui
