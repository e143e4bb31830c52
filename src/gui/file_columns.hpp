#pragma once

// The file dialog's list of files with every column wide enough for its title and its texts.

class QFileDialog;

namespace quimbo::gui {

// Widens the columns of `dialog`'s list of files, in its detailed view, to their titles and to
// the texts of the files listed, whenever the dialog is shown and whenever a folder has been read,
// the name's column making room for them: Qt's first widths are made for English texts
// ("Última modificación" and "46,29 KiB" are cut), and the widths it saved from an earlier run
// may be narrower still. A native dialog has no such list, and is left as it is.
void keepFileColumnsReadable(QFileDialog& dialog);

}  // namespace quimbo::gui
