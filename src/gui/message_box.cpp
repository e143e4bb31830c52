#include "gui/message_box.hpp"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <algorithm>

#include "text/invisible_characters.hpp"

namespace quimbo::gui {

namespace {

MessagePresenter& presenter() {
    static MessagePresenter instance;
    return instance;
}

// QMessageBox sizes itself by its text alone, so a short text would cut the caption: a spacer in
// its layout keeps it as wide as the caption, the title bar's buttons and a margin need.
void makeRoomForTheCaption(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) {
        return;
    }
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int titleBarButtons = 3 * box.style()->pixelMetric(QStyle::PM_TitleBarButtonSize);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) +
                      titleBarButtons + 6 * box.style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// QMessageBox keeps itself narrower than the screen less 480 pixels (at most 1000), or the whole
// screen when it is 1024 wide or less, whatever its buttons need: a row of long captions (the
// question on the work done in Tempario, an export's end) is then cut at 125 % and 150 %. Such a
// row becomes a column, where each button has the box's width.
void keepEveryCaptionWhole(QMessageBox& box) {
    auto* row = box.findChild<QDialogButtonBox*>("qt_msgbox_buttonbox");
    const QScreen* screen = box.screen();
    if (!row || !screen) {
        return;
    }
    const int screenWidth = screen->availableGeometry().width();
    const int limit = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    const int spacing = box.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    int needed = 2 * box.style()->pixelMetric(QStyle::PM_LayoutLeftMargin) +
                 2 * box.style()->pixelMetric(QStyle::PM_LayoutRightMargin);
    for (const QAbstractButton* button : box.buttons()) {
        needed += button->sizeHint().width() + std::max(spacing, 6);
    }
    row->setOrientation(needed > limit ? Qt::Vertical : Qt::Horizontal);
}

// Decides the buttons' orientation as the box is shown, with every button added by then and
// before the box works out its size.
class CaptionKeeper : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                keepEveryCaptionWhole(*box);
            }
        }
        return false;
    }
};

// A message may quote a file's names: what cannot be shown is named, never shown raw.
QString visible(const QString& text) {
    return QString::fromStdString(text::withInvisibleNamed(text.toStdString()));
}

QMessageBox* createBox(QWidget* parent, const QString& text, const QStringList& buttons) {
    auto* box = new QMessageBox(parent);  // owned by its parent; deleted on close otherwise
    box->setWindowTitle(kApplicationTitle);
    box->setText(visible(text));
    box->setIcon(QMessageBox::NoIcon);
    for (const QString& caption : buttons) {
        QPushButton* button = box->addButton(caption, QMessageBox::AcceptRole);
        if (caption == buttons.front()) {
            // The first button is the one that changes nothing ("Aceptar", "Cancelar"): Enter,
            // Escape and the close box all press it.
            box->setDefaultButton(button);
            box->setEscapeButton(button);
        }
    }
    makeRoomForTheCaption(*box);
    box->installEventFilter(new CaptionKeeper(box));
    // QMessageBox makes its label exactly as tall as its lines; at 150 % and 175 % the last
    // line's lowest pixels (an underscore, a descender) then fall on the row the label's painting
    // is clipped at. A little room below the text keeps them.
    if (auto* label = box->findChild<QLabel*>("qt_msgbox_label")) {
        label->setContentsMargins(0, 0, 0, 2);
    }
    return box;
}

}  // namespace

QMessageBox* createMessageBox(QWidget* parent, const QString& text) {
    return createBox(parent, text, {"Aceptar"});
}

int showChoice(QWidget* parent, const QString& text, const QStringList& buttons) {
    if (presenter()) {
        return presenter()(visible(text), buttons);
    }
    QMessageBox* box = createBox(parent, text, buttons);
    box->exec();
    const QAbstractButton* clicked = box->clickedButton();
    const int chosen = clicked ? static_cast<int>(buttons.indexOf(clicked->text())) : -1;
    delete box;
    return chosen;
}

void showMessage(QWidget* parent, const QString& text) {
    showChoice(parent, text, {"Aceptar"});
}

void showMessageWithList(QWidget* parent, const QString& text, const QString& list) {
    if (presenter()) {
        presenter()(visible(text + "\n\n" + list), {"Aceptar"});
        return;
    }
    QMessageBox* box = createBox(parent, text, {"Aceptar"});
    box->setDetailedText(visible(list));
    // The list is what the user came for: shown at once, not behind its button.
    for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) == QMessageBox::ActionRole) {
            button->click();
        }
    }
    box->exec();
    delete box;
}

void showErrorReport(QWidget* parent, const QString& text) {
    showMessage(parent, text);
}

void setMessagePresenterForTesting(MessagePresenter replacement) {
    presenter() = std::move(replacement);
}

}  // namespace quimbo::gui
