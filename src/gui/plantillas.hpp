#pragma once

// TPlantillas, the form in which the user chooses the time frames to export.

#include <QDialog>
#include <memory>
#include <string>

#include "seneca/school.hpp"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace quimbo::gui {

// "Planillas, Marcos o Jornadas Horarias": the user chooses one or two of the file's time frames
// and sees the name, dates and slots of the last one clicked. "Continuar" is judged; every other
// way out ("Cancelar", Escape, the close box) calls the whole export off.
class TPlantillas : public QDialog {
    Q_OBJECT
  public:
    // `school` is the one the export run read from the Séneca file; it outlives the dialog.
    TPlantillas(QWidget* parent, const seneca::School& school);
    ~TPlantillas() override;

    QString MarcosSeleccionados;  // Windows-1252 bytes held as Latin-1
    bool SeleccionCorrecta = false;
    std::string marcosSeleccionados() const;
    // True when the school has fewer than two frames to offer.
    bool noFrames() const { return noFrames_; }
    // True when the user left without "Continuar": the export is called off.
    bool cancelled() const { return cancelled_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FormActivate();
    void ComboBoxPlantillaChange();
    void ListBox2Click();
    void FormClose();

    const seneca::School& school_;
    bool activated_ = false;
    bool continuing_ = false;  // "Continuar" pressed: the close is judged
    bool ended_ = false;
    bool cancelled_ = false;
    bool noFrames_ = false;
    QLabel* frameNameLabel;  // objectName "LabelNombre"
    QLabel* startDateLabel;  // objectName "LabelPlanFec1"
    QLabel* endDateLabel;    // objectName "LabelPlanFec2"
    QListWidget* slotList;   // objectName "ListBox1"
    QListWidget* frameList;  // objectName "ListBox2"
    QComboBox* ComboBoxPlantilla;
    QPushButton* continueButton;  // objectName "BitBtnContinuar"
    QPushButton* cancelButton;    // objectName "BitBtnCancelar"
};

}  // namespace quimbo::gui
