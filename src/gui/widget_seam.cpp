#include "gui/widget_seam.hpp"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QUrl>

#include "app/tempario_work_question.hpp"
#include "common/error.hpp"
#include "gui/control_cursos.hpp"
#include "gui/message_box.hpp"
#include "gui/plantillas.hpp"
#include "gui/tm_form.hpp"
#include "platform/paths.hpp"

namespace quimbo::gui {

NormalCursorWhileOpen::NormalCursorWhileOpen() {
    QApplication::setOverrideCursor(Qt::ArrowCursor);
}

NormalCursorWhileOpen::~NormalCursorWhileOpen() {
    QApplication::restoreOverrideCursor();
}

exporting::CourseDialogResult WidgetCourseDialog::show(const std::filesystem::path& directory,
                                                       bool reintento) {
    NormalCursorWhileOpen normal;
    gui::TControlCursos dialog(owner_, directory, reintento);
    dialog.exec();
    if (!dialog.failure().isEmpty()) {
        throw Error(dialog.failure().toStdString());
    }
    return {dialog.DatosIncompletos, dialog.forcedExit()};
}

exporting::FrameChoice WidgetFrameDialog::choose() {
    NormalCursorWhileOpen normal;
    gui::TPlantillas dialog(owner_, *state_.school);
    dialog.exec();
    if (dialog.noFrames()) {
        throw Error("No se han podido leer los Marcos Horarios del archivo " + state_.rutaXml +
                    ", así que no se puede elegir ninguno. La tabla DIASHORAST no se ha "
                    "modificado.");
    }
    return {dialog.SeleccionCorrecta, dialog.marcosSeleccionados(), dialog.cancelled()};
}

WidgetSeam::WidgetSeam(TMForm& form, const app::ProcessState& state)
    : openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      form_(form),
      courses_(&form),
      frames_(&form, state) {}

std::optional<std::string> WidgetSeam::chooseFile() {
    NormalCursorWhileOpen normal;
    // Qt gives "/" on every system; the path is shown in messages as the system writes it.
    if (fileChooserForTesting) {
        if (auto chosen = fileChooserForTesting()) {
            return QDir::toNativeSeparators(*chosen).toStdString();
        }
        return std::nullopt;
    }
    QFileDialog& files = form_.openDialogXml();
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return QDir::toNativeSeparators(files.selectedFiles().front()).toStdString();
}

void WidgetSeam::showMessage(const std::string& text) {
    NormalCursorWhileOpen normal;
    gui::showMessage(&form_, QString::fromStdString(text));
}

app::WorkAnswer WidgetSeam::askAboutTemparioWork(const std::string& question) {
    NormalCursorWhileOpen normal;
    const QStringList buttons{"Cancelar", app::kConservarLoHecho, app::kEmpezarDeNuevo,
                              app::kVerQueCambiaria};
    switch (gui::showChoice(&form_, QString::fromStdString(question), buttons)) {
        case 1:
            return app::WorkAnswer::Keep;
        case 2:
            return app::WorkAnswer::StartAnew;
        case 3:
            return app::WorkAnswer::ShowChanges;
        default:
            return app::WorkAnswer::Cancel;
    }
}

bool WidgetSeam::showFinished(const app::FinishedRun& run) {
    NormalCursorWhileOpen normal;
    if (run.openPage && run.reviewPage) {
        openReviewPage(*run.reviewPage);  // asked for: it opens beside the message
    }
    QStringList buttons{"Aceptar"};
    if (!run.warnings.empty()) {
        buttons.append(app::kVerLosAvisos);
    }
    if (run.reviewPage) {
        buttons.append(kVerLaRevision);
    }
    if (run.stepBack) {
        buttons.append(kDeshacerExportacion);
    }
    for (;;) {
        const int chosen = gui::showChoice(&form_, QString::fromStdString(run.text), buttons);
        const QString pressed =
            chosen >= 0 && chosen < buttons.size() ? buttons[chosen] : QString();
        if (pressed == app::kVerLosAvisos) {
            showWarnings(run.warnings);
            continue;  // back to the message, which may still undo the export
        }
        if (pressed == kVerLaRevision) {
            openReviewPage(*run.reviewPage);
            continue;  // the page opens beside the message, which stays until "Aceptar"
        }
        if (pressed == kDeshacerExportacion) {
            if (form_.undoExport()) {
                return true;
            }
            continue;  // not undone (cancelled, or it failed and said why): still undoable
        }
        return false;
    }
}

void WidgetSeam::openReviewPage(const std::filesystem::path& page) {
    const QString shown = QString::fromStdString(platform::pathToUtf8(page));
    if (!openUrl(QUrl::fromLocalFile(shown))) {
        gui::showMessage(&form_,
                         "No se ha podido abrir la página de revisión: este equipo no "
                         "tiene un navegador que la abra. Está en\n" +
                             shown +
                             "\nÁbrala con el navegador que use, o cópiela a otro "
                             "equipo.");
    }
}

void WidgetSeam::showWarnings(const std::vector<exporting::ExportWarning>& warnings) {
    QString list;
    for (const exporting::ExportWarning& warning : warnings) {
        list += QString::fromStdString(warning.text) + "\n";
    }
    gui::showMessageWithList(
        &form_,
        QString("Avisos de la exportación (%1): lo que Tempario ha recibido distinto de como "
                "venía en el archivo de Séneca.")
            .arg(warnings.size()),
        list.trimmed());
}

void WidgetSeam::setWaitCursor(bool waiting) {
    if (waiting) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void WidgetSeam::disableButtons() {
    form_.disableConversionButtons();
}

void WidgetSeam::closeMainWindow() {
    form_.close();
}

}  // namespace quimbo::gui
