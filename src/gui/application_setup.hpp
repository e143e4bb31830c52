#pragma once

// The set-up that every start of the GUI shares: the program's, its tests' and the screenshot
// tool's.

class QApplication;

namespace quimbo::gui {

// What the program sets up before its first window: its name, Qt's own texts in Spanish and the
// fonts that stand in for the forms' fonts where those are missing. The program, its tests and
// its screenshots all start with it, so that they show the same texts and fonts.
void prepareApplication(QApplication& application);

}  // namespace quimbo::gui
