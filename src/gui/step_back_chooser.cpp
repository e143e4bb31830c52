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

std::optional<int> chooseStepBack(QWidget* parent, const QStringList& lines) {
    if (presenter()) {
        return presenter()(lines);
    }
    QDialog dialog(parent);
    dialog.setObjectName("StepBackChooser");
    dialog.setWindowTitle(kApplicationTitle);
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel(
        "¿A qué tablas de trabajo de Tempario quiere volver? La primera es la de antes del "
        "último cambio. Las tablas de ahora se guardan a su vez, así que también esto se podrá "
        "deshacer.",
        &dialog);
    text->setWordWrap(true);
    layout->addWidget(text);
    QListWidget* list = stepBackList(dialog, lines);
    text->setBuddy(list);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* choose = buttons->addButton(kVolverALasElegidas, QDialogButtonBox::AcceptRole);
    buttons->addButton("Cancelar", QDialogButtonBox::RejectRole);
    choose->setDefault(true);  // Enter on the list takes the line chosen
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    list->setFocus();
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0) {
        return std::nullopt;
    }
    return list->currentRow();
}

void setStepBackPresenterForTesting(StepBackPresenter replacement) {
    presenter() = std::move(replacement);
}

}  // namespace quimbo::gui
