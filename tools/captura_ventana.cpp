// Saves a screenshot of one of the program's windows as the display shows it, with the window
// manager's frame when there is one. Run it under Xvfb, with a window manager for the captions:
//   captura_ventana principal docs/ventana-principal.png
//   captura_ventana cursos docs/dialogo-cursos.png QTEMP      (the CURSOST of that directory)
//   captura_ventana marcos docs/dialogo-marcos.png SENECA.xml (the second frame clicked)
//   captura_ventana volver volver.png LINEAS.txt  (the list of step backs, a line each)
//   captura_ventana mensaje final.png MENSAJE.txt (a message box: the file's UTF-8 text, a line
//                                                    "--", then the buttons after "Aceptar")
// Documentation equipment, not part of the product.
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <memory>

#include "gui/application_setup.hpp"
#include "gui/control_cursos.hpp"
#include "gui/message_box.hpp"
#include "gui/plantillas.hpp"
#include "gui/step_back_chooser.hpp"
#include "gui/tm_form.hpp"
#include "platform/paths.hpp"
#include "seneca/exchange_reading.hpp"
#include "seneca/school_reading.hpp"

namespace {

std::unique_ptr<QWidget> makeWindow(const QString& which, const QString& source) {
    if (which == "principal") {
        auto form = std::make_unique<quimbo::gui::TMForm>(QStringList{},
                                                          quimbo::gui::FormPlaces::fromPlatform());
        form->move(20, 20);
        return form;
    }
    if (which == "cursos") {
        return std::make_unique<quimbo::gui::TControlCursos>(
            nullptr, std::filesystem::path(source.toStdString()), false);
    }
    if (which == "marcos") {
        // The dialog shows the school of the file for as long as the tool runs.
        static quimbo::seneca::School school;
        quimbo::seneca::ExchangeDocument document;
        quimbo::seneca::loadExchangeDocument(quimbo::platform::pathFromUtf8(source.toStdString()),
                                             document);
        school = quimbo::seneca::readSchool(std::move(document.groups));
        return std::make_unique<quimbo::gui::TPlantillas>(nullptr, school);
    }
    if (which == "volver") {  // the step backs kept, one line each in the file
        QFile file(source);
        if (!file.open(QIODevice::ReadOnly)) {
            return nullptr;
        }
        return std::make_unique<quimbo::gui::StepBackChooser>(
            nullptr, QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts));
    }
    if (which == "mensaje") {
        QFile file(source);
        if (!file.open(QIODevice::ReadOnly)) {
            return nullptr;
        }
        // The text, a line "--", then one button's caption a line after "Aceptar".
        const QStringList parts = QString::fromUtf8(file.readAll()).split("\n--\n");
        std::unique_ptr<QMessageBox> box(quimbo::gui::createMessageBox(nullptr, parts.value(0)));
        for (const QString& caption : parts.value(1).split('\n', Qt::SkipEmptyParts)) {
            box->addButton(caption, QMessageBox::AcceptRole);
        }
        return box;
    }
    return nullptr;
}

// What a user would have done before the picture: in the time-frame dialog, a click on the
// second frame, which shows its name, dates and slots.
void prepare(QWidget& window) {
    if (auto* frames = window.findChild<QListWidget*>("ListBox2"); frames && frames->count() > 1) {
        frames->setCurrentRow(1);
        emit frames->itemClicked(frames->item(1));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    quimbo::gui::prepareApplication(application);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 3) {
        return 2;
    }
    const QString target = arguments[2];
    std::unique_ptr<QWidget> window = makeWindow(arguments[1], arguments.value(3));
    if (!window) {
        return 2;
    }
    window->show();
    prepare(*window);
    int status = 1;
    QTimer::singleShot(1500, [&] {
        const QRect frame = window->frameGeometry();
        const QPixmap shot =
            window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        status = shot.save(target) ? 0 : 1;
        QCoreApplication::exit();  // not quit(), which a message box may refuse
    });
    QApplication::exec();
    return status;
}
