#pragma once

// The window's side of the seam: the file dialog, message boxes and the two dialogs as widgets.

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/process_state.hpp"
#include "app/seam.hpp"

class QFileDialog;
class QUrl;
class QWidget;

namespace quimbo::gui {

class TMForm;

// The course dialog as the window shows it: a fresh TControlCursos per showing.
class WidgetCourseDialog : public exporting::CourseDialog {
  public:
    explicit WidgetCourseDialog(QWidget* owner) : owner_(owner) {}
    exporting::CourseDialogResult show(const std::filesystem::path& directory,
                                       bool reintento) override;

  private:
    QWidget* owner_;
};

// The time-frame dialog as the window shows it: a fresh TPlantillas per showing.
class WidgetFrameDialog : public exporting::FrameDialog {
  public:
    WidgetFrameDialog(QWidget* owner, const app::ProcessState& state)
        : owner_(owner), state_(state) {}
    exporting::FrameChoice choose() override;

  private:
    QWidget* owner_;
    const app::ProcessState& state_;
};

// The buttons that the message of a finished run adds to "Aceptar".
inline constexpr const char* kVerLaRevision = "Ver la revisión";
inline constexpr const char* kDeshacerExportacion = "Deshacer esta exportación";

// The window's side of the seam.
class WidgetSeam : public app::Seam {
  public:
    WidgetSeam(TMForm& form, const app::ProcessState& state);

    std::optional<std::string> chooseFile() override;
    void showMessage(const std::string& text) override;
    bool showFinished(const app::FinishedRun& run) override;
    void showWarnings(const std::vector<exporting::ExportWarning>& warnings);
    void openReviewPage(const std::filesystem::path& page);
    void setWaitCursor(bool waiting) override;
    exporting::CourseDialog& courseDialog() override { return courses_; }
    exporting::FrameDialog& frameDialog() override { return frames_; }
    void disableButtons() override;
    void closeMainWindow() override;
    // "Cancelar", "Conservar lo hecho en Tempario", "Empezar de nuevo desde Séneca", "Ver qué
    // cambiaría", in a message box; Escape and the close box are "Cancelar".
    bool asksAboutTemparioWork() const override { return true; }
    app::WorkAnswer askAboutTemparioWork(const std::string& question) override;

    // Tests answer the file dialog themselves.
    std::function<std::optional<QString>()> fileChooserForTesting;
    // How a page is opened in the user's browser; tests see the address instead.
    std::function<bool(const QUrl&)> openUrl;  // false when no program could open it

  private:
    TMForm& form_;
    WidgetCourseDialog courses_;
    WidgetFrameDialog frames_;
};

// The normal cursor while a dialog is open; the hourglass comes back when it closes.
class NormalCursorWhileOpen {
  public:
    NormalCursorWhileOpen();
    ~NormalCursorWhileOpen();
    NormalCursorWhileOpen(const NormalCursorWhileOpen&) = delete;
    NormalCursorWhileOpen& operator=(const NormalCursorWhileOpen&) = delete;
};

}  // namespace quimbo::gui
