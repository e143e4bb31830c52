// The course dialog as the courses step shows it: the proposals already in the grid.
#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "export/traspasa_cursos.hpp"
#include "gui/control_cursos.hpp"
#include "gui/data_grid.hpp"
#include "gui/gui_support.hpp"
#include "gui/widget_seam.hpp"
#include "levels/level_proposals.hpp"
#include "support/seneca_builder.hpp"
#include "support/table_rows.hpp"
#include "support/temp_dir.hpp"

using quimbo::gui::TControlCursos;

// QtTest slots that drive the course dialog from inside the courses step of the export, with the
// proposals already filled in, and check its notice layout.
class CourseProposalsTest : public QObject {
    Q_OBJECT
  private slots:
    // TraspasaCursos blocks while the modal course dialog is open. A timer therefore does the
    // user's part: it records every row of the grid and the notice, fills the one missing grade,
    // and presses "Aceptar". The test then checks what was recorded, the outcome, and the CURSO
    // column stored in CURSOST.
    void theGridShowsTheProposalsAndTheUserMayChangeThem() {
        quimbo::test::TempDir qtemp;
        quimbo::test::RecordedMessages recorded;
        const auto school =
            quimbo::test::SenecaBuilder()
                .group("CURSOS_DEL_CENTRO",
                       {{{"X", "6001"}, {"D", "1º de E.S.O."}},
                        {{"X", "6002"}, {"D", "2º de Educación Secundaria Obligatoria"}},
                        {{"X", "7001"}, {"D", "1º C.F.G.M. (Gestión Administrativa)"}},
                        {{"X", "8001"}, {"D", "Aula de Apoyo"}}})
                .school();
        // These three are filled by the timer's handler while the dialog runs, and are read only
        // after TraspasaCursos returns.
        QStringList shown;
        QString notice;
        bool noticeVisible = false;
        // This timer repeats every 20 ms. A tick does nothing until the active modal widget is the
        // course dialog.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<TControlCursos*>(QApplication::activeModalWidget());
            if (!dialog) {
                return;
            }
            QAbstractItemModel* model = dialog->grid()->model();
            for (int row = 0; row < model->rowCount(); ++row) {
                QStringList cells;
                // The four columns are key, name, NIVEL and CURSO. For example, row 0 joins as
                // "6001;1º de E.S.O.;ESO;1".
                for (int column = 0; column < 4; ++column) {
                    cells.append(model->index(row, column).data().toString());
                }
                shown.append(cells.join(";"));
            }
            auto* label = dialog->findChild<QLabel*>("Label12");
            notice = label ? label->text() : QString();
            noticeVisible = label && label->isVisible();
            // Row 3 is 8001, "Aula de Apoyo". Its proposal is "AA" with an empty CURSO. Filling in
            // "1" leaves no row incomplete, so the stored CURSO column ends as 1, 2, 1, 1.
            model->setData(model->index(3, 3), "1");  // the grade the name did not state
            // BitBtn1 is "Aceptar". Clicking it from the timer closes the modal dialog and lets
            // TraspasaCursos go on.
            dialog->findChild<QPushButton*>("BitBtn1")->click();
        });
        // The timer must start before the blocking call, because the call returns only once the
        // dialog has been answered.
        answer.start(20);
        quimbo::gui::WidgetCourseDialog dialogs(nullptr);
        bool reintento = false;
        const auto outcome = quimbo::exporting::TraspasaCursos(
            *school, qtemp.path(),
            quimbo::levels::proposerFor(quimbo::levels::levelSources(QUIMBO_BIN_DIR, qtemp.path())),
            dialogs, reintento);
        // Stopped here so that no tick runs once the test has finished with the dialog.
        answer.stop();
        // Each level and grade is the proposal taken from the course name. The last row keeps an
        // empty CURSO, which is why the handler had to fill it in.
        QCOMPARE(shown,
                 (QStringList{
                     "6001;1º de E.S.O.;ESO;1", "6002;2º de Educación Secundaria Obligatoria;ESO;2",
                     "7001;1º C.F.G.M. (Gestión Administrativa);GAD;1", "8001;Aula de Apoyo;AA;"}));
        QVERIFY(noticeVisible);
        QCOMPARE(notice, QString("NIVEL y CURSO vienen propuestos: revíselos."));
        QVERIFY(outcome == quimbo::exporting::CoursesOutcome::Continue);
        QVERIFY(recorded.texts.isEmpty());  // "Aceptar" found nothing missing
        QCOMPARE(quimbo::test::readColumn(qtemp.path(), "CURSOST", "CURSO"),
                 (std::vector<std::string>{"1", "2", "1", "1"}));
    }

    // Builds the dialog with its third argument true and checks the "Label12" notice. It must lie
    // inside the dialog's area, must overlap none of the named controls, and its wrapped text must
    // fit the label's height.
    void theNoticeFitsBesideTheDialogsOwnControls() {
        quimbo::test::TempDir qtemp;
        TControlCursos dialog(nullptr, qtemp.path(), true);
        auto* notice = dialog.findChild<QLabel*>("Label12");
        QVERIFY(notice);
        QVERIFY(QRect(0, 0, 686, 499).contains(notice->geometry()));
        for (const char* name :
             {"Label1", "wwDBNavigator1", "CursosTDBGrid", "Label3", "Label2", "Label4", "Label5",
              "Label6", "Label10", "Label7", "Label11", "Label9", "BitBtn1", "BitBtn2", "Label8"}) {
            // QVERIFY2 names the control, so a missing or overlapping control is identified in the
            // failure.
            auto* control = dialog.findChild<QWidget*>(name);
            QVERIFY2(control, name);
            QVERIFY2(!control->geometry().intersects(notice->geometry()), name);
        }
        // Its text, wrapped as the label wraps it, is not cut off.
        const QRect needed = notice->fontMetrics().boundingRect(QRect(0, 0, notice->width(), 1000),
                                                                Qt::TextWordWrap, notice->text());
        // On failure, the message gives the height the text needed.
        QVERIFY2(needed.height() <= notice->height(), qPrintable(QString::number(needed.height())));
    }
};

// Returns a new test object; the caller takes ownership of it.
QObject* makeCourseProposalsTest() {
    return new CourseProposalsTest;
}

#include "course_proposals_test.moc"
