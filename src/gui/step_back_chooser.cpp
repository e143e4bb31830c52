#include "gui/step_back_chooser.hpp"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/message_box.hpp"

namespace quimbo::gui {

namespace {

StepBackPresenter& presenter() {
    static StepBackPresenter instance;
    return instance;
}

QListWidget* stepBackList(QDialog& dialog, const QStringList& lines) {
    auto* list = new QListWidget(&dialog);
    list->setObjectName("stepBacks");
    list->setWordWrap(true);
    list->setTextElideMode(Qt::ElideNone);
    list->setAlternatingRowColors(true);
    list->setAccessibleName("Tablas de trabajo guardadas");
    list->addItems(lines);
    list->setCurrentRow(0);
    // Wide enough for a line to take two or three rows, tall enough for a few of them.
    const QFontMetrics metrics(list->font());
    list->setMinimumSize(metrics.averageCharWidth() * 80, metrics.lineSpacing() * 14);
    return list;
}

}  // namespace

StepBackChooser::StepBackChooser(QWidget* parent, const QStringList& lines) : QDialog(parent) {
    setObjectName("StepBackChooser");
    setWindowTitle(kApplicationTitle);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        "¿A qué tablas de trabajo de Tempario quiere volver? La primera es la de antes del "
        "último cambio. Las tablas de ahora se guardan a su vez, así que también esto se podrá "
        "deshacer.",
        this);
    text->setWordWrap(true);
    layout->addWidget(text);
    list_ = stepBackList(*this, lines);
    text->setBuddy(list_);
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* choose = buttons->addButton(kVolverALasElegidas, QDialogButtonBox::AcceptRole);
    buttons->addButton("Cancelar", QDialogButtonBox::RejectRole);
    choose->setDefault(true);  // Enter on the list takes the line chosen
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);
    list_->setFocus();
}

std::optional<int> StepBackChooser::chosen() const {
    if (result() != QDialog::Accepted || list_->currentRow() < 0) {
        return std::nullopt;
    }
    return list_->currentRow();
}

std::optional<int> chooseStepBack(QWidget* parent, const QStringList& lines) {
    if (presenter()) {
        return presenter()(lines);
    }
    StepBackChooser dialog(parent, lines);
    dialog.exec();
    return dialog.chosen();
}

void setStepBackPresenterForTesting(StepBackPresenter replacement) {
    presenter() = std::move(replacement);
}

}  // namespace quimbo::gui
