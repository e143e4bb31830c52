#include "gui/form_fonts.hpp"

#include <QFontDatabase>
#include <QStringList>

namespace quimbo::gui {

void substituteMissingFormFonts() {
    for (const char* face : {"MS Sans Serif", "Arial"}) {
        QFont::insertSubstitution(face, kSubstituteFace);
    }
}

QFont formFont(const char* face, int pointSize) {
    const QStringList installed = QFontDatabase::families();
    const bool useSubstitute = !installed.contains(face, Qt::CaseInsensitive) &&
                               installed.contains(kSubstituteFace, Qt::CaseInsensitive);
    // With neither installed, the substitution set up with the application still applies.
    return QFont(useSubstitute ? kSubstituteFace : face, pointSize);
}

}  // namespace quimbo::gui
