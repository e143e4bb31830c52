/*
 * Lets the user pick one or two of the school's time frames for an export, showing the name, dates
 * and slots of whichever frame is current. Nothing is read until the dialog is first shown:
 * showEvent then runs FormActivate once. FormActivate fills the frame list and a hidden combo box
 * with the same codes in the same order, so a row of the list is also an index of the combo.
 * Clicking or arrowing in the list moves the combo, and a change in the combo refreshes the detail
 * labels and the slot list. Closing through Continuar judges the selection; closing any other way
 * marks the dialog cancelled.
 */
#include "gui/plantillas.hpp"
#include "gui/form_label.hpp"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include "export/time_frames.hpp"
#include "gui/button_icons.hpp"
#include "gui/draw3d.hpp"
#include "gui/form_fonts.hpp"
#include "gui/help_window.hpp"
#include "gui/message_box.hpp"
#include "gui/screen_fit.hpp"
#include "platform/paths.hpp"
#include "text/codepage.hpp"

namespace quimbo::gui {

namespace {

// The school's texts are Windows-1252 bytes; decoding them here lets Qt show accented codes and
// names.
QString shown(const std::string& cp1252) {
    return QString::fromStdString(text::cp1252ToUtf8(cp1252));
}

QLabel* addLabel(QWidget* parent, const char* name, const QRect& bounds, const QString& text,
                 const QFont& font, const QString& colour) {
    // The label is transparent so the gradient panel shows through behind its text, and its text
    // is centred vertically in its box, unlike formLabel's default.
    return formLabel(parent, name, bounds, text, font,
                     "color: " + colour + "; background: transparent;",
                     Qt::AlignLeft | Qt::AlignVCenter);
}

// The font is always bold and is sized in pixels rather than points, so the text keeps the size
// the fixed boxes were laid out for.
QFont arial(int pixels, bool italic = false, bool underline = false) {
    QFont font = formFont("Arial");
    font.setPixelSize(pixels);
    font.setBold(true);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

}  // namespace

TPlantillas::TPlantillas(QWidget* parent, const seneca::School& school)
    : QDialog(parent), school_(school) {
    setObjectName("Plantillas");
    setWindowTitle("Planillas, Marcos o Jornadas Horarias");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    QFont base = formFont("MS Sans Serif");
    base.setPixelSize(11);
    setFont(base);

    auto* panel = new gui::Draw3D(this, QColor(0x87CEEB), Qt::white, QColor(0x434E54));
    panel->setObjectName("Draw3D1");
    panel->setGeometry(0, 0, 369, 281);
    gui::scrollWhenCut(*this, *panel);
    gui::fitToScreen(*this, {424, 285, 369, 281});

    addLabel(panel, "LabelPlantillas", {16, 2, 321, 33},
             "Seleccione 1, o los 2 Marcos Horarios que quiere aplicar a su Horario en Tempario.",
             arial(13), "palette(window-text)");
    addLabel(panel, "LabelSelec", {16, 36, 321, 50},
             "Para seleccionar mas de un Marco Horario, mantenga (Ctrl) pulsado y seleccione cada "
             "marco con 1 click del botón izquierdo del ratón.",
             arial(13, true), "red");
    addLabel(panel, "LabelMarcos", {40, 86, 74, 16}, "MARCOS", arial(16), "maroon");
    addLabel(panel, "Label1", {215, 86, 67, 18}, "HORAS", arial(16), "maroon");

    frameList = new QListWidget(panel);
    frameList->setObjectName("ListBox2");
    frameList->setGeometry(16, 103, 127, 45);
    // Extended selection gives the Ctrl-click multiple selection that the red label describes.
    frameList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    slotList = new QListWidget(panel);
    slotList->setObjectName("ListBox1");
    slotList->setGeometry(152, 103, 193, 146);

    frameNameLabel =
        addLabel(panel, "LabelNombre", {9, 151, 120, 41}, "-", arial(16, false, true), "maroon");
    startDateLabel = addLabel(panel, "LabelPlanFec1", {9, 196, 120, 23}, "-", arial(16), "maroon");
    endDateLabel = addLabel(panel, "LabelPlanFec2", {9, 226, 120, 23}, "-", arial(16), "maroon");

    ComboBoxPlantilla = new QComboBox(panel);
    ComboBoxPlantilla->setObjectName("ComboBoxPlantilla");
    ComboBoxPlantilla->setGeometry(150, 254, 81, 21);
    ComboBoxPlantilla->setStyleSheet("background: yellow;");
    // The combo is never shown: it only holds the current frame's code, which
    // ComboBoxPlantillaChange reads, and the frame list moves it.
    ComboBoxPlantilla->hide();

    continueButton =
        new QPushButton(buttonIcon(QStyle::SP_DialogApplyButton, *this), "&Continuar", panel);
    continueButton->setObjectName("BitBtnContinuar");
    continueButton->setGeometry(255, 253, 89, 25);
    QFont bold = base;
    bold.setBold(true);
    continueButton->setFont(bold);

    // The way out: the export is called off before DIASHORAST, or any other table, is replaced.
    cancelButton =
        new QPushButton(buttonIcon(QStyle::SP_DialogCancelButton, *this), "C&ancelar", panel);
    cancelButton->setObjectName("BitBtnCancelar");
    cancelButton->setGeometry(160, 253, 89, 25);
    cancelButton->setFont(bold);
    cancelButton->setToolTip(
        "Cancela toda la exportación: las tablas de trabajo de Tempario se quedan como estaban "
        "(Esc)");

    // Tab runs from Continuar to Cancelar, the combo, the slot list, then the frame list.
    setTabOrder(continueButton, cancelButton);
    setTabOrder(cancelButton, ComboBoxPlantilla);
    setTabOrder(ComboBoxPlantilla, slotList);
    setTabOrder(slotList, frameList);

    // The flag must be set before close(), because closeEvent uses it to choose between judging
    // the selection and cancelling.
    connect(continueButton, &QPushButton::clicked, this, [this] {
        continuing_ = true;
        close();
    });
    connect(cancelButton, &QPushButton::clicked, this, &TPlantillas::close);
    connect(frameList, &QListWidget::itemClicked, this, &TPlantillas::ListBox2Click);
    // The arrow keys move the current frame as a click does, and the panel follows it.
    connect(frameList, &QListWidget::currentRowChanged, this, &TPlantillas::ListBox2Click);
    connect(ComboBoxPlantilla, &QComboBox::currentIndexChanged, this,
            &TPlantillas::ComboBoxPlantillaChange);
}

TPlantillas::~TPlantillas() = default;

std::string TPlantillas::marcosSeleccionados() const {
    return MarcosSeleccionados.toLatin1().toStdString();
}

void TPlantillas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first showing fills the lists, so a dialog that is hidden and shown again keeps the
    // user's selection.
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

void TPlantillas::FormActivate() {
    const auto frames = exporting::framesOf(school_);
    // One frame, or none, leaves nothing to choose: the lists stay empty and FormClose will not
    // show the verdict's message.
    noFrames_ = frames.size() < 2;
    if (noFrames_) {
        return;  // the step that showed the dialog ends the run with its own message
    }
    // Combo signals are blocked while the combo is cleared and refilled, so no change runs against
    // a half-filled list; the explicit call below then shows the first frame once.
    const QSignalBlocker blocker(ComboBoxPlantilla);
    ComboBoxPlantilla->clear();
    frameList->clear();
    for (const exporting::TimeFrame& marco : frames) {
        ComboBoxPlantilla->addItem(shown(marco.code));
        frameList->addItem(shown(marco.code));
    }
    ComboBoxPlantilla->setCurrentIndex(0);
    ComboBoxPlantillaChange();
    frameList->setFocus(Qt::TabFocusReason);  // the arrow keys choose a frame at once
}

void TPlantillas::ComboBoxPlantillaChange() {
    // Index changes made before the first showing are ignored, since the lists have not been
    // filled yet.
    if (!activated_) {
        return;
    }
    // The code is converted back to Windows-1252 so that it compares with the school's own codes
    // byte for byte.
    const std::string code = text::utf8ToCp1252(ComboBoxPlantilla->currentText().toStdString());
    frameNameLabel->setText("-");
    startDateLabel->setText("-");
    endDateLabel->setText("-");
    const auto frames = exporting::framesOf(school_);
    // With fewer than two frames, the labels keep their dashes.
    if (frames.size() > 1) {
        for (const exporting::TimeFrame& marco : frames) {
            if (marco.code == code) {  // the last of several with that code is shown
                frameNameLabel->setText(shown(marco.name));
                startDateLabel->setText(shown(marco.startDate));
                endDateLabel->setText(shown(marco.endDate));
            }
        }
    }
    const auto frameSlots = exporting::slotsOfFrame(school_, code);
    slotList->clear();
    for (const std::string& slot : frameSlots) {
        slotList->addItem(shown(slot));
    }
}

void TPlantillas::ListBox2Click() {
    // A negative row, as when the list has just been cleared, leaves the combo and the detail as
    // they are.
    const int focused = frameList->currentRow();
    if (focused >= 0) {
        ComboBoxPlantilla->setCurrentIndex(focused);
        // The direct call is needed because setCurrentIndex emits no change when the row is
        // already the combo's index, as when the same frame is clicked again; otherwise the detail
        // is refreshed twice.
        ComboBoxPlantillaChange();
    }
}

void TPlantillas::FormClose() {
    std::vector<std::string> selected;
    // Selected codes are gathered in list order, whatever order they were clicked in.
    for (int i = 0; i < frameList->count(); ++i) {
        if (frameList->item(i)->isSelected()) {
            selected.push_back(text::utf8ToCp1252(frameList->item(i)->text().toStdString()));
        }
    }
    const exporting::FrameSelection verdict = exporting::judgeSelection(selected);
    SeleccionCorrecta = verdict.correcta;
    // Latin-1 maps each byte to one character, so marcosSeleccionados gets the same Windows-1252
    // bytes back.
    MarcosSeleccionados = QString::fromLatin1(verdict.marcosSeleccionados.c_str(),
                                              static_cast<int>(verdict.marcosSeleccionados.size()));
    // The message is skipped when there were no frames to choose from.
    if (!verdict.message.empty() && !noFrames_) {
        gui::showMessage(this, QString::fromStdString(verdict.message));
    }
}

void TPlantillas::closeEvent(QCloseEvent* event) {
    // The guard keeps a second close, such as Escape after the close box, from judging or
    // cancelling again.
    if (!ended_) {
        ended_ = true;
        if (continuing_) {
            FormClose();
        } else {
            cancelled_ = true;  // nothing to judge: the user chose no frame at all
        }
    }
    QDialog::closeEvent(event);  // the closing goes ahead in every case
}

void TPlantillas::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        // F1 opens the help at context 3 of the SENECA.chm beside the program; openHelp reports
        // its own errors.
        gui::openHelp(this, platform::programDirectory() / "SENECA.chm", 3, false);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();  // as "Cancelar" (QDialog's own would hide the dialog without a close)
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace quimbo::gui
