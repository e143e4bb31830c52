#include "gui/file_columns.hpp"

#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPointer>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

namespace quimbo::gui {

namespace {

// Every column after the name as wide as its title and the widest text of the rows laid out now,
// and the name's column, which Qt makes far wider than most names, giving up what the others need
// to be seen without scrolling (a longer name is shortened, as Qt does anyway).
void fitColumns(QTreeView& view) {
    QHeaderView* header = view.header();
    const QAbstractItemView& rows = view;  // where the view's measure of a column is public
    const auto needed = [&](int c) {
        return std::max(rows.sizeHintForColumn(c), header->sectionSizeHint(c));
    };
    int others = 0;
    for (int c = 1; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) {
            continue;
        }
        const int width = needed(c);
        if (header->sectionSize(c) < width) {
            header->resizeSection(c, width);
        }
        // The last column stretches over whatever room is left: it takes only what it needs.
        others += c == header->count() - 1 ? width : header->sectionSize(c);
    }
    const int room = view.viewport()->width() - others;
    const int current = header->sectionSize(0);
    const int name = current > room ? room : std::max(current, std::min(needed(0), room));
    header->resizeSection(0, std::max(name, header->sectionSizeHint(0)));
}

// Watches the dialog's showing: Qt makes the dialog's own widgets only when it is not native,
// which may be decided after the dialog was made.
class FileColumnsWatch : public QObject {
  public:
    explicit FileColumnsWatch(QFileDialog& dialog) : QObject(&dialog), dialog_(dialog) {
        dialog.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == &dialog_ && event->type() == QEvent::Show) {
            attach();
            fitSoon();
        }
        return QObject::eventFilter(object, event);
    }

  private:
    void attach() {
        if (view_) {
            return;
        }
        auto* view = dialog_.findChild<QTreeView*>("treeView");
        auto* files = dialog_.findChild<QFileSystemModel*>();
        if (!view || !files) {
            return;
        }
        view_ = view;
        connect(files, &QFileSystemModel::directoryLoaded, this, [this] { fitSoon(); });
    }

    // Once the view has laid out what has just come in.
    void fitSoon() {
        QTimer::singleShot(0, this, [this] {
            if (view_) {
                fitColumns(*view_);
            }
        });
    }

    QFileDialog& dialog_;
    QPointer<QTreeView> view_;
};

}  // namespace

void keepFileColumnsReadable(QFileDialog& dialog) {
    new FileColumnsWatch(dialog);  // owned by the dialog
}

}  // namespace quimbo::gui
