#pragma once

// The icons of the forms' buttons (the tick of "Aceptar", the cross of "Salir"…), read from the
// pictures that Qt carries for its styles rather than looked up in the desktop's icon theme: the
// same icons on every system, and a start that does not search the theme's folders for them.

#include <QIcon>
#include <QStyle>

namespace quimbo::gui {

// SP_DialogApplyButton, SP_DialogCloseButton or SP_DialogCancelButton as Qt's own pictures;
// any other, or one whose pictures this Qt lacks, as `widget`'s style gives it.
QIcon buttonIcon(QStyle::StandardPixmap which, const QWidget& widget);

}  // namespace quimbo::gui
