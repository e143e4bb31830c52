#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "gui/control_cursos.hpp"
#include "gui/data_grid.hpp"
#include "gui/draw3d.hpp"
#include "gui/form_fonts.hpp"
#include "gui/gui_support.hpp"
#include "gui/help_window.hpp"
#include "gui/plantillas.hpp"
#include "gui/tm_form.hpp"
#include "gui/widget_seam.hpp"
#include "support/directory_snapshot.hpp"
#include "support/injected_fault.hpp"
#include "support/table_rows.hpp"
#include "support/temp_dir.hpp"
#include "tempario/working_tables.hpp"
#include "timetable/timetable_fixture.hpp"

using quimbo::gui::TMForm;

namespace {

// The Alt shortcut of every push button of `window`, by the button's name; the shortcut is the
// button's own (setShortcut) or its caption's mnemonic.
QMap<QString, QKeySequence> altShortcuts(QWidget& window) {
    QMap<QString, QKeySequence> shortcuts;
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->window() != &window) {
            continue;  // a button of another window, such as the file dialog's
        }
        shortcuts.insert(button->objectName(), button->shortcut().isEmpty()
                                                   ? QKeySequence::mnemonic(button->text())
                                                   : button->shortcut());
    }
    return shortcuts;
}

// How many pixels of two images of one widget differ clearly (not a faint shade).
int markedPixels(const QImage& before, const QImage& after) {
    const QImage a = before.convertToFormat(QImage::Format_RGB32);
    const QImage b = after.convertToFormat(QImage::Format_RGB32);
    int marked = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            const int difference =
                std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                          std::abs(p.blue() - q.blue())});
            marked += difference > 80 ? 1 : 0;
        }
    }
    return marked;
}

// Every push button of `window` has an Alt shortcut, none shared with another of its buttons.
void checkAltShortcuts(const QMap<QString, QKeySequence>& shortcuts) {
    QVERIFY(!shortcuts.isEmpty());
    QSet<QKeySequence> seen;
    for (auto it = shortcuts.begin(); it != shortcuts.end(); ++it) {
        QVERIFY2(it.value()[0].keyboardModifiers() == Qt::AltModifier, qPrintable(it.key()));
        QVERIFY2(!seen.contains(it.value()), qPrintable(it.key()));
        seen.insert(it.value());
    }
}

}  // namespace

class TMFormTest : public QObject {
    Q_OBJECT

    quimbo::gui::FormPlaces places(const quimbo::test::TempDir& dir) {
        std::filesystem::create_directories(dir / "QTEMP");
        return {dir / "QTEMP", dir.path()};
    }

    // The course dialog answered with `level` as every course's NIVEL, and closed with Aceptar.
    static void answerEveryCourse(quimbo::gui::TControlCursos& courses, const QString& level) {
        QAbstractItemModel* model = courses.grid()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            model->setData(model->index(row, 2), level);
            model->setData(model->index(row, 3), QString::number(row + 1));
        }
        courses.findChild<QPushButton*>("BitBtn1")->click();
    }

    // The time-frame dialog left with both frames chosen.
    static void continueWithBothFrames(quimbo::gui::TPlantillas& frames) {
        auto* list = frames.findChild<QListWidget*>("ListBox2");
        list->item(0)->setSelected(true);
        list->item(1)->setSelected(true);
        frames.findChild<QPushButton*>("BitBtnContinuar")->click();
    }

    // Runs `action` answering each of the export's dialogs as a user would, with `level` as
    // every course's NIVEL and both time frames.
    static void answeringTheDialogs(const std::function<void()>& action, const QString& level) {
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* courses = qobject_cast<quimbo::gui::TControlCursos*>(modal)) {
                answerEveryCourse(*courses, level);
            } else if (auto* frames = qobject_cast<quimbo::gui::TPlantillas*>(modal)) {
                continueWithBothFrames(*frames);
            }
        });
        answer.start(20);
        action();
        answer.stop();
    }

    // A copy of a sample school beside the exchange directory, where the export's review page
    // may go.
    static QString sampleBeside(const quimbo::gui::FormPlaces& where,
                                const std::string& sample = "ies_alminar.xml") {
        const std::filesystem::path copy = where.qtemp.parent_path() / sample;
        if (!std::filesystem::exists(copy)) {
            std::filesystem::copy_file(
                std::filesystem::path(QUIMBO_SOURCE_DIR) / "examples" / sample, copy);
        }
        return QString::fromStdString(copy.string());
    }

    // The frame dialog's Escape is pressed once, on its first showing; any later showing is
    // answered with both frames, as a run that did not stop would need.
    static void escapingTheFrameDialog(const std::function<void()>& action, int& frameDialogs) {
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* courses = qobject_cast<quimbo::gui::TControlCursos*>(modal)) {
                answerEveryCourse(*courses, "BCT");
            } else if (auto* frames = qobject_cast<quimbo::gui::TPlantillas*>(modal);
                       frames && frames->isVisible() && !frames->property("answered").toBool()) {
                frames->setProperty("answered", true);
                if (++frameDialogs == 1) {
                    // Pressed where the keyboard is: the frame list, which leaves it to the dialog.
                    QWidget* focused = frames->focusWidget();
                    QTest::keyClick(focused ? focused : frames, Qt::Key_Escape);
                    return;
                }
                continueWithBothFrames(*frames);
            }
        });
        answer.start(20);
        action();
        answer.stop();
    }

    static void exportSample(const quimbo::gui::FormPlaces& where, const QString& level,
                             const std::string& sample = "ies_alminar.xml") {
        TMForm form({}, where);
        form.show();
        form.seam().fileChooserForTesting = [copy = sampleBeside(where, sample)] { return copy; };
        answeringTheDialogs(
            [&] { QTest::mouseClick(form.findChild<QPushButton*>("BExportar"), Qt::LeftButton); },
            level);
    }

    // BExportar clicked on `form`, the dialogs answered with `level`, and each real message box
    // that the run shows answered once by `answer`, as a user at the screen answers it. Returns
    // the boxes' texts in order.
    static QStringList exportAnsweringEachBox(TMForm& form, const QString& level,
                                              const std::function<void(QMessageBox&)>& answer) {
        QStringList boxes;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->property("answered").toBool()) {
                return;
            }
            box->setProperty("answered", true);
            boxes.append(box->text());
            answer(*box);
        });
        user.start(20);
        answeringTheDialogs(
            [&] { QTest::mouseClick(form.findChild<QPushButton*>("BExportar"), Qt::LeftButton); },
            level);
        user.stop();
        return boxes;
    }

    // The window over `where`, shown, its file dialog answered with a copy of Las Norias beside
    // the exchange directory, and the pages it opens recorded instead of opened.
    struct WindowOnLasNorias {
        TMForm form;
        QString sample;
        QList<QUrl> opened;
        explicit WindowOnLasNorias(const quimbo::gui::FormPlaces& where)
            : form({}, where), sample(sampleBeside(where, "ies_las_norias.xml")) {
            form.show();
            form.seam().fileChooserForTesting = [this] { return sample; };
            form.seam().openUrl = [this](const QUrl& url) {
                opened.append(url);
                return true;
            };
        }
    };

    static std::string firstUnit(const quimbo::gui::FormPlaces& where) {
        return quimbo::test::readColumn(where.qtemp, "GRUPOST", "ABREV").front();
    }

  private slots:
    // Each sample school through the window: the course dialog answered, both frames chosen in
    // the time-frame dialog, and the tables in place.
    void theWindowExportsEitherSampleSchool_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("slotRows");
        QTest::newRow("Las Norias, as Séneca writes it") << "ies_las_norias.xml" << 27 << 84;
        QTest::newRow("Alminar") << "ies_alminar.xml" << 24 << 70;
    }
    void theWindowExportsEitherSampleSchool() {
        QFETCH(QString, file);
        QFETCH(int, units);
        QFETCH(int, slotRows);
        quimbo::test::TempDir dir;
        quimbo::test::RecordedMessages recorded;
        quimbo::gui::FormPlaces where = places(dir);
        where.programDirectory = QUIMBO_BIN_DIR;
        TMForm form({}, where);
        form.show();
        form.seam().fileChooserForTesting = [sample = sampleBeside(where, file.toStdString())] {
            return sample;
        };
        answeringTheDialogs(
            [&] { QTest::mouseClick(form.findChild<QPushButton*>("BExportar"), Qt::LeftButton); },
            "ESO");
        QVERIFY(!recorded.texts.isEmpty());
        QVERIFY2(recorded.texts.back().startsWith("Proceso finalizado\n"),
                 qPrintable(recorded.texts.join("\n---\n")));
        QCOMPARE(int(quimbo::test::readRows(where.qtemp, "GRUPOST").size()), units);
        QCOMPARE(int(quimbo::test::readRows(where.qtemp, "DIASHORAST").size()), slotRows);
    }

    void controlsAreLaidOutAsDesigned() {
        quimbo::test::TempDir dir;
        TMForm form({}, places(dir));
        QCOMPARE(form.windowTitle(), QString("Exportar e importar datos entre Tempario y Séneca"));
        QCOMPARE(form.size(), QSize(632, 266));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(form.windowFlags() & Qt::WindowMinimizeButtonHint));
        struct Control {
            const char* name;
            QRect bounds;
            const char* text;
        };
        const Control controls[] = {
            {"Draw3D2", {1, 0, 315, 169}, nullptr},
            {"Label3", {24, 24, 265, 57}, "Transformar datos desde Séneca hacia Tempario "},
            {"BExportar", {96, 120, 89, 25}, "Aceptar"},
            {"Draw3D3", {316, 0, 317, 169}, nullptr},
            {"Label4", {8, 24, 305, 57}, "Transformar datos desde Tempario hacia Séneca"},
            {"BImportar", {96, 120, 89, 25}, "Aceptar"},
            {"Draw3D1", {0, 168, 633, 97}, nullptr},
            {"Label1", {8, 72, 227, 13}, "TransTemparioSéneca para TM15 V-1.0"},
            {"BClose", {256, 32, 89, 25}, "&Salir"},
            {"Button1", {264, 67, 75, 19}, "F1 AYUDA"},
        };
        for (const Control& c : controls) {
            auto* widget = form.findChild<QWidget*>(c.name);
            QVERIFY2(widget, c.name);
            QCOMPARE(widget->geometry(), c.bounds);
            if (auto* button = qobject_cast<QPushButton*>(widget); button && c.text) {
                QCOMPARE(button->text(), QString::fromUtf8(c.text));
            }
            if (auto* label = qobject_cast<QLabel*>(widget); label && c.text) {
                QCOMPARE(label->text(), QString::fromUtf8(c.text));
            }
        }
        auto* exportLabel = form.findChild<QLabel*>("Label3");
        // Arial where it is installed, its stand-in where it is not; never another face.
        const QString drawnFace = QFontInfo(exportLabel->font()).family();
        QVERIFY2(drawnFace == "Arial" || drawnFace == quimbo::gui::kSubstituteFace,
                 qPrintable(drawnFace));
        QCOMPARE(exportLabel->font().pointSize(), 12);
        QVERIFY(exportLabel->font().bold());
        QVERIFY(exportLabel->wordWrap());
        QVERIFY(!form.findChild<QPushButton*>("BExportar")->icon().isNull());
        // The tick is Qt's picture for 16 pixels at every paint, not its larger one scaled down.
        const QIcon tick = form.findChild<QPushButton*>("BExportar")->icon();
        const QImage picture16 =
            QPixmap::fromImage(
                QImage(":/qt-project.org/styles/commonstyle/images/standardbutton-apply-16.png"))
                .toImage();
        for (int paint = 0; paint < 2; ++paint) {
            QCOMPARE(tick.pixmap(QSize(16, 16), 1.0).toImage(), picture16);
        }

        auto* top = form.findChild<quimbo::gui::Draw3D*>("Draw3D2");
        QCOMPARE(top->startColor(), QColor(0xF9D37D));
        QCOMPARE(top->middleColor(), QColor(0xFFFFFF));
        QCOMPARE(top->endColor(), QColor(0xFFEEDD));
        auto* bottom = form.findChild<quimbo::gui::Draw3D*>("Draw3D1");
        QCOMPARE(bottom->startColor(), QColor(0xC2CDFE));
        QCOMPARE(bottom->middleColor(), QColor(0xCFF2FE));
        QCOMPARE(bottom->endColor(), QColor(0xCCD8E6));

        // The file dialog is built when it is first needed, never for a start that shows no file.
        QVERIFY(!form.findChild<QFileDialog*>("OpenDialogXML"));
        QFileDialog* dialog = &form.openDialogXml();
        QCOMPARE(form.findChild<QFileDialog*>("OpenDialogXML"), dialog);
        QCOMPARE(&form.openDialogXml(), dialog);  // one dialog, kept for every later choice
        QCOMPARE(dialog->windowTitle(), QString("Archivo XML"));
        QCOMPARE(dialog->nameFilters(), QStringList{"*.xml"});
        QCOMPARE(dialog->defaultSuffix(), QString("xml"));
        QVERIFY(!dialog->isVisible());
    }

    void commandLines_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("modoAnfitrion");
        QTest::addColumn<bool>("frameless");
        QTest::addColumn<QString>("started");
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QStringList>("messages");

        const QString minusOne = "[Transformadores]\r\nTransformado=-1\r\n";
        const QString zero = "[Transformadores]\r\nTransformado=0\r\n";
        const QStringList nothingSaid;  // a cancelled file dialog ends the run silently
        QTest::newRow("none") << QStringList{} << 0 << false << ""
                              << "" << QStringList{};
        QTest::newRow("one") << QStringList{"exportar"} << 0 << false << ""
                             << "" << QStringList{};
        QTest::newRow("exportar") << QStringList{"exportar", "1A2B"} << 2 << true << "exportar"
                                  << minusOne << nothingSaid;
        QTest::newRow("capitals") << QStringList{"EXPORTAR", "ffffffff"} << 2 << true << "exportar"
                                  << minusOne << nothingSaid;
        QTest::newRow("mixed case")
            << QStringList{"ImPoRtAr", "0"} << 2 << true << "importar" << minusOne << nothingSaid;
        QTest::newRow("leading blank")
            << QStringList{" exportar", "1A"} << 2 << true << "" << zero << QStringList{};
        QTest::newRow("trailing blank")
            << QStringList{"importar ", "1A"} << 2 << true << "" << zero << QStringList{};
        QTest::newRow("neither direction")
            << QStringList{"otra", "1A"} << 2 << true << "" << zero << QStringList{};
        QTest::newRow("three") << QStringList{"exportar", "1A", "x"} << 0 << false << ""
                               << "" << QStringList{};
        QTest::newRow("bad handle") << QStringList{"exportar", "xyz"} << 0 << false << "exportar"
                                    << "" << QStringList{"'$xyz' no es un valor entero válido"};
        QTest::newRow("handle too long")
            << QStringList{"importar", "123456789"} << 0 << false << "importar"
            << "" << QStringList{"'$123456789' no es un valor entero válido"};
    }

    void commandLines() {
        QFETCH(QStringList, arguments);
        QFETCH(int, modoAnfitrion);
        QFETCH(bool, frameless);
        QFETCH(QString, started);
        QFETCH(QString, ini);
        QFETCH(QStringList, messages);
        quimbo::test::TempDir dir;
        quimbo::test::RecordedMessages recorded;
        TMForm form(arguments, places(dir));
        QSignalSpy runs(&form, &TMForm::runStarted);
        QSignalSpy closings(&form, &TMForm::closed);
        form.seam().fileChooserForTesting = [] { return std::nullopt; };  // cancelled
        form.FormShow();
        QCOMPARE(form.state().modoAnfitrion, modoAnfitrion);
        QCOMPARE(bool(form.windowFlags() & Qt::FramelessWindowHint), frameless);
        QCOMPARE(runs.size(), started.isEmpty() ? 0 : 1);
        if (!started.isEmpty()) {
            QCOMPARE(runs.front().front().toString(), started);
        }
        if (!form.hasClosed()) {
            form.close();  // unless the run has closed it already
        }
        QVERIFY(form.hasClosed());
        QCOMPARE(closings.size(), 1);  // the program ends with it, embedded or not
        QCOMPARE(recorded.texts, messages);
        const auto iniPath = dir / "Tempario.ini";
        QCOMPARE(std::filesystem::exists(iniPath), !ini.isEmpty());
        if (!ini.isEmpty()) {
            QCOMPARE(QString::fromStdString(quimbo::test::readFile(iniPath)), ini);
        }
    }

    void closingInHostModeKeepsTheRestOfTempariosIni() {
        quimbo::test::TempDir dir;
        const std::string before =
            "; configuración de Tempario\r\n[General]\r\nRuta=C:\\TM15\r\n\r\n"
            "[Transformadores]\r\nTransformado=1\r\nOtro=x\r\n";
        quimbo::test::writeFile(dir / "Tempario.ini", before);
        TMForm form({"otra", "1A"}, places(dir));
        form.close();
        QCOMPARE(QString::fromStdString(quimbo::test::readFile(dir / "Tempario.ini")),
                 QString::fromStdString(
                     "; configuración de Tempario\r\n[General]\r\nRuta=C:\\TM15\r\n\r\n"
                     "[Transformadores]\r\nTransformado=0\r\nOtro=x\r\n"));
    }

    // Tempario.ini that cannot be written is said in Spanish and keeps the window open once;
    // "Salir" again closes it without a result, so that the window can always be closed.
    void anUnwritableIniIsSaidOnceThenTheWindowCloses() {
        quimbo::test::TempDir dir;
        quimbo::test::RecordedMessages recorded;
        quimbo::gui::FormPlaces where = places(dir);
        where.programDirectory = dir / "no-existe";
        TMForm form({"otra", "1A"}, where);
        QSignalSpy closings(&form, &TMForm::closed);
        form.show();
        QTest::mouseClick(form.findChild<QPushButton*>("BClose"), Qt::LeftButton);
        QVERIFY(!form.hasClosed());
        QCOMPARE(closings.size(), 0);
        QVERIFY(form.isVisible());
        QCOMPARE(recorded.texts.size(), 1);
        const QString said = recorded.texts.front();
        QVERIFY2(
            said.startsWith("No se puede dejar el resultado para Tempario en " +
                            QString::fromStdString((dir / "no-existe" / "Tempario.ini").string())),
            qPrintable(said));
        QVERIFY2(said.contains("pulse «Salir» otra vez para cerrar sin dejar el resultado"),
                 qPrintable(said));
        QTest::mouseClick(form.findChild<QPushButton*>("BClose"), Qt::LeftButton);
        QVERIFY(form.hasClosed());
        QCOMPARE(closings.size(), 1);
        QCOMPARE(recorded.texts.size(), 1);
        QVERIFY(!std::filesystem::exists(dir / "no-existe"));
    }

    void aRunErrorIsShownAndTheWindowStaysOpen() {
        quimbo::test::TempDir dir;
        quimbo::test::RecordedMessages recorded;
        const auto file = dir / "centro.xml";
        quimbo::test::writeFile(file,
                                "<SERVICIO><BLOQUE_DATOS><grupo_datos seq=\"A\"><dato>2026"
                                "</dato><dato>15/09/2026</dato><dato>22/06/2027</dato>"
                                "</grupo_datos></BLOQUE_DATOS></SERVICIO>");
        quimbo::gui::FormPlaces where = places(dir);
        where.qtemp = dir / "QTEMP-que-no-existe";
        TMForm form({}, where);
        form.show();
        form.seam().fileChooserForTesting = [&] { return QString::fromStdString(file.string()); };
        QTest::mouseClick(form.findChild<QPushButton*>("BExportar"), Qt::LeftButton);
        QCOMPARE(recorded.texts.size(), 1);
        QVERIFY2(recorded.texts.front().contains("No existe la carpeta de intercambio de Tempario"),
                 qPrintable(recorded.texts.front()));
        QVERIFY(form.isVisible());
        QVERIFY(form.findChild<QPushButton*>("BExportar")->isEnabled());
        QCOMPARE(form.state().resultado, 0);
        QCOMPARE(form.state().rutaXml, file.string());
    }

    // Cancelling the real file dialog, after a run that failed with a good file, does nothing in
    // either direction: no message, no run with the earlier file, the buttons still there.
    void aCancelledFileDialogDoesNothing() {
        quimbo::test::TempDir dir;
        quimbo::test::RecordedMessages recorded;
        quimbo::gui::FormPlaces where = places(dir);
        where.qtemp = dir / "QTEMP-que-no-existe";  // the first run fails after the file is read
        where.programDirectory = QUIMBO_BIN_DIR;
        TMForm form({}, where);
        form.show();
        const QString sample(QUIMBO_SOURCE_DIR "/examples/ies_alminar.xml");
        for (const char* button : {"BExportar", "BImportar"}) {
            recorded.texts.clear();
            form.seam().fileChooserForTesting = [&] { return sample; };
            QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton);
            QCOMPARE(recorded.texts.size(), 1);  // the failure of the first run

            form.seam().fileChooserForTesting = nullptr;  // the real dialog, cancelled
            int cancels = 0;
            QTimer cancel;
            QObject::connect(&cancel, &QTimer::timeout, [&] {
                if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                    ++cancels;
                    files->reject();
                }
            });
            cancel.start(20);
            QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton);
            cancel.stop();
            QCOMPARE(cancels, 1);
            QCOMPARE(recorded.texts.size(), 1);  // nothing said after the cancel
            QVERIFY(form.isVisible());
            QVERIFY(form.findChild<QPushButton*>(button)->isEnabled());
            QCOMPARE(form.state().resultado, 0);
        }
    }

    // Embedded, a chosen file that is not there is still answered "No existe archivo", -1 and
    // the window closed, as Tempario expects.
    void aChosenFileThatIsNotThereInHostMode() {
        quimbo::test::TempDir dir;
        quimbo::test::RecordedMessages recorded;
        TMForm form({"importar", "1A"}, places(dir));
        form.seam().fileChooserForTesting = [&] {
            return QString::fromStdString((dir / "no-existe.xml").string());
        };
        form.FormShow();
        QVERIFY(form.hasClosed());
        QCOMPARE(recorded.texts, QStringList{"No existe archivo"});
        QCOMPARE(QString::fromStdString(quimbo::test::readFile(dir / "Tempario.ini")),
                 QString("[Transformadores]\r\nTransformado=-1\r\n"));
    }

    void aWholeExportRunThroughTheRealDialogs() {
        quimbo::test::TempDir dir;
        quimbo::test::RecordedMessages recorded;
        quimbo::gui::FormPlaces where = places(dir);
        where.programDirectory = QUIMBO_BIN_DIR;  // SENEMATERIAS.DBF
        TMForm form({}, where);
        form.show();
        form.seam().fileChooserForTesting = [sample = sampleBeside(where)] { return sample; };
        int courseDialogs = 0;
        int frameDialogs = 0;
        // Answers each modal dialog as the user would, as soon as it is shown.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* courses = qobject_cast<quimbo::gui::TControlCursos*>(modal)) {
                ++courseDialogs;
                answerEveryCourse(*courses, "ESO");
            } else if (auto* frames = qobject_cast<quimbo::gui::TPlantillas*>(modal)) {
                ++frameDialogs;
                continueWithBothFrames(*frames);
            }
        });
        answer.start(20);
        QTest::mouseClick(form.findChild<QPushButton*>("BExportar"), Qt::LeftButton);
        answer.stop();
        QCOMPARE(courseDialogs, 1);
        QCOMPARE(frameDialogs, 1);
        QCOMPARE(recorded.texts.size(), 1);
        QVERIFY2(recorded.texts.front().startsWith("Proceso finalizado\n"),
                 qPrintable(recorded.texts.front()));
        QVERIFY(!form.findChild<QPushButton*>("BExportar")->isEnabled());
        QVERIFY(!form.findChild<QPushButton*>("BImportar")->isEnabled());
        QCOMPARE(form.state().resultado, 1);
        QCOMPARE(quimbo::test::readColumn(dir / "QTEMP", "GRUPOST", "ABREV").front(),
                 std::string("ESO1A"));
        QCOMPARE(quimbo::test::readRows(dir / "QTEMP", "DIASHORAST").size(), std::size_t(70));
        QVERIFY(QApplication::overrideCursor() == nullptr);  // the normal cursor is back
    }

    void everyButtonHasItsOwnAltShortcut() {
        quimbo::test::TempDir dir;
        TMForm form({}, places(dir));
        auto shortcuts = altShortcuts(form);
        shortcuts.remove("Button1");  // "F1 AYUDA": its key is F1
        QCOMPARE(shortcuts.size(), 3);
        checkAltShortcuts(shortcuts);
        quimbo::test::writeTable((dir / "QTEMP"), "CURSOST", quimbo::tempario::cursostFields(), {});
        quimbo::gui::TControlCursos courses(nullptr, dir / "QTEMP", true);
        checkAltShortcuts(altShortcuts(courses));
        const quimbo::seneca::School school;
        quimbo::gui::TPlantillas frames(nullptr, school);
        checkAltShortcuts(altShortcuts(frames));
    }

    // Enter on the focused button presses it, as on Windows, and a button reached by the
    // keyboard is clearly marked: a line of strong colour all round it, not a faint shade.
    void enterPressesTheFocusedButtonWhichIsMarked() {
        quimbo::test::TempDir dir;
        quimbo::test::RecordedMessages recorded;
        TMForm form({}, places(dir));
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QSignalSpy runs(&form, &TMForm::runStarted);
        form.seam().fileChooserForTesting = [] { return std::nullopt; };
        auto* exportar = form.findChild<QPushButton*>("BExportar");
        auto* salir = form.findChild<QPushButton*>("BClose");
        salir->setFocus(Qt::TabFocusReason);
        QVERIFY(!exportar->hasFocus());
        const QImage unfocused = exportar->grab().toImage();
        while (QApplication::focusWidget() != exportar) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // A line all round, two pixels wide: some four times the button's width of pixels.
        QVERIFY2(markedPixels(unfocused, exportar->grab().toImage()) >= 4 * exportar->width(),
                 "the focused button looks almost as without the focus");
        QTest::keyClick(exportar, Qt::Key_Return);
        QCOMPARE(runs.size(), 1);
        salir->setFocus(Qt::TabFocusReason);
        QTest::keyClick(salir, Qt::Key_Enter);
        QVERIFY(form.hasClosed());
    }

    // The message after a timetable export: "Proceso finalizado" first, where the HORARIOS file
    // is, what the review found, and a button that opens the review page in the browser.
    void theTimetableResultSaysWhereAndWhatToCorrect() {
        quimbo::test::TempDir dir;
        quimbo::test::RecordedMessages recorded;
        quimbo::gui::FormPlaces where = places(dir);
        where.programDirectory = QUIMBO_BIN_DIR;
        exportSample(where, "ESO");
        const std::string teacher = quimbo::test::readColumn(where.qtemp, "PROFT", "ABREV").front();
        quimbo::test::writeTable(where.qtemp, "SOLUC", quimbo::test::solucFields(),
                                 {{{"PROF", teacher},
                                   {"DIA", "1"},
                                   {"HORA", "1"},
                                   {"MARCO", "0"},
                                   {"ASIG", "NOEXISTE"},
                                   {"CODGRUPO", "ESO1A"}},
                                  // a lesson Tempario could not place: day 0
                                  {{"PROF", teacher},
                                   {"DIA", "0"},
                                   {"HORA", "0"},
                                   {"MARCO", "0"},
                                   {"CODGRUPO", "ESO1A"}}});
        const auto seneca = dir / "centro.xml";
        std::filesystem::copy_file(QUIMBO_SOURCE_DIR "/examples/ies_alminar.xml", seneca);
        TMForm form({}, where);
        form.show();
        QList<QUrl> opened;
        bool browserOpens = true;
        form.seam().openUrl = [&](const QUrl& url) {
            opened.append(url);
            return browserOpens;
        };
        form.seam().fileChooserForTesting = [&] { return QString::fromStdString(seneca.string()); };
        recorded.texts.clear();
        recorded.buttons.clear();
        // "Ver la revisión" on each message's first showing; the message comes back after it.
        QString reviewed;
        recorded.answer = [&](const QString& text, const QStringList& buttons) {
            if (text == reviewed || !buttons.contains("Ver la revisión")) {
                return 0;
            }
            reviewed = text;
            return int(buttons.indexOf("Ver la revisión"));
        };
        QTest::mouseClick(form.findChild<QPushButton*>("BImportar"), Qt::LeftButton);
        QCOMPARE(recorded.texts.size(), 2);
        const QString text = recorded.texts.front();
        QCOMPARE(recorded.texts.back(), text);
        QVERIFY2(text.startsWith("Proceso finalizado\n"), qPrintable(text));
        QVERIFY2(
            text.contains(QString::fromStdString((dir / "ResultadoQuimbocentro.xml").string())),
            qPrintable(text));
        QVERIFY2(text.contains("1 clase que corregir"), qPrintable(text));
        // As the page says it: what stays out of the file that goes to Séneca.
        QVERIFY2(text.contains("1 clase sigue sin colocar en el horario de Tempario, así que no va "
                               "en el archivo HORARIOS."),
                 qPrintable(text));
        const QString page =
            QString::fromStdString((dir / "ResultadoQuimbocentro.xml.revision.html").string());
        QVERIFY2(text.endsWith("Página de revisión:\n" + page), qPrintable(text));
        QCOMPARE(recorded.buttons.front(), (QStringList{"Aceptar", "Ver la revisión"}));
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(page)});

        // Where no browser opens the page (a locked-down school computer), the user is told so
        // and where the page is.
        browserOpens = false;
        recorded.texts.clear();
        quimbo::app::FinishedRun finished;
        finished.text = "Proceso finalizado";
        finished.reviewPage = std::filesystem::path(page.toStdString());
        form.seam().showFinished(finished);
        QCOMPARE(recorded.texts.size(), 3);
        QVERIFY2(recorded.texts[1].startsWith("No se ha podido abrir la página de revisión"),
                 qPrintable(recorded.texts[1]));
        QVERIFY2(recorded.texts[1].contains(page), qPrintable(recorded.texts[1]));
        QCOMPARE(recorded.texts[2], QString("Proceso finalizado"));
    }

    // The message after an export says where the tables are and offers to undo the export;
    // undoing it, once confirmed, puts the earlier tables back. The window's context menu offers
    // the same step back, and nothing when there is none.
    void anExportCanBeUndoneFromItsMessageAndFromTheMenu() {
        quimbo::test::TempDir dir;
        quimbo::test::RecordedMessages recorded;
        quimbo::gui::FormPlaces where = places(dir);
        where.programDirectory = QUIMBO_BIN_DIR;
        {
            TMForm fresh({}, where);
            QVERIFY(!fresh.contextMenu());  // nothing to restore yet
        }
        exportSample(where, "ESO");
        // Even an export into an empty exchange directory can be undone (to no tables at all);
        // its review page is named and offered beside the undo.
        QCOMPARE(recorded.buttons.back(),
                 (QStringList{"Aceptar", "Ver la revisión", "Deshacer esta exportación"}));
        QVERIFY2(recorded.texts.back().startsWith("Proceso finalizado\n"),
                 qPrintable(recorded.texts.back()));
        QVERIFY(recorded.texts.back().contains(QString::fromStdString(where.qtemp.string())));
        const QString page = sampleBeside(where) + ".revision-exportacion.html";
        QVERIFY2(recorded.texts.back().contains("Es la primera exportación a esta carpeta"),
                 qPrintable(recorded.texts.back()));
        QVERIFY2(recorded.texts.back().contains("Página de revisión:\n" + page),
                 qPrintable(recorded.texts.back()));
        QVERIFY(QFileInfo::exists(page));

        QStringList asked;
        recorded.answer = [&](const QString& text, const QStringList& buttons) {
            if (buttons.contains("Deshacer esta exportación")) {
                return int(buttons.indexOf("Deshacer esta exportación"));
            }
            if (buttons.contains("Volver a las tablas anteriores")) {
                asked.append(text);
                return int(buttons.indexOf("Volver a las tablas anteriores"));
            }
            return 0;
        };
        TMForm second({}, where);
        second.show();
        second.seam().fileChooserForTesting = [sample = sampleBeside(where)] { return sample; };
        answeringTheDialogs(
            [&] { QTest::mouseClick(second.findChild<QPushButton*>("BExportar"), Qt::LeftButton); },
            "BCT");
        QCOMPARE(asked.size(), 1);
        QVERIFY2(
            asked.front().contains("Se pondrán en " + QString::fromStdString(where.qtemp.string()) +
                                   " las tablas de trabajo de Tempario que había antes de la "
                                   "exportación del "),
            qPrintable(asked.front()));
        QCOMPARE(firstUnit(where), std::string("ESO1A"));  // the first export's tables again
        // The page of the undone export would tell of tables no longer in place.
        QVERIFY(!QFileInfo::exists(page));
        QCOMPARE(second.state().resultado, 0);
        QVERIFY(second.findChild<QPushButton*>("BExportar")->isEnabled());

        // Three step backs now: the undone BCT set, the first export's set and the empty folder
        // before it; the menu lists them all and the most recent is chosen.
        quimbo::test::RecordedStepBackChoices chosen;
        const std::unique_ptr<QMenu> menu = second.contextMenu();
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 1);
        menu->actions().front()->trigger();
        QCOMPARE(chosen.lists.size(), 1);
        QCOMPARE(chosen.lists.front().size(), 3);
        QVERIFY2(chosen.lists.front()[0].startsWith("1. Las tablas de trabajo de Tempario que "
                                                    "había antes de reponer las anteriores"),
                 qPrintable(chosen.lists.front()[0]));
        QVERIFY2(chosen.lists.front()[2].endsWith(": ninguna tabla de trabajo."),
                 qPrintable(chosen.lists.front()[2]));
        QCOMPARE(asked.size(), 2);
        QCOMPARE(firstUnit(where), std::string("BCT1A"));
        // Refusing the confirmation changes nothing.
        recorded.answer = [](const QString&, const QStringList&) { return 0; };
        second.contextMenu()->actions().front()->trigger();
        QCOMPARE(firstUnit(where), std::string("BCT1A"));
    }

    // The final message of an export stays until "Aceptar", so that the export can still be
    // undone: it comes back after "Ver la revisión" and after the undo's confirmation is
    // cancelled, where Escape is "Cancelar"; Escape on the message itself is "Aceptar". The
    // real boxes are answered by the mouse and the keyboard, as a user answers them.
    void theUndoStaysInReachOfTheFinalMessage() {
        quimbo::test::TempDir dir;
        quimbo::gui::FormPlaces where = places(dir);
        where.programDirectory = QUIMBO_BIN_DIR;
        WindowOnLasNorias window(where);
        TMForm& form = window.form;
        const QList<QUrl>& opened = window.opened;
        // What is pressed in each box in turn: a button by its caption, or Escape.
        const QStringList presses{"Ver la revisión", "Deshacer esta exportación", "Escape",
                                  "Escape"};
        int answered = 0;
        const QStringList boxes = exportAnsweringEachBox(form, "ESO", [&](QMessageBox& box) {
            const QString press = answered < presses.size() ? presses[answered] : QString("Escape");
            ++answered;
            if (press == "Escape") {
                QTest::keyClick(&box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton* button : box.buttons()) {
                if (button->text() == press) {
                    button->click();
                }
            }
        });
        QCOMPARE(boxes.size(), 4);
        QVERIFY2(boxes[0].startsWith("Proceso finalizado\n"), qPrintable(boxes[0]));
        QCOMPARE(boxes[1], boxes[0]);  // back after the page was opened
        QVERIFY2(boxes[2].startsWith("¿Deshacer el último cambio"), qPrintable(boxes[2]));
        QCOMPARE(boxes[3], boxes[0]);  // back after the undo was cancelled
        QCOMPARE(opened.size(), 1);
        QCOMPARE(firstUnit(where), std::string("ESO1A"));  // the export stays
        QCOMPARE(form.state().resultado, 1);
        QVERIFY(!form.findChild<QPushButton*>("BExportar")->isEnabled());
    }

    // September exported through the window, then worked on in Tempario: its first lesson given
    // a teacher. The tables as they are then, byte for byte.
    static quimbo::test::Snapshot septemberWorkedOn(const quimbo::gui::FormPlaces& where) {
        exportSample(where, "ESO", "ies_las_norias.xml");
        std::vector<quimbo::test::Row> lessons = quimbo::test::readRows(where.qtemp, "ASIGT");
        lessons.at(0)["CPROF"] = quimbo::test::readColumn(where.qtemp, "PROFT", "ABREV").front();
        quimbo::test::writeTable(where.qtemp, "ASIGT", quimbo::tempario::asigtFields(), lessons);
        return quimbo::test::snapshotOf(where.qtemp);
    }

    // Over tables worked on in Tempario, BExportar asks what to do with that work before the
    // course dialog, with its count, and each answer does what it says: Cancelar touches nothing
    // and asks nothing more; "Ver qué cambiaría" rehearses starting anew and opens its page.
    void theWorkDoneInTemparioIsAskedAboutBeforeTheCourseDialog_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("finalMessage");  // empty: none
        QTest::addColumn<bool>("tablesAsTheyWere");
        QTest::addColumn<bool>("teacherKept");
        QTest::newRow("Cancelar") << "Cancelar"
                                  << "" << true << true;
        QTest::newRow("Conservar") << "Conservar lo hecho en Tempario"
                                   << "Proceso finalizado\n"
                                   << false << true;
        QTest::newRow("Empezar de nuevo") << "Empezar de nuevo desde Séneca"
                                          << "Proceso finalizado\n"
                                          << false << false;
        QTest::newRow("Ver qué cambiaría") << "Ver qué cambiaría"
                                           << "Ensayo terminado\n"
                                           << true << true;
    }
    void theWorkDoneInTemparioIsAskedAboutBeforeTheCourseDialog() {
        QFETCH(QString, answer);
        QFETCH(QString, finalMessage);
        QFETCH(bool, tablesAsTheyWere);
        QFETCH(bool, teacherKept);
        quimbo::test::TempDir dir;
        quimbo::test::RecordedMessages recorded;
        quimbo::gui::FormPlaces where = places(dir);
        where.programDirectory = QUIMBO_BIN_DIR;
        const quimbo::test::Snapshot worked = septemberWorkedOn(where);
        const std::string teacher = quimbo::test::readColumn(where.qtemp, "ASIGT", "CPROF").front();

        recorded.texts.clear();
        recorded.buttons.clear();
        bool courseDialogBeforeTheQuestion = false;
        QList<int> courseDialogs;  // one entry each time the course dialog is seen
        recorded.answer = [&](const QString&, const QStringList& buttons) {
            if (buttons.contains(answer)) {
                courseDialogBeforeTheQuestion = !courseDialogs.isEmpty();
                return int(buttons.indexOf(answer));
            }
            return 0;
        };
        WindowOnLasNorias window(where);
        TMForm& form = window.form;
        const QString& sample = window.sample;
        const QList<QUrl>& opened = window.opened;
        courseDialogs.clear();
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (qobject_cast<quimbo::gui::TControlCursos*>(QApplication::activeModalWidget())) {
                courseDialogs.append(1);
            }
        });
        watch.start(5);
        answeringTheDialogs(
            [&] { QTest::mouseClick(form.findChild<QPushButton*>("BExportar"), Qt::LeftButton); },
            "ESO");
        watch.stop();

        QVERIFY(!recorded.texts.isEmpty());
        QCOMPARE(recorded.buttons.front(),
                 (QStringList{"Cancelar", "Conservar lo hecho en Tempario",
                              "Empezar de nuevo desde Séneca", "Ver qué cambiaría"}));
        const QString question = recorded.texts.front();
        QVERIFY2(question.startsWith("Las tablas de trabajo de Tempario que hay en " +
                                     QString::fromStdString(where.qtemp.string()) +
                                     " guardan trabajo hecho en Tempario: 1 clase con profesor o "
                                     "aula asignados en Tempario."),
                 qPrintable(question));
        QVERIFY(!courseDialogBeforeTheQuestion);
        if (finalMessage.isEmpty()) {
            QCOMPARE(recorded.texts.size(), 1);  // nothing more said
            QVERIFY(courseDialogs.isEmpty());
        } else {
            QVERIFY2(recorded.texts.back().startsWith(finalMessage),
                     qPrintable(recorded.texts.back()));
        }
        if (tablesAsTheyWere) {
            QCOMPARE(quimbo::test::snapshotOf(where.qtemp), worked);
        }
        const std::vector<std::string> teachers =
            quimbo::test::readColumn(where.qtemp, "ASIGT", "CPROF");
        QCOMPARE(teachers.front() == teacher, teacherKept);
        const QString page = sample + ".ensayo-exportacion.html";
        QCOMPARE(opened, answer == "Ver qué cambiaría" ? QList<QUrl>{QUrl::fromLocalFile(page)}
                                                       : QList<QUrl>{});
        QVERIFY(form.findChild<QPushButton*>("BExportar")->isEnabled() == tablesAsTheyWere);
    }

    // The same question in the real message box, answered by the keyboard alone: Escape is
    // Cancelar; Tab to "Conservar lo hecho en Tempario" and Enter keeps the work.
    void theQuestionIsAnsweredByTheKeyboard() {
        quimbo::test::TempDir dir;
        quimbo::gui::FormPlaces where = places(dir);
        where.programDirectory = QUIMBO_BIN_DIR;
        quimbo::test::Snapshot worked;
        {
            quimbo::test::RecordedMessages quiet;
            worked = septemberWorkedOn(where);
        }
        const std::string teacher = quimbo::test::readColumn(where.qtemp, "ASIGT", "CPROF").front();
        TMForm form({}, where);
        form.show();
        const QString sample = sampleBeside(where, "ies_las_norias.xml");
        form.seam().fileChooserForTesting = [&] { return sample; };
        for (const bool escape : {true, false}) {
            int answered = 0;
            const QStringList boxes = exportAnsweringEachBox(form, "ESO", [&](QMessageBox& box) {
                if (++answered > 1 || escape) {
                    QTest::keyClick(&box, Qt::Key_Escape);  // the question, or the final message
                    return;
                }
                for (int tab = 0; tab < 8; ++tab) {
                    auto* focused = qobject_cast<QPushButton*>(box.focusWidget());
                    if (focused && focused->text() == "Conservar lo hecho en Tempario") {
                        QTest::keyClick(focused, Qt::Key_Return);
                        return;
                    }
                    QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_Tab);
                }
            });
            QVERIFY(!boxes.isEmpty());
            QVERIFY2(boxes.front().startsWith("Las tablas de trabajo de Tempario que hay en "),
                     qPrintable(boxes.front()));
            if (escape) {
                QCOMPARE(boxes.size(), 1);
                QCOMPARE(quimbo::test::snapshotOf(where.qtemp), worked);
            } else {
                QCOMPARE(boxes.size(), 2);
                QVERIFY2(boxes[1].startsWith("Proceso finalizado\n"), qPrintable(boxes[1]));
                QCOMPARE(quimbo::test::readColumn(where.qtemp, "ASIGT", "CPROF").front(), teacher);
            }
        }
    }

    // After several exports "Volver a las tablas de trabajo anteriores…" lists every step back
    // kept, the most recent first, with what each holds; the one chosen by the keyboard (Down,
    // Enter) is put back after its confirmation, and Escape on the list changes nothing.
    void theMenuListsEveryStepBackKept() {
        quimbo::test::TempDir dir;
        quimbo::test::RecordedMessages recorded;
        quimbo::gui::FormPlaces where = places(dir);
        where.programDirectory = QUIMBO_BIN_DIR;
        // Three sets told apart: 24 units of ESO, 27 of ESO, 24 of BCT in place.
        exportSample(where, "ESO");
        exportSample(where, "ESO", "ies_las_norias.xml");
        exportSample(where, "BCT");
        recorded.texts.clear();
        recorded.answer = [](const QString&, const QStringList& buttons) {
            return std::max(0, int(buttons.indexOf("Volver a las tablas anteriores")));
        };
        TMForm form({}, where);
        form.show();
        for (const bool escape : {true, false}) {
            QStringList lines;
            QTimer user;
            QObject::connect(&user, &QTimer::timeout, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                auto* list = modal ? modal->findChild<QListWidget*>("stepBacks") : nullptr;
                if (!list || !modal->isVisible() || modal->property("answered").toBool()) {
                    return;
                }
                modal->setProperty("answered", true);
                for (int row = 0; row < list->count(); ++row) {
                    lines.append(list->item(row)->text());
                }
                QWidget* focused = modal->focusWidget();
                if (escape) {
                    QTest::keyClick(focused ? focused : modal, Qt::Key_Escape);
                    return;
                }
                QTest::keyClick(list, Qt::Key_Down);
                QTest::keyClick(list, Qt::Key_Return);
            });
            user.start(20);
            form.contextMenu()->actions().front()->trigger();
            user.stop();
            QCOMPARE(lines.size(), 3);
            QVERIFY2(lines[0].startsWith("1. Las tablas de trabajo de Tempario que había antes de "
                                         "la exportación del "),
                     qPrintable(lines[0]));
            QVERIFY2(lines[0].contains("profesores, ") && lines[0].contains(" unidades, "),
                     qPrintable(lines[0]));
            QVERIFY2(lines[1].startsWith("2. "), qPrintable(lines[1]));
            QVERIFY2(lines[2].endsWith(": ninguna tabla de trabajo."), qPrintable(lines[2]));
            if (escape) {
                QVERIFY(recorded.texts.isEmpty());
                QCOMPARE(firstUnit(where), std::string("BCT1A"));  // the last export's
            } else {
                QCOMPARE(recorded.texts.size(), 2);  // the confirmation, then what was done
                QVERIFY2(recorded.texts[1].startsWith("Se han repuesto en "),
                         qPrintable(recorded.texts[1]));
                // Number 2 is the set before the second export: the first export's.
                QCOMPARE(firstUnit(where), std::string("ESO1A"));
                QCOMPARE(quimbo::test::readRows(where.qtemp, "GRUPOST").size(), std::size_t(24));
            }
        }
    }

    // A restore from the window's menu after an export leaves the window as usable as before the
    // export, and takes away the export's review page, which would describe tables no longer in
    // place; the next export writes its own.
    void aRestoreFromTheMenuLeavesTheWindowUsableAndNoStalePage() {
        quimbo::test::TempDir dir;
        quimbo::test::RecordedMessages recorded;
        quimbo::gui::FormPlaces where = places(dir);
        where.programDirectory = QUIMBO_BIN_DIR;
        const QString sample = sampleBeside(where, "ies_las_norias.xml");
        const QString page = sample + ".revision-exportacion.html";
        TMForm form({}, where);
        form.show();
        form.seam().fileChooserForTesting = [&] { return sample; };
        const auto exportNow = [&] {
            answeringTheDialogs(
                [&] {
                    QTest::mouseClick(form.findChild<QPushButton*>("BExportar"), Qt::LeftButton);
                },
                "ESO");
        };
        exportNow();
        QVERIFY(QFileInfo::exists(page));
        QVERIFY(!form.findChild<QPushButton*>("BExportar")->isEnabled());

        recorded.texts.clear();
        recorded.answer = [](const QString&, const QStringList& buttons) {
            return std::max(0, int(buttons.indexOf("Volver a las tablas anteriores")));
        };
        form.contextMenu()->actions().front()->trigger();
        QCOMPARE(recorded.texts.size(), 2);
        QVERIFY2(recorded.texts[1].startsWith("Se han quitado de "), qPrintable(recorded.texts[1]));
        QVERIFY(!QFileInfo::exists(page));
        QVERIFY(!std::filesystem::exists(where.qtemp / "GRUPOST.DBF"));
        QVERIFY(form.findChild<QPushButton*>("BExportar")->isEnabled());
        QVERIFY(form.findChild<QPushButton*>("BImportar")->isEnabled());

        recorded.texts.clear();
        recorded.answer = nullptr;
        exportNow();
        QCOMPARE(recorded.texts.size(), 1);
        QVERIFY2(recorded.texts.front().startsWith("Proceso finalizado\n"),
                 qPrintable(recorded.texts.front()));
        QVERIFY(QFileInfo::exists(page));
        QCOMPARE(firstUnit(where), std::string("ESO1A"));
    }

    // With the Séneca file in a folder where nothing can be written, the export finds out before
    // any table is replaced and writes its review page in the exchange folder's own place for
    // it, named in the final message.
    void aSenecaFolderThatCannotBeWrittenKeepsThePageElsewhere() {
        quimbo::test::TempDir dir;
        quimbo::test::RecordedMessages recorded;
        quimbo::gui::FormPlaces where = places(dir);
        where.programDirectory = QUIMBO_BIN_DIR;
        const QString sample = sampleBeside(where, "ies_las_norias.xml");
        const std::filesystem::path senecaFolder = dir.path();
        const quimbo::test::InjectedCreateFault readOnly([&](const std::filesystem::path& path) {
            return path.parent_path() == senecaFolder
                       ? std::make_error_code(std::errc::permission_denied)
                       : std::error_code();
        });
        TMForm form({}, where);
        form.show();
        form.seam().fileChooserForTesting = [&] { return sample; };
        answeringTheDialogs(
            [&] { QTest::mouseClick(form.findChild<QPushButton*>("BExportar"), Qt::LeftButton); },
            "ESO");
        QCOMPARE(recorded.texts.size(), 1);
        const QString said = recorded.texts.front();
        const QString page = QString::fromStdString((where.qtemp / ".transquimbo" / "revisiones" /
                                                     "ies_las_norias.xml.revision-exportacion.html")
                                                        .string());
        QVERIFY2(said.startsWith("Proceso finalizado\n"), qPrintable(said));
        QVERIFY2(
            said.contains("La página de revisión no se ha podido escribir junto al archivo "
                          "de Séneca, porque en su carpeta (" +
                          QString::fromStdString(senecaFolder.string()) + ") no se puede escribir"),
            qPrintable(said));
        QVERIFY2(said.endsWith("Página de revisión:\n" + page), qPrintable(said));
        QVERIFY(QFileInfo::exists(page));
        QVERIFY(!QFileInfo::exists(sample + ".revision-exportacion.html"));
    }

    // Undoing an export made into a folder without tables asks knowing that it empties the
    // folder, and says that it did.
    void undoingTheFirstExportSaysItLeavesNoTables() {
        quimbo::test::TempDir dir;
        quimbo::test::RecordedMessages recorded;
        quimbo::gui::FormPlaces where = places(dir);
        where.programDirectory = QUIMBO_BIN_DIR;
        exportSample(where, "ESO");
        recorded.texts.clear();
        recorded.answer = [](const QString&, const QStringList& buttons) {
            return std::max(0, int(buttons.indexOf("Volver a las tablas anteriores")));
        };
        TMForm form({}, where);
        QVERIFY(form.undoExport());
        QCOMPARE(recorded.texts.size(), 2);
        QVERIFY2(
            recorded.texts[0].contains("Antes de él no había tablas de trabajo de Tempario en " +
                                       QString::fromStdString(where.qtemp.string()) +
                                       ", así que la carpeta se quedará sin ellas."),
            qPrintable(recorded.texts[0]));
        QVERIFY2(recorded.texts[1].startsWith("Se han quitado de "), qPrintable(recorded.texts[1]));
        QVERIFY(!std::filesystem::exists(where.qtemp / "PROFT.DBF"));
    }

    // The course dialog's forced exit, reached as a user reaches it (a course left without its
    // NIVEL, Aceptar, then the button that shows), leaves all nine tables as they were.
    void aForcedExitLeavesTheTablesAsTheyWere() {
        quimbo::test::TempDir dir;
        quimbo::test::RecordedMessages recorded;
        quimbo::gui::FormPlaces where = places(dir);
        where.programDirectory = QUIMBO_BIN_DIR;
        exportSample(where, "ESO");
        const quimbo::test::Snapshot before = quimbo::test::snapshotOf(where.qtemp);
        TMForm form({}, where);
        form.show();
        form.seam().fileChooserForTesting = [sample = sampleBeside(where)] { return sample; };
        int showings = 0;
        QString warning;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* courses =
                qobject_cast<quimbo::gui::TControlCursos*>(QApplication::activeModalWidget());
            if (!courses || !courses->isVisible()) {
                return;
            }
            if (++showings == 1) {
                courses->grid()->model()->setData(courses->grid()->model()->index(0, 2), "");
                courses->findChild<QPushButton*>("BitBtn1")->click();
            } else {
                warning = courses->findChild<QLabel*>("Label8")->text();
                courses->findChild<QPushButton*>("BitBtn2")->click();
            }
        });
        answer.start(20);
        QTest::mouseClick(form.findChild<QPushButton*>("BExportar"), Qt::LeftButton);
        answer.stop();
        QCOMPARE(showings, 2);
        QVERIFY2(warning.contains("quedarán como estaban"), qPrintable(warning));
        QCOMPARE(quimbo::test::snapshotOf(where.qtemp), before);
        QCOMPARE(form.state().resultado, 0);
    }

    // Escape in the time-frame dialog calls the whole export off: every table as it was, said
    // in the message that ends the run, and the window ready for another export.
    void escapeInTheTimeFrameDialogCallsTheExportOff() {
        quimbo::test::TempDir dir;
        quimbo::test::RecordedMessages recorded;
        quimbo::gui::FormPlaces where = places(dir);
        where.programDirectory = QUIMBO_BIN_DIR;
        const QString sample = sampleBeside(where, "ies_las_norias.xml");
        {
            TMForm first({}, where);
            first.show();
            first.seam().fileChooserForTesting = [&] { return sample; };
            answeringTheDialogs(
                [&] {
                    QTest::mouseClick(first.findChild<QPushButton*>("BExportar"), Qt::LeftButton);
                },
                "ESO");
        }
        // The levels typed are remembered for the next try; the tables are what must not change.
        const auto withoutRemembered = [&] {
            quimbo::test::Snapshot tables = quimbo::test::snapshotOf(where.qtemp);
            tables.erase(quimbo::tempario::kRememberedLevels);
            return tables;
        };
        const quimbo::test::Snapshot before = withoutRemembered();
        recorded.texts.clear();
        TMForm form({}, where);
        form.show();
        form.seam().fileChooserForTesting = [&] { return sample; };
        int frameDialogs = 0;
        escapingTheFrameDialog(
            [&] { QTest::mouseClick(form.findChild<QPushButton*>("BExportar"), Qt::LeftButton); },
            frameDialogs);
        QCOMPARE(frameDialogs, 1);
        QCOMPARE(recorded.texts.size(), 1);
        const QString said = recorded.texts.front();
        QVERIFY2(said.startsWith("Exportación cancelada\n\nNo se ha modificado ninguna tabla de "
                                 "trabajo de Tempario en " +
                                 QString::fromStdString(where.qtemp.string())),
                 qPrintable(said));
        QVERIFY2(said.contains("se propondrán al volver a exportar"), qPrintable(said));
        QCOMPARE(withoutRemembered(), before);
        QCOMPARE(firstUnit(where), std::string("ESO1A"));
        QVERIFY(form.findChild<QPushButton*>("BExportar")->isEnabled());
        QVERIFY(form.findChild<QPushButton*>("BImportar")->isEnabled());
        QCOMPARE(form.state().resultado, 0);
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // The export's own review page, or one of Tempario's tables, chosen for the Séneca file is
    // named for what it is, with the Séneca file that the page was made from.
    void aPageOrATableChosenForTheSenecaFileIsNamed() {
        quimbo::test::TempDir dir;
        quimbo::test::RecordedMessages recorded;
        quimbo::gui::FormPlaces where = places(dir);
        where.programDirectory = QUIMBO_BIN_DIR;
        exportSample(where, "ESO", "ies_las_norias.xml");
        const QString sample = sampleBeside(where, "ies_las_norias.xml");
        const QString table = QString::fromStdString((where.qtemp / "PROFT.DBF").string());
        const struct {
            QString chosen;
            QString said;
        } cases[] = {
            {sample + ".revision-exportacion.html",
             "es la página de revisión de una exportación a Tempario, que este programa escribe "
             "para leerla en el navegador, no un archivo exportado de Séneca. El archivo de "
             "Séneca del que se hizo es " +
                 sample + "."},
            {table,
             "es la tabla PROFT de Tempario (una tabla dBase), no un archivo exportado de "
             "Séneca. Elija el archivo XML que exportó de Séneca."},
        };
        TMForm form({}, where);
        form.show();
        for (const auto& c : cases) {
            for (const char* button : {"BExportar", "BImportar"}) {
                recorded.texts.clear();
                form.seam().fileChooserForTesting = [&] { return c.chosen; };
                QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton);
                QCOMPARE(recorded.texts.size(), 1);
                QVERIFY2(recorded.texts.front().startsWith("El archivo " + c.chosen + " " + c.said),
                         qPrintable(recorded.texts.front()));
                QVERIFY(form.findChild<QPushButton*>(button)->isEnabled());
            }
        }
    }

    // What the export changed of the file is counted in its message, and the list is a button
    // away; the message comes back afterwards, so that the export can still be undone.
    void theExportsWarningsAreCountedAndListed() {
        quimbo::test::TempDir dir;
        quimbo::test::RecordedMessages recorded;
        quimbo::gui::FormPlaces where = places(dir);
        where.programDirectory = QUIMBO_BIN_DIR;
        std::string sample = quimbo::test::readFile(QUIMBO_SOURCE_DIR "/examples/ies_alminar.xml");
        const std::string first = "<dato nombre_dato=\"T_NOMBRE\">Jos\xE9</dato>";
        sample.replace(sample.find(first), first.size(),
                       "<dato nombre_dato=\"T_NOMBRE\">&#321;ukasz</dato>");
        const auto seneca = dir / "centro.xml";
        quimbo::test::writeFile(seneca, sample);
        QStringList lists;
        recorded.answer = [&](const QString& text, const QStringList& buttons) {
            if (text.startsWith("Avisos de la exportación")) {
                lists.append(text);
                return 0;
            }
            const int warnings = int(buttons.indexOf("Ver los avisos"));
            return lists.isEmpty() && warnings >= 0 ? warnings : 0;
        };
        TMForm form({}, where);
        form.show();
        form.seam().fileChooserForTesting = [&] { return QString::fromStdString(seneca.string()); };
        answeringTheDialogs(
            [&] { QTest::mouseClick(form.findChild<QPushButton*>("BExportar"), Qt::LeftButton); },
            "ESO");
        const QString finished = recorded.texts.front();
        QVERIFY2(finished.startsWith("Proceso finalizado\n"), qPrintable(finished));
        QVERIFY2(finished.contains("Hay 1 aviso sobre lo que Tempario ha recibido"),
                 qPrintable(finished));
        QCOMPARE(recorded.buttons.front(),
                 (QStringList{"Aceptar", "Ver los avisos", "Ver la revisión",
                              "Deshacer esta exportación"}));
        QCOMPARE(lists.size(), 1);
        QVERIFY2(lists.front().contains(
                     "El nombre del profesor «Łukasz García Fernández» se guarda como "
                     "«Lukasz García Fernández»"),
                 qPrintable(lists.front()));
        QCOMPARE(recorded.texts.back(), finished);  // the message again after the list
        QCOMPARE(recorded.texts.size(), 3);
    }

    void theFileDialogSpeaksSpanish() {
        quimbo::test::TempDir dir;
        TMForm form({}, places(dir));
        QFileDialog* dialog = &form.openDialogXml();
        dialog->setOption(QFileDialog::DontUseNativeDialog);  // Qt's own widgets, as on Linux
        dialog->show();
        QStringList texts;
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
            texts.append(dialog->findChild<QLabel*>(name)->text());
        }
        for (QPushButton* button :
             dialog->findChild<QDialogButtonBox*>()->findChildren<QPushButton*>()) {
            texts.append(button->text());
        }
        QCOMPARE(texts, (QStringList{"Ver en:", "&Nombre de fichero:", "Ficheros de tipo:",
                                     "&Abrir", "Cancelar"}));
        dialog->hide();
    }

    void theMessageBoxHasTheApplicationsCaptionAndOneButton() {
        QMessageBox* box = quimbo::gui::createMessageBox(nullptr, "Proceso finalizado");
        QCOMPARE(box->windowTitle(), QString("TransQuimboSeneca"));
        QCOMPARE(box->text(), QString("Proceso finalizado"));
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->buttons().front()->text(), QString("Aceptar"));
        delete box;
    }

    // A short message still gives its caption room: the box is as wide as the caption's text
    // in a bold title font with three title-bar buttons beside it.
    void aShortMessageLeavesRoomForTheCaption() {
        for (const char* text : {"Ok", "Proceso finalizado"}) {
            std::unique_ptr<QMessageBox> box(quimbo::gui::createMessageBox(nullptr, text));
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box.get()));
            QFont title = box->font();
            title.setBold(true);
            const int needed = QFontMetrics(title).horizontalAdvance(box->windowTitle()) +
                               3 * box->style()->pixelMetric(QStyle::PM_TitleBarButtonSize);
            QVERIFY2(box->width() >= needed,
                     qPrintable(QString("%1 < %2").arg(box->width()).arg(needed)));
            box->hide();
        }
    }

    void helpOpensTheRightTopic() {
        QUIMBO_NEEDS_HELP_FILE();
        quimbo::test::TempDir dir;
        quimbo::gui::FormPlaces where = places(dir);
        where.programDirectory = QUIMBO_BIN_DIR;
        TMForm form({}, where);
        form.show();
        QTest::keyClick(&form, Qt::Key_F1);
        auto* help = qobject_cast<quimbo::gui::HelpWindow*>(form.lastHelpWindow());
        QVERIFY(help);
        QCOMPARE(help->currentPage(), QString("/principal.htm"));
        QVERIFY(help->browser()->toPlainText().contains("La ventana principal"));
        help->close();
        QTest::mouseClick(form.findChild<QPushButton*>("Button1"), Qt::LeftButton);
        help = qobject_cast<quimbo::gui::HelpWindow*>(form.lastHelpWindow());
        QVERIFY(help);
        QCOMPARE(help->currentPage(), QString("contents"));
        QVERIFY(help->browser()->toPlainText().contains("Elegir los Marcos Horarios"));
    }
};

QObject* makeTMFormTest() {
    return new TMFormTest;
}

#include "tm_form_test.moc"
