#pragma once

// The one way the forms make their labels: designed name (also the objectName), geometry, word
// wrap, font, style sheet and alignment.

#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>

namespace quimbo::gui {

// Labels are laid out from the top-left unless the form says otherwise (QLabel's own default,
// left and vertically centred, is what the time-frame dialog's labels keep).
QLabel* formLabel(QWidget* parent, const char* name, const QRect& bounds, const QString& text,
                  const QFont& font, const QString& styleSheet = {},
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

}  // namespace quimbo::gui
