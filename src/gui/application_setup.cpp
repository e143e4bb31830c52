#include "gui/application_setup.hpp"

#include <QApplication>

#include "gui/focus_mark_style.hpp"
#include "gui/form_fonts.hpp"
#include "gui/message_box.hpp"
#include "gui/qt_translations.hpp"

namespace quimbo::gui {

void prepareApplication(QApplication& application) {
    // No display name: Qt would append it to every caption (" — TransQuimboSeneca"), and the
    // captions are fixed texts. Message boxes carry the application's title as their own.
    QApplication::setApplicationName(kApplicationTitle);
    loadSpanishQtTexts(application);
    QApplication::setStyle(new FocusMarkStyle);  // owned by the application
    substituteMissingFormFonts();
}

}  // namespace quimbo::gui
