#pragma once

// The list of the step backs kept, from which the user picks the working tables to go back to,
// and the hook through which tests pick one.

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>

class QListWidget;

namespace quimbo::gui {

// The button that takes the step back chosen.
inline constexpr const char* kVolverALasElegidas = "Volver a las tablas elegidas…";

// The dialog: a sentence, the list (the most recent first, selected), "Volver a las tablas
// elegidas…" and "Cancelar". Enter or a double click on a line takes it.
class StepBackChooser : public QDialog {
  public:
    StepBackChooser(QWidget* parent, const QStringList& lines);
    // The index of the line chosen; nothing when none is.
    std::optional<int> chosen() const;

  private:
    QListWidget* list_;
};

// Shows `lines` (one per step back, the most recent first, selected) and returns the index of the
// one chosen; nothing when the user cancels (Escape, the close box, "Cancelar").
std::optional<int> chooseStepBack(QWidget* parent, const QStringList& lines);

// Tests replace the dialog by a function that sees the lines and answers; an empty function
// restores it.
using StepBackPresenter = std::function<std::optional<int>(const QStringList& lines)>;
void setStepBackPresenterForTesting(StepBackPresenter presenter);

}  // namespace quimbo::gui
