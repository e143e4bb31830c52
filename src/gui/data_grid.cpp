#include "gui/data_grid.hpp"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "gui/focus_mark_style.hpp"

namespace quimbo::gui {

namespace {

// Line editors that take no more characters than the cell's field holds, never take a key
// pressed with Alt as text, and hand the grid the keys that leave it.
class FieldWidthDelegate : public QStyledItemDelegate {
  public:
    explicit FieldWidthDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        const QVariant width = index.data(kFieldWidthRole);
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && width.isValid()) {
            line->setMaxLength(width.toInt());
        }
        if (editor) {  // the cell being typed into carries the keyboard's mark too
            editor->setStyleSheet(
                QString("QLineEdit { border: 2px solid %1; }").arg(kKeyboardMarkColour.name()));
        }
        return editor;
    }

    // A text that wraps onto more lines keeps the room above and below them that the grid's
    // designed row gives a single line.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem oneLine = option;
        initStyleOption(&oneLine, index);
        oneLine.text = "0";
        const int asked =
            grid_->style()->sizeFromContents(QStyle::CT_ItemViewItem, &oneLine, {}, grid_).height();
        const int gridLine = grid_->showGrid() ? 1 : 0;
        const int room = grid_->verticalHeader()->defaultSectionSize() - gridLine - asked;
        return size + QSize(0, std::max(room, 0));
    }

    // The current cell carries the blue line of the keyboard's mark while the grid has the
    // keyboard: the style's own dotted frame is too faint to find.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (index != grid_->currentIndex() || !grid_->hasFocus()) {  // an editor marks itself
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(kKeyboardMarkColour, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        painter->restore();
    }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (isAltText(*key)) {
                return true;  // a shortcut that nothing answered: never a letter in the cell
            }
            if (const auto way = grid_->wayOut(*key)) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                grid_->leave(*way);
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Closed here, before the move: the base class would only queue the close, and
                // the move closes the editor first, so the queued close would find it gone.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                grid_->moveOnEnter();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

  private:
    DataGrid* grid_;
};

}  // namespace

bool isAltText(const QKeyEvent& event) {
    // Alt with Ctrl is AltGr on Windows, which types characters such as @ and €.
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier);
}

DataGrid::DataGrid(QWidget* parent) : QTableView(parent) {
    setItemDelegate(new FieldWidthDelegate(this));  // owned by the grid
}

std::optional<DataGrid::WayOut> DataGrid::wayOut(const QKeyEvent& event) const {
    const bool control = event.modifiers() & Qt::ControlModifier;
    const QModelIndex here = currentIndex();
    if (event.key() == Qt::Key_Backtab ||
        (event.key() == Qt::Key_Tab && (event.modifiers() & Qt::ShiftModifier))) {
        const bool first = !here.isValid() || (here.row() == 0 && here.column() == 0);
        return control || first ? std::optional(WayOut::Back) : std::nullopt;
    }
    if (event.key() != Qt::Key_Tab) {
        return std::nullopt;
    }
    const bool last =
        !model() || !here.isValid() ||
        (here.row() == model()->rowCount() - 1 && here.column() == model()->columnCount() - 1);
    return control || last ? std::optional(WayOut::Forward) : std::nullopt;
}

void DataGrid::leave(WayOut way) {
    // Focus moves on only from the grid itself, not from an editor being closed.
    setFocus(Qt::OtherFocusReason);
    // The widget's own move: the view's would hand the key back to the grid.
    QWidget::focusNextPrevChild(way == WayOut::Forward);
}

void DataGrid::commitOpenEditor() {
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused != this && isAncestorOf(focused)) {
        commitData(focused);
    }
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    if (isAltText(*event)) {
        event->ignore();  // a shortcut or nothing: never the start of an edit
        return;
    }
    if (const auto way = wayOut(*event)) {
        leave(*way);
        return;
    }
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QTableView::keyPressEvent(event);
        return;
    }
    moveOnEnter();
}

void DataGrid::moveOnEnter() {
    const QModelIndex here = currentIndex();
    if (!here.isValid()) {
        return;
    }
    if (here.column() + 1 < model()->columnCount()) {
        setCurrentIndex(model()->index(here.row(), here.column() + 1));
    } else if (here.row() + 1 < model()->rowCount()) {
        setCurrentIndex(firstEditableCell(here.row() + 1));
    }  // Enter in the last cell of the last row stays there: rows are never added
}

QModelIndex DataGrid::firstEditableCell(int row) const {
    for (int column = 0; column < model()->columnCount(); ++column) {
        const QModelIndex cell = model()->index(row, column);
        if (model()->flags(cell) & Qt::ItemIsEditable) {
            return cell;
        }
    }
    return model()->index(row, 0);
}

void DataGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    emit entered();
}

void DataGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    // An editor of the grid taking the focus does not leave the grid, nor does the window
    // losing the focus as it closes (the close box stores nothing).
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        return;
    }
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !isAncestorOf(focused)) {
        emit exited();
    }
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);  // commits an open editor first
    if (current.isValid() && previous.isValid() && current.row() != previous.row()) {
        emit rowLeft(previous.row());
    }
    if (current.isValid() && previous.isValid() && current.column() != previous.column()) {
        emit columnEntered(current.column());
    }
}

}  // namespace quimbo::gui
