#pragma once

// TMForm, the main window: the two conversions, the help, the step back, and host mode inside
// Tempario's window.

#include <QStringList>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "app/process_state.hpp"
#include "app/seam.hpp"

class QFileDialog;
class QLabel;
class QMenu;
class QPushButton;

namespace quimbo::gui {

class Draw3D;
class WidgetSeam;

// Where the window finds its files; the defaults are the fixed locations of platform/paths.
struct FormPlaces {
    std::filesystem::path qtemp;             // Tempario's exchange directory
    std::filesystem::path programDirectory;  // Tempario.ini, SENEMATERIAS.DBF, SENECA.chm
    static FormPlaces fromPlatform();
};

// The main window "Exportar e importar datos entre Tempario y Séneca".
class TMForm : public QWidget {
    Q_OBJECT
  public:
    // `arguments` are the command-line arguments without the program name.
    TMForm(QStringList arguments, FormPlaces places, QWidget* parent = nullptr);
    ~TMForm() override;

    // Runs the direction of the command line, before the window is first displayed.
    void FormShow();
    void BExportarClick();
    void BImportarClick();
    void Button1Click();

    void disableConversionButtons();
    // Puts back the working tables that the last export replaced, after a confirmation that
    // says when they were made, and leaves both conversions open again; true when they were put
    // back.
    bool undoExport();
    // "Volver a las tablas de trabajo anteriores…": the step backs kept, to choose one from when
    // there is more than one, then as undoExport for the one chosen.
    bool goBackToEarlierTables();
    // The window's context menu: the step back when there is one; nothing to offer otherwise.
    std::unique_ptr<QMenu> contextMenu();
    bool hasClosed() const { return closed_; }
    const app::ProcessState& state() const { return state_; }
    WidgetSeam& seam() { return *seam_; }
    // The file dialog "Archivo XML" (objectName "OpenDialogXML"), built the first time it is
    // needed: it is never shown at the start, and building it takes longer than the window.
    QFileDialog& openDialogXml();
    QWidget* lastHelpWindow() const { return lastHelp_; }

  signals:
    // A conversion starts: "exportar" or "importar".
    void runStarted(const QString& direction);
    // The window has closed for good (a close that could not write Tempario.ini is refused).
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void FormCreate();
    // Puts back step back `number` (1 the most recent) after its confirmation.
    bool restoreStepBack(std::size_t number);
    void runReportingErrors(app::RunOutcome (*run)(app::ProcessState&, app::Seam&,
                                                   const app::Environment&));
    void buildControls();
    void writeResult();
    // Tempario's window has gone: the result it has goes to Tempario.ini and the process ends.
    void hostWindowGone();

    QStringList arguments_;
    FormPlaces places_;
    app::ProcessState state_;
    bool closed_ = false;
    bool resultUnwritable_ = false;  // said once; the next close goes without a result
    QWidget* lastHelp_ = nullptr;
    QFileDialog* OpenDialogXML = nullptr;
    std::unique_ptr<WidgetSeam> seam_;
    Draw3D* footerPanel;  // objectName "Draw3D1"
    Draw3D* exportPanel;  // objectName "Draw3D2"
    Draw3D* importPanel;  // objectName "Draw3D3"
    QPushButton* BExportar;
    QPushButton* BImportar;
    QPushButton* BClose;
    QPushButton* helpButton;  // objectName "Button1"
};

}  // namespace quimbo::gui
