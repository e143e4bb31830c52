// TransQuimboSeneca: the window over the converter's core.
#include <QApplication>

#include "app/command_line.hpp"
#include "common/error.hpp"
#include "exchange/exchange_session.hpp"
#include "gui/application_setup.hpp"
#include "gui/message_box.hpp"
#include "gui/tm_form.hpp"
#include "platform/gui/font_configuration.hpp"
#include "platform/gui/host_dpi.hpp"
#include "platform/memory_reuse.hpp"

int main(int argc, char** argv) {
    quimbo::platform::keepLargeBlocksForReuse();
    // Embedded in Tempario's window, the window draws at Tempario's own scaling, which must be
    // settled before anything of the window toolkit exists.
    if (argc == 3) {
        try {
            quimbo::platform::adoptHostDpiAwareness(quimbo::app::windowHandle(argv[2]));
        } catch (const quimbo::Error&) {
            // not a window handle: the window reports it once it runs
        }
    }
    // Read beside the window toolkit's start; the window's first text needs it.
    quimbo::platform::FontConfigurationReading fontConfiguration;
    QApplication application(argc, argv);
    quimbo::gui::prepareApplication(application);
    fontConfiguration.wait();

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    const quimbo::gui::FormPlaces places = quimbo::gui::FormPlaces::fromPlatform();
    try {
        // What an interrupted run left; a tidy-up that keeps failing is said, never blocks.
        if (const auto warning = quimbo::exchange::putRightAtStart(places.qtemp)) {
            quimbo::gui::showMessage(nullptr, QString::fromStdString(*warning));
        }
    } catch (const quimbo::Error& error) {
        quimbo::gui::showErrorReport(nullptr, QString::fromStdString(error.what()));
    }
    quimbo::gui::TMForm form(arguments, places);
    // Closing the main window ends the program. Embedded in Tempario's window it is no top-level
    // window, so Qt would not end the event loop by itself when it closes.
    QObject::connect(&form, &quimbo::gui::TMForm::closed, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    form.FormShow();
    if (form.hasClosed()) {
        return 0;  // a run closed the window before it was ever displayed
    }
    form.show();
    return QApplication::exec();
}
