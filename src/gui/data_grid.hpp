#pragma once

// The course dialog's data-aware grid: how its keys move, what its editors take and what it
// reports.

#include <QTableView>
#include <optional>

namespace quimbo::gui {

// The most characters that a cell's field holds; the cell's editor takes no more than that.
inline constexpr int kFieldWidthRole = Qt::UserRole + 1;

// A key pressed with Alt (and not Ctrl, which with Alt is AltGr): a shortcut, never text.
bool isAltText(const QKeyEvent& event);

// The course dialog's data-aware grid: Enter moves to the next column, and from the last one to
// the next row's first editable column; Tab moves from cell to cell, and Ctrl+Tab, or Tab from the
// last cell (Shift+Tab from the first), leaves the grid; a key with Alt never types; editors take
// no more characters than the field holds; focus entering and leaving and moves to another row
// are reported, and an open editor can be committed at will.
class DataGrid : public QTableView {
    Q_OBJECT
  public:
    enum class WayOut { Forward, Back };

    explicit DataGrid(QWidget* parent = nullptr);
    void commitOpenEditor();
    // Whether `event` leaves the grid from the current cell, and which way.
    std::optional<WayOut> wayOut(const QKeyEvent& event) const;
    void leave(WayOut way);
    // Enter's move: to the next column, and from the last one to the next row's first editable
    // column; the last row's last cell stays where it is.
    void moveOnEnter();

  signals:
    void entered();
    void exited();
    void columnEntered(int column);
    void rowLeft(int row);  // the current cell has moved to another row

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    QModelIndex firstEditableCell(int row) const;
};

}  // namespace quimbo::gui
