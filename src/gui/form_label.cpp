/*
 * Builds one of the forms' word-wrapped labels at fixed geometry; an empty style sheet is never
 * set, so such a label keeps its default look.
 */
#include "gui/form_label.hpp"

namespace quimbo::gui {

QLabel* formLabel(QWidget* parent, const char* name, const QRect& bounds, const QString& text,
                  const QFont& font, const QString& styleSheet, Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(bounds);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    label->setFont(font);
    if (!styleSheet.isEmpty()) {
        label->setStyleSheet(styleSheet);
    }
    return label;
}

}  // namespace quimbo::gui
