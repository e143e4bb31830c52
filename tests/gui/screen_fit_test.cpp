#include <QAbstractButton>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTreeView>
#include <algorithm>

#include "gui/control_cursos.hpp"
#include "gui/message_box.hpp"
#include "gui/plantillas.hpp"
#include "gui/screen_fit.hpp"
#include "gui/tm_form.hpp"
#include "support/table_rows.hpp"
#include "support/temp_dir.hpp"
#include "tempario/working_tables.hpp"

namespace {

// A frame such as Windows draws: a title bar of 31 pixels over 8-pixel borders.
const QMargins kFrame(8, 31, 8, 8);
const QRect kCourseDialog(283, 200, 686, 499);
const QRect kFrameDialog(424, 285, 369, 281);

// A school laptop's usable area at a scaling: the screen in logical pixels, less a 40-pixel
// taskbar at the bottom.
QRect laptop(int width, int height, double scale) {
    return {0, 0, int(width / scale), int((height - 40) / scale)};
}

// `placed` gives the frame's position and the client area's size, as the forms are laid out.
bool inside(const QRect& placed, const QRect& available) {
    return available.contains(QRect(placed.topLeft(), placed.size().grownBy(kFrame)));
}

}  // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT
  private slots:
    void placement_data() {
        QTest::addColumn<QRect>("designed");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("courses, 1366x768, 100 %: moved up just enough")
            << kCourseDialog << laptop(1366, 768, 1.0) << QRect(283, 190, 686, 499);
        QTest::newRow("courses, 1366x768, 125 %")
            << kCourseDialog << laptop(1366, 768, 1.25) << QRect(283, 44, 686, 499);
        QTest::newRow("courses, 1366x768, 150 %: too tall, at the top, cut")
            << kCourseDialog << laptop(1366, 768, 1.5) << QRect(208, 0, 686, 446);
        QTest::newRow("courses, 1366x768, 175 %")
            << kCourseDialog << laptop(1366, 768, 1.75) << QRect(78, 0, 686, 377);
        QTest::newRow("courses, 1920x1080, 100 %: as designed")
            << kCourseDialog << laptop(1920, 1080, 1.0) << kCourseDialog;
        QTest::newRow("courses, 1920x1080, 150 %: above the taskbar")
            << kCourseDialog << laptop(1920, 1080, 1.5) << QRect(283, 155, 686, 499);
        QTest::newRow("frames, 1366x768, 100 %: as designed")
            << kFrameDialog << laptop(1366, 768, 1.0) << kFrameDialog;
        QTest::newRow("frames, 1366x768, 150 %")
            << kFrameDialog << laptop(1366, 768, 1.5) << QRect(424, 165, 369, 281);
        QTest::newRow("frames, 1366x768, 175 %")
            << kFrameDialog << laptop(1366, 768, 1.75) << QRect(395, 96, 369, 281);
        QTest::newRow("frames, taskbar on the left, 175 %")
            << QRect(0, 0, 369, 281) << QRect(48, 0, 732, 438) << QRect(48, 0, 369, 281);
        QTest::newRow("a second screen to the right")
            << kFrameDialog << QRect(1366, 0, 1024, 728) << QRect(1366, 285, 369, 281);
    }

    void placement() {
        QFETCH(QRect, designed);
        QFETCH(QRect, available);
        QFETCH(QRect, placed);
        const QRect result = quimbo::gui::placeInside(designed, kFrame, available);
        QCOMPARE(result, placed);
        QVERIFY(inside(result, available));
    }

    // Every window as the program opens it lies wholly inside the screen's usable area at the
    // scaling of the run (QT_SCALE_FACTOR); at its designed place where it fits; and a dialog cut
    // down to fit still lets the keyboard and the scroll bars reach its last button.
    void everyWindowOpensInsideTheScreen() {
        quimbo::test::TempDir dir;
        std::filesystem::create_directories(dir / "QTEMP");
        quimbo::test::writeTable(dir / "QTEMP", "CURSOST", quimbo::tempario::cursostFields(),
                                 {{{"CLAVE", "6001"}, {"ESTUD", "1º ESO"}}});
        quimbo::gui::TMForm form({}, {dir / "QTEMP", dir.path()});
        quimbo::gui::TControlCursos courses(&form, dir / "QTEMP", false);
        const quimbo::seneca::School school;
        quimbo::gui::TPlantillas frames(&form, school);
        struct Window {
            QWidget* widget;
            QRect designed;
            const char* lastButton;
        };
        for (const Window& w :
             {Window{&form, {}, "BClose"}, Window{&courses, kCourseDialog, "BitBtn1"},
              Window{&frames, kFrameDialog, "BitBtnContinuar"}}) {
            w.widget->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.widget));
            const QRect available = w.widget->screen()->availableGeometry();
            const QRect outer = w.widget->frameGeometry();
            QVERIFY2(available.contains(outer),
                     qPrintable(w.widget->objectName() + QString(" at %1,%2 %3x%4 on %5x%6")
                                                             .arg(outer.x())
                                                             .arg(outer.y())
                                                             .arg(outer.width())
                                                             .arg(outer.height())
                                                             .arg(available.width())
                                                             .arg(available.height())));
            // Where it fits with the frame that the program allows for, it is where designed.
            const QSize allowed = w.designed.size().grownBy(quimbo::gui::expectedFrame(*w.widget));
            const bool fitsAsDesigned =
                !w.designed.isNull() && available.contains(QRect(w.designed.topLeft(), allowed));
            if (fitsAsDesigned) {
                QCOMPARE(w.widget->pos(), w.designed.topLeft());
                QCOMPARE(w.widget->size(), w.designed.size());
            }
            auto* button = w.widget->findChild<QPushButton*>(w.lastButton);
            if (auto* area = w.widget->findChild<QScrollArea*>("scrollWhenCut")) {
                area->ensureWidgetVisible(button);
            }
            const QRect onWindow(button->mapTo(w.widget, QPoint(0, 0)), button->size());
            QVERIFY2(w.widget->rect().contains(onWindow), w.lastButton);
            w.widget->hide();
        }
    }

    // Shown again after a course was left without its level, the course dialog offers its
    // forced exit: the button and the warning beside it are in view at any scaling, even where
    // the screen cuts the form.
    void theForcedExitAndItsWarningAreInView() {
        quimbo::test::TempDir dir;
        std::filesystem::create_directories(dir / "QTEMP");
        quimbo::test::writeTable(dir / "QTEMP", "CURSOST", quimbo::tempario::cursostFields(),
                                 {{{"CLAVE", "6001"}, {"ESTUD", "1º ESO"}}});
        quimbo::gui::TMForm form({}, {dir / "QTEMP", dir.path()});
        quimbo::gui::TControlCursos courses(&form, dir / "QTEMP", true);
        courses.show();
        QVERIFY(QTest::qWaitForWindowExposed(&courses));
        QWidget* seen = &courses;
        if (auto* area = courses.findChild<QScrollArea*>("scrollWhenCut")) {
            seen = area->viewport();
        }
        for (const char* name : {"BitBtn2", "Label8"}) {
            auto* widget = courses.findChild<QWidget*>(name);
            QVERIFY2(widget->isVisible(), name);
            const QRect onScreen(widget->mapTo(seen, QPoint(0, 0)), widget->size());
            QVERIFY2(seen->rect().contains(onScreen),
                     qPrintable(QString("%1 at %2,%3 %4x%5 in %6x%7")
                                    .arg(name)
                                    .arg(onScreen.x())
                                    .arg(onScreen.y())
                                    .arg(onScreen.width())
                                    .arg(onScreen.height())
                                    .arg(seen->width())
                                    .arg(seen->height())));
        }
    }

    // Every message box shows its whole text at the scaling of the run: the label's box holds
    // all the lines that its text needs at its width, the last line's bottom pixels included,
    // and the box lies inside the screen.
    void everyMessageShowsItsWholeText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("buttons");
        const QString path =
            "C:\\Users\\jefatura\\OneDrive - IES Las Norias\\Escritorio\\Séneca\\"
            "ies_las_norias.xml";
        QTest::newRow("short") << "Proceso finalizado" << QStringList{"Aceptar"};
        QTest::newRow("an export's end")
            << "Proceso finalizado\n\nLas tablas de trabajo de Tempario están en C:\\QTEMP.\n\n"
               "Cambios desde las tablas que había antes: 3 profesores nuevos, 1 unidad menos y "
               "12 clases cambiadas.\n\nHay 2 avisos sobre lo que Tempario ha recibido distinto "
               "de como venía en el archivo de Séneca (nombres cambiados o acortados, datos que "
               "no encajan): están en la página de revisión y en «Ver los avisos».\n\nPágina de "
               "revisión:\n" +
                   path + ".revision-exportacion.html"
            << QStringList{"Aceptar", "Ver los avisos", "Ver la revisión",
                           "Deshacer esta exportación"};
        // Its last line is a path with an underscore, the lowest ink a line has.
        QTest::newRow("a timetable export's end")
            << "Proceso finalizado\n\nArchivo HORARIOS para Séneca:\nC:\\Users\\jefatura\\"
               "Escritorio\\ResultadoQuimboies_alminar.xml\n\nLa revisión ha encontrado 48 "
               "clases que corregir (les falta algún dato de Séneca o no llegarán a Séneca). 3 "
               "clases siguen sin colocar en el horario de Tempario, así que no van en el archivo "
               "HORARIOS.\n\nPágina de revisión:\nC:\\Users\\jefatura\\Escritorio\\"
               "ResultadoQuimboies_alminar.xml.revision.html"
            << QStringList{"Aceptar", "Ver la revisión"};
        // Four long captions: in a row they would not fit at 125 % on a laptop's screen.
        QTest::newRow("the question on the work done in Tempario")
            << "Las tablas de trabajo de Tempario que hay en C:\\QTEMP guardan trabajo hecho en "
               "Tempario: 28 clases con profesor o aula asignados en Tempario, 11 con otras horas, "
               "2 materias escritas a mano.\n\n¿Qué quiere hacer con él?"
            << QStringList{"Cancelar", "Conservar lo hecho en Tempario",
                           "Empezar de nuevo desde Séneca", "Ver qué cambiaría"};
        QTest::newRow("a refusal") << "El archivo " + path +
                                          " no es un documento XML válido (línea 1: no es XML "
                                          "bien formado). No se ha modificado ninguna tabla de "
                                          "trabajo de Tempario."
                                   << QStringList{"Aceptar"};
    }

    void everyMessageShowsItsWholeText() {
        QFETCH(QString, text);
        QFETCH(QStringList, buttons);
        std::unique_ptr<QMessageBox> box(quimbo::gui::createMessageBox(nullptr, text));
        for (const QString& caption : buttons.mid(1)) {
            box->addButton(caption, QMessageBox::AcceptRole);
        }
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        QVERIFY(label);
        // The text drawn as the label draws it (in its contents rectangle), in the screen's
        // pixels, without clipping and with room all round: every pixel of ink must fall inside
        // the label, which is what its painting is clipped to.
        const QRect room = label->contentsRect();
        const QRect whole = label->rect();
        const qreal ratio = label->devicePixelRatioF();
        constexpr int kMargin = 40;
        QImage image(QSize(whole.width() + 2 * kMargin, whole.height() + 2 * kMargin) * ratio,
                     QImage::Format_ARGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setFont(label->font());
        painter.drawText(room.translated(kMargin, kMargin),
                         int(label->alignment()) | Qt::TextWordWrap | Qt::TextDontClip,
                         label->text());
        painter.end();
        int top = image.height();
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(line[x]) > 0) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        const int boxTop = int(kMargin * ratio);
        const int boxBottom = int((kMargin + whole.height()) * ratio);  // the first row outside
        QVERIFY2(top >= boxTop && bottom < boxBottom,
                 qPrintable(QString("ink %1-%2, box %3-%4 (pixels at %5)")
                                .arg(top)
                                .arg(bottom)
                                .arg(boxTop)
                                .arg(boxBottom)
                                .arg(ratio)));
        QVERIFY(box->screen()->availableGeometry().contains(box->frameGeometry()));
        // Every button as wide as its caption asks, and wholly inside the box.
        for (QAbstractButton* button : box->buttons()) {
            QVERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(QString("«%1»: %2 de ancho, necesita %3")
                                    .arg(button->text())
                                    .arg(button->width())
                                    .arg(button->sizeHint().width())));
            const QRect inBox(button->mapTo(box.get(), QPoint(0, 0)), button->size());
            QVERIFY2(box->rect().contains(inBox), qPrintable(button->text()));
        }
        box->hide();
    }

    // The file dialog's columns, at the scaling of the run, are as wide as their titles and the
    // texts of the files that it lists, and all in view: no size, type or date is cut.
    void theFileDialogsColumnsShowTheirWholeTexts() {
        quimbo::test::TempDir dir;
        quimbo::test::writeFile(dir / "horario.xml", std::string(47400, ' '));  // some 46 KiB
        QSettings(QSettings::UserScope, "QtProject").remove("FileDialog");      // as on a first run
        quimbo::gui::TMForm form({}, {dir / "QTEMP", dir.path()});
        QFileDialog* dialog = &form.openDialogXml();
        dialog->setOption(QFileDialog::DontUseNativeDialog);  // Qt's own widgets, as on Linux
        auto* files = dialog->findChild<QFileSystemModel*>();
        QVERIFY(files);
        QSignalSpy loaded(files, &QFileSystemModel::directoryLoaded);
        const QString folder = QString::fromStdString(dir.path().string());
        dialog->setDirectory(folder);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTRY_VERIFY(std::any_of(loaded.cbegin(), loaded.cend(), [&](const QList<QVariant>& args) {
            return QDir(args.front().toString()) == QDir(folder);
        }));
        auto* view = dialog->findChild<QTreeView*>("treeView");
        const QModelIndex root = view->rootIndex();
        QTRY_COMPARE(files->rowCount(root), 1);
        QTRY_VERIFY(!files->index(0, 1, root).data().toString().isEmpty());
        QTest::qWait(20);  // what the dialog does once the folder is read

        const QHeaderView* header = view->header();
        const QStyle* style = view->style();
        const int titleMargins = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const int sortMark = style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) +
                             style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const int cellMargins =
            2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        const int icon = view->iconSize().isValid()
                             ? view->iconSize().width()
                             : style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c)) {
                continue;
            }
            const QString title = files->headerData(c, Qt::Horizontal).toString();
            const bool sorted =
                header->isSortIndicatorShown() && header->sortIndicatorSection() == c;
            const int forTitle = header->fontMetrics().horizontalAdvance(title) + titleMargins +
                                 (sorted ? sortMark : 0);
            const QString text = files->index(0, c, root).data().toString();
            const int forText = view->fontMetrics().horizontalAdvance(text) + cellMargins +
                                (c == 0 ? icon + cellMargins : 0);
            QVERIFY2(header->sectionSize(c) >= std::max(forTitle, forText),
                     qPrintable(QString("«%1» / «%2»: %3 pixels, %4 needed")
                                    .arg(title, text)
                                    .arg(header->sectionSize(c))
                                    .arg(std::max(forTitle, forText))));
            QVERIFY2(header->sectionViewportPosition(c) + std::max(forTitle, forText) <=
                         view->viewport()->width(),
                     qPrintable(title + " is not wholly in view"));
        }
        dialog->hide();
    }
};

QObject* makeScreenFitTest() {
    return new ScreenFitTest;
}

#include "screen_fit_test.moc"
