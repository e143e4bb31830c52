#pragma once

// Qt's own texts in Spanish: where they are looked for, and their installation.

#include <QStringList>

class QCoreApplication;

namespace quimbo::gui {

// Where Qt's Spanish texts are looked for: the folder "translations" beside the program (where
// the Windows package puts them), then Qt's own translations folder.
QStringList qtTranslationFolders();

// Installs Qt's Spanish texts (qtbase_es: the file dialog, the editors' context menus...) for
// every system locale. Returns false when no folder holds them; Qt's English then remains.
bool loadSpanishQtTexts(QCoreApplication& application);

}  // namespace quimbo::gui
