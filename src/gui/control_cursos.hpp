#pragma once

// TControlCursos, the form in which the user gives each course its level and grade.

#include <QDialog>
#include <QPointer>
#include <filesystem>
#include <memory>

#include "access/table.hpp"

class QLabel;
class QPushButton;
class QToolButton;

namespace quimbo::gui {
class Draw3D;
}

namespace quimbo::gui {

class CursosTableModel;
class DataGrid;

// "Asignación de Niveles y Cursos": the user types each course's level and grade in a grid over
// CURSOST; "Aceptar" checks that none is missing, and from the second showing on the exit can
// be forced.
class TControlCursos : public QDialog {
    Q_OBJECT
  public:
    TControlCursos(QWidget* parent, const std::filesystem::path& qtemp, bool reintento);
    ~TControlCursos() override;

    bool DatosIncompletos = false;
    bool forcedExit() const { return Salida == "fuera"; }
    QString Salida;

    DataGrid* grid() const { return CursosTDBGrid; }
    // The error that stopped the dialog (the table could not be opened or read), if any; the
    // step raises it once the dialog has closed, so that it never crosses an event handler.
    const QString& failure() const { return failure_; }
    // The help window that F1 opened last here; null when none, or when the system's showed it.
    QWidget* lastHelpWindow() const { return lastHelp_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    void releaseTable();
    QString missingCourses();
    void buildNavigator(QWidget* parent);
    void sizeColumns();
    QLabel* label(const char* name, const QRect& bounds, const QString& text, const QString& style,
                  int pointSize = 8);

    void fail(const std::exception& error);

    bool reintento_;
    QString failure_;
    QPointer<QWidget> lastHelp_;
    bool shown_ = false;
    std::unique_ptr<access::Table> wwTableCursosT;
    std::unique_ptr<CursosTableModel> model_;
    gui::Draw3D* panel;  // objectName "Draw3D1"
    DataGrid* CursosTDBGrid;
    QLabel* missingDataNotice;     // objectName "Label2"
    QLabel* missingDataTitle;      // objectName "Label3"
    QLabel* forcedExitWarning;     // objectName "Label8"
    QPushButton* acceptButton;     // objectName "BitBtn1"
    QPushButton* forceExitButton;  // objectName "BitBtn2"
};

}  // namespace quimbo::gui
