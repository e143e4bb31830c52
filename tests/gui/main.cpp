// Runs every GUI test class under Qt Test; the offscreen platform needs no display.
#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <memory>

#include "gui/application_setup.hpp"
#include "gui/help_window.hpp"

QObject* makeTMFormTest();
QObject* makeTControlCursosTest();
QObject* makeTPlantillasTest();
QObject* makeCourseProposalsTest();
QObject* makeLabelFitTest();
QObject* makeScreenFitTest();

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // What Qt keeps between runs, such as the file dialog's column widths, is kept apart from
    // the user's: in the tests' own place, and in a file rather than Windows' registry.
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QApplication application(argc, argv);
    quimbo::gui::prepareApplication(application);
    // Which topic help opens is seen in the program's own help window, on every system.
    quimbo::gui::allowSystemHelpViewer(false);
    // QUIMBO_GUI_TEST_CLASS runs one class alone (the screen tests at each scaling).
    const QByteArray only = qgetenv("QUIMBO_GUI_TEST_CLASS");
    int failures = 0;
    for (auto make : {makeTMFormTest, makeTControlCursosTest, makeTPlantillasTest,
                      makeCourseProposalsTest, makeLabelFitTest, makeScreenFitTest}) {
        std::unique_ptr<QObject> test(make());
        if (!only.isEmpty() && only != test->metaObject()->className()) {
            continue;
        }
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
