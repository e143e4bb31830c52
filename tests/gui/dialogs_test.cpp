/*
 * Tests two dialogs through their widgets, much as a user would use them. TControlCursos is the
 * CURSOST grid: NIVEL and CURSO are typed into it, stored by "Aceptar" or by moving to another
 * row, and checked for gaps. TPlantillas picks time frames from a Séneca school. The help file
 * tests run last. Each test writes its own CURSOST into a fresh TempDir and builds its own dialog.
 * The helpers open cell editors the way a click would, and count blue pixels to tell whether the
 * keyboard's mark or ring is drawn. RecordedMessages collects the texts of the messages raised, so
 * a test can compare them word for word.
 */
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "access/table.hpp"
#include "gui/chm_help.hpp"
#include "gui/control_cursos.hpp"
#include "gui/data_grid.hpp"
#include "gui/gui_support.hpp"
#include "gui/help_window.hpp"
#include "gui/plantillas.hpp"
#include "support/seneca_builder.hpp"
#include "support/table_rows.hpp"
#include "support/temp_dir.hpp"
#include "tempario/working_tables.hpp"

using quimbo::gui::TControlCursos;
using quimbo::gui::TPlantillas;
using quimbo::test::TempDir;

namespace {

// Writes the given rows to CURSOST with the dialog's usual fields. A field a row leaves out reads
// back as empty, which is why the NIVEL column later reads "ESO" and "" when only row 0 was typed.
void writeCourses(const TempDir& qtemp, const std::vector<quimbo::test::Row>& rows) {
    quimbo::test::writeTable(qtemp.path(), "CURSOST", quimbo::tempario::cursostFields(), rows);
}

// Two courses with neither NIVEL nor CURSO. Accepting them untouched reports both rows as
// incomplete.
const std::vector<quimbo::test::Row> kTwoCourses = {
    {{"CLAVE", "6001"}, {"ESTUD", "1º ESO"}},
    {{"CLAVE", "6002"}, {"ESTUD", "2º ESO"}},
};

// Types `text` into a cell of the grid as a user does: select it, type, press Tab.
QLineEdit* openEditor(quimbo::gui::DataGrid* grid, int row, int column) {
    // Focus and the current index are set first, so the editor opens on that cell exactly as a
    // click would open it.
    grid->setFocus();
    const QModelIndex cell = grid->model()->index(row, column);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    // Editors closed earlier still linger as children until their deferred deletion runs. Without
    // this flush, findChild could return one of them instead of the editor just opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // earlier editors go
    // This is nullptr if no editor opened, for example on a column that cannot be edited.
    return grid->findChild<QLineEdit*>();
}

// Types `text` into a cell of the grid as a user does, and leaves it with Enter.
void typeInto(quimbo::gui::DataGrid* grid, int row, int column, const QString& text) {
    QLineEdit* editor = openEditor(grid, row, column);
    QVERIFY(editor);
    QTest::keyClicks(editor, text);
    // Return commits the text and moves on. From NIVEL it moves to CURSO, from CURSO to the next
    // row's NIVEL, and in the last cell it stays put.
    QTest::keyClick(editor, Qt::Key_Return);
}

// A school of three frames, M, T and N, with two morning slots and one afternoon slot.
std::unique_ptr<quimbo::seneca::School> schoolWithFrames() {
    // The J field of each slot names its frame, and slots are listed in the order given. M
    // therefore shows slots 1 and 3, T shows slot 2, and N shows none. A and B are the two dates
    // the panel shows for a frame.
    return quimbo::test::SenecaBuilder()
        .group("JORNADAS_ESCOLARES",
               {{{"X", "M"}, {"D", "Mañana"}, {"A", "01/09/2026"}, {"B", "30/06/2027"}},
                {{"X", "T"}, {"D", "Tarde"}, {"A", "02/09/2026"}, {"B", "29/06/2027"}},
                {{"X", "N"}, {"D", "Noche"}, {"A", "03/09/2026"}, {"B", "28/06/2027"}}})
        .group("TRAMOS_HORARIOS",
               {{{"X", "1"}, {"D", "1ª mañana"}, {"I", "480"}, {"F", "540"}, {"J", "M"}},
                {{"X", "2"}, {"D", "1ª tarde"}, {"I", "960"}, {"F", "1020"}, {"J", "T"}},
                {{"X", "3"}, {"D", "2ª mañana"}, {"I", "540"}, {"F", "600"}, {"J", "M"}}})
        .school();
}

// The label must exist; the pointer findChild returns is used without a check.
QString labelText(QWidget& dialog, const char* name) {
    return dialog.findChild<QLabel*>(name)->text();
}

// Returns the item texts in list order, ready for comparison with a QStringList.
QStringList items(QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        texts.append(list->item(i)->text());
    }
    return texts;
}

// Clicks the centre of the item on the list's viewport. With Ctrl, the click toggles that item's
// selection and keeps the others.
void clickItem(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QRect area = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, area.center());
}

}  // namespace

// How many pixels of a picture have the blue of the keyboard's mark.
int bluePixels(const QPixmap& picture) {
    // Converting to RGB32 makes pixelColor read every picture the same way, whatever format the
    // grab produced.
    const QImage image = picture.toImage().convertToFormat(QImage::Format_RGB32);
    int blue = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts only if its blue is above 150 while red stays under 60 and green
            // under 120. For example, (0, 100, 200) counts, but (100, 100, 200) and (0, 130, 200)
            // do not.
            blue += c.blue() > 150 && c.red() < 60 && c.green() < 120 ? 1 : 0;
        }
    }
    return blue;
}

// The same, of `widget` as it is drawn now.
int bluePixels(QWidget* widget) {
    // Renders the widget as it is painted at this moment, so the count changes once focus redraws
    // it.
    return bluePixels(widget->grab());
}

// QtTest slots for the course grid dialog. The third constructor argument is false, except in the
// tests that expect the forced exit to be offered from the start.
class TControlCursosTest : public QObject {
    Q_OBJECT
  private slots:
    // Types ESO and 1 into row 0 and BCT into row 1, then types 2 into row 1's CURSO without
    // leaving the cell. "Aceptar" must commit that open editor too, so both columns come out
    // complete and no message is raised.
    void typedLevelsAndGradesAreStoredByAceptar() {
        TempDir qtemp;
        writeCourses(qtemp, kTwoCourses);
        quimbo::test::RecordedMessages recorded;
        TControlCursos dialog(nullptr, qtemp.path(), false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QAbstractItemModel* model = dialog.grid()->model();
        typeInto(dialog.grid(), 0, 2, "ESO");
        QCOMPARE(dialog.grid()->currentIndex(), model->index(0, 3));  // Enter: the next column
        typeInto(dialog.grid(), 0, 3, "1");
        QCOMPARE(dialog.grid()->currentIndex(), model->index(1, 2));  // the next row's NIVEL
        typeInto(dialog.grid(), 1, 2, "BCT");
        // The editor is still open when "Aceptar" is clicked, so what is stored shows that
        // "Aceptar" commits it.
        QTest::keyClicks(openEditor(dialog.grid(), 1, 3), "2");  // typed, "Aceptar" at once
        QTest::mouseClick(dialog.findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
        QVERIFY(!dialog.DatosIncompletos);
        QVERIFY(recorded.texts.isEmpty());
        QCOMPARE(quimbo::test::readColumn(qtemp.path(), "CURSOST", "NIVEL"),
                 (std::vector<std::string>{"ESO", "BCT"}));
        QCOMPARE(quimbo::test::readColumn(qtemp.path(), "CURSOST", "CURSO"),
                 (std::vector<std::string>{"1", "2"}));
    }

    // Alt with a letter is a shortcut or nothing: never text in a cell, whether the cell is being
    // edited or not, and never a change of the stored NIVEL or CURSO.
    void altWithALetterNeverTypesIntoACell() {
        TempDir qtemp;
        // Both NIVEL and CURSO start filled, so any change an Alt key made to either would show in
        // what is stored.
        writeCourses(qtemp,
                     {{{"CLAVE", "6001"}, {"ESTUD", "1º BHC"}, {"NIVEL", "BHC"}, {"CURSO", "1"}}});
        quimbo::test::RecordedMessages recorded;
        TControlCursos dialog(nullptr, qtemp.path(), false);
        dialog.show();
        // The test waits until the window is active rather than just exposed, so key events reach
        // a window that has focus.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* grid = dialog.grid();
        QLineEdit* editor = openEditor(grid, 0, 3);
        QVERIFY(editor);
        // With the text selected, a typed letter would replace "1"; keeping "1" shows that Alt+X
        // typed nothing.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_X, Qt::AltModifier);
        QCOMPARE(editor->text(), QString("1"));
        QTest::keyClick(editor, Qt::Key_A, Qt::AltModifier);  // "Aceptar", pressed shortly after
        // QTRY_COMPARE polls until the result is Accepted, because the accept follows the key
        // press rather than happening inside it.
        QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(quimbo::test::readColumn(qtemp.path(), "CURSOST", "CURSO"),
                 std::vector<std::string>{"1"});
        QCOMPARE(quimbo::test::readColumn(qtemp.path(), "CURSOST", "NIVEL"),
                 std::vector<std::string>{"BHC"});
    }

    // The way out of the grid by keyboard: Tab from the last cell or Ctrl+Tab from any (with or
    // without an open editor, whose text is kept) reaches "Aceptar", which shows its ring, and
    // Enter there accepts; Esc is ignored all along.
    void theKeyboardLeavesTheGridAndAccepts_data() {
        // Row 1, column 3 is the last cell of the two-row, four-column grid; Ctrl+Tab starts from
        // row 0's NIVEL. The modifiers are passed as an int and turned back with
        // Qt::KeyboardModifiers.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Tab from the last cell") << 1 << 3 << false << int(Qt::NoModifier);
        QTest::newRow("Tab from the last cell's editor") << 1 << 3 << true << int(Qt::NoModifier);
        QTest::newRow("Ctrl+Tab") << 0 << 2 << false << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Tab from an editor") << 0 << 2 << true << int(Qt::ControlModifier);
    }

    void theKeyboardLeavesTheGridAndAccepts() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, editing);
        QFETCH(int, modifiers);
        TempDir qtemp;
        writeCourses(qtemp, kTwoCourses);
        quimbo::test::RecordedMessages recorded;
        TControlCursos dialog(nullptr, qtemp.path(), false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* grid = dialog.grid();
        QWidget* target = grid;
        // With an editor, "7" is typed and left uncommitted, so the final check shows that the
        // text survived leaving the grid.
        if (editing) {
            target = openEditor(grid, row, column);
            QVERIFY(target);
            QTest::keyClicks(target, "7");
        } else {
            grid->setFocus();
            grid->setCurrentIndex(grid->model()->index(row, column));
        }
        auto* aceptar = dialog.findChild<QPushButton*>("BitBtn1");
        // The blue count before focus arrives is the baseline against which the ring is judged.
        const int unmarked = bluePixels(aceptar);
        QTest::keyClick(target, Qt::Key_Tab, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QApplication::focusWidget(), aceptar);
        // The short wait lets the button repaint with its focus ring before it is grabbed.
        QTest::qWait(20);
        QVERIFY2(bluePixels(aceptar) > unmarked + 40, "no ring on Aceptar");
        // Escape is sent to the focused button; the dialog must still be showing afterwards.
        QTest::keyClick(aceptar, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QTest::keyClick(aceptar, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Column 2 is stored as NIVEL and column 3 as CURSO. For the row (1, 3), this reads the
        // second CURSO, which must now be "7".
        if (editing) {
            QCOMPARE(QString::fromStdString(quimbo::test::readColumn(
                         qtemp.path(), "CURSOST", column == 2 ? "NIVEL" : "CURSO")[row]),
                     QString("7"));
        }
    }

    // Where the keyboard is shows: the grid's current cell is marked, the button reached by
    // Ctrl+Tab has its ring, and Space presses it as Enter does.
    void theKeyboardsPlaceIsSeenAndSpacePresses() {
        TempDir qtemp;
        writeCourses(qtemp, kTwoCourses);
        quimbo::test::RecordedMessages recorded;
        TControlCursos dialog(nullptr, qtemp.path(), false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* grid = dialog.grid();
        // TabFocusReason gives the grid focus as if it had been reached by the keyboard, which the
        // cell mark should respond to.
        grid->setFocus(Qt::TabFocusReason);
        grid->setCurrentIndex(grid->model()->index(0, 2));
        QTest::qWait(20);
        // Grabs only the NIVEL cell of the given row from the viewport, so the blue of other cells
        // or of the frame is not counted.
        const auto cellOf = [&](int row) {
            return grid->viewport()->grab(grid->visualRect(grid->model()->index(row, 2)));
        };
        // The current cell needs more than twice the column's width in blue pixels. The failure
        // message gives the count and whether the grid has focus.
        QVERIFY2(bluePixels(cellOf(0)) > 2 * grid->columnWidth(2),
                 qPrintable(QString("the current cell has no clear mark: %1 blue, focus %2")
                                .arg(bluePixels(cellOf(0)))
                                .arg(grid->hasFocus())));
        // The other row must have no blue at all, so the mark is on the current cell only.
        QCOMPARE(bluePixels(cellOf(1)), 0);
        // With no editor open, the grid marks its current cell itself.
        if (QApplication::focusWidget() != grid) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        QCOMPARE(QApplication::focusWidget(), grid);
        QTest::qWait(20);
        QVERIFY2(bluePixels(cellOf(0)) > 2 * grid->columnWidth(2), "no mark without an editor");

        auto* aceptar = dialog.findChild<QPushButton*>("BitBtn1");
        const int before = bluePixels(aceptar);
        // Ctrl+Tab from the grid itself, with no editor open, must also reach "Aceptar".
        QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), aceptar);
        QTest::qWait(20);
        QVERIFY2(bluePixels(aceptar) > before + 40, "no ring on Aceptar");
        // Space on the focused button must close the dialog as accepted, just as Return does.
        QTest::keyClick(aceptar, Qt::Key_Space);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // F1 on the dialog opens a help window, which the dialog keeps as its last one. That window
    // must be showing the levels topic.
    void f1OpensTheCourseDialogsOwnTopic() {
        QUIMBO_NEEDS_HELP_FILE();
        TempDir qtemp;
        writeCourses(qtemp, kTwoCourses);
        TControlCursos dialog(nullptr, qtemp.path(), false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(&dialog, Qt::Key_F1);
        auto* help = qobject_cast<quimbo::gui::HelpWindow*>(dialog.lastHelpWindow());
        QVERIFY(help);
        QCOMPARE(help->currentPage(), QString("/niveles.htm"));
        help->close();
    }

    // Tab from row 0's last column wraps to row 1's first cell and keeps focus in the grid. Only
    // Tab from the very last cell leaves the grid.
    void tabInsideTheGridStillMovesFromCellToCell() {
        TempDir qtemp;
        writeCourses(qtemp, kTwoCourses);
        TControlCursos dialog(nullptr, qtemp.path(), false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* grid = dialog.grid();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 3));
        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(grid->currentIndex(), grid->model()->index(1, 0));
    }

    // Return in the last cell neither moves on nor appends a row, so the row count stays 2.
    void enterInTheLastCellStaysThere() {
        TempDir qtemp;
        writeCourses(qtemp, kTwoCourses);
        TControlCursos dialog(nullptr, qtemp.path(), false);
        dialog.show();
        typeInto(dialog.grid(), 1, 3, "2");
        QCOMPARE(dialog.grid()->currentIndex(), dialog.grid()->model()->index(1, 3));
        QCOMPARE(dialog.grid()->model()->rowCount(), 2);
    }

    // The editor's limit follows the width of the table's field: NIVEL of width 5 keeps "BACHI",
    // CURSO of width 3 keeps "123", four letters fit in 5, and width 8 keeps "BACHILLE".
    void typingStopsAtTheFieldsWidth_data() {
        QTest::addColumn<int>("nivelWidth");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("NIVEL") << 5 << 2 << "BACHILLER"
                               << "BACHI";
        QTest::newRow("CURSO") << 5 << 3 << "1234"
                               << "123";
        QTest::newRow("NIVEL as wide as it fits") << 5 << 2 << "EDSO"
                                                  << "EDSO";
        QTest::newRow("a wider NIVEL of Tempario's") << 8 << 2 << "BACHILLER"
                                                     << "BACHILLE";
    }

    void typingStopsAtTheFieldsWidth() {
        QFETCH(int, nivelWidth);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        TempDir qtemp;
        using quimbo::access::textField;
        // These fields are in a different order from the usual table, yet the test still edits
        // NIVEL at grid column 2 and CURSO at column 3.
        quimbo::test::writeTable(qtemp.path(), "CURSOST",
                                 {textField("NIVEL", nivelWidth), textField("CURSO", 3),
                                  textField("CLAVE", 10), textField("ESTUD", 80)},
                                 kTwoCourses);
        quimbo::test::RecordedMessages recorded;  // the other rows are still incomplete
        TControlCursos dialog(nullptr, qtemp.path(), false);
        dialog.show();
        QLineEdit* editor = openEditor(dialog.grid(), 0, column);
        QVERIFY(editor);
        QTest::keyClicks(editor, typed);
        QCOMPARE(editor->text(), kept);  // the characters beyond the field never appear
        QTest::keyClick(editor, Qt::Key_Return);
        // "Aceptar" stores the cut text, even though row 1 is still incomplete.
        QTest::mouseClick(dialog.findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
        QCOMPARE(quimbo::test::readColumn(qtemp.path(), "CURSOST", column == 2 ? "NIVEL" : "CURSO")
                     .front(),
                 kept.toStdString());
    }

    // Each way of moving is used as the row's name, and the test branches on that name.
    void movingToAnotherRowStoresTheRow_data() {
        QTest::addColumn<QString>("move");
        for (const char* move : {"Down", "click", "Enter", "navigator"}) {
            QTest::newRow(move) << move;
        }
    }

    // A level typed and left with Enter changes the row but does not store it yet; moving to
    // another row stores it at once, so that the close box, which stores nothing, keeps it.
    void movingToAnotherRowStoresTheRow() {
        // After each way of moving, the current row must be row 1. Once the dialog is closed and
        // destroyed, CURSOST must hold "ESO" in row 0 and nothing in row 1.
        QFETCH(QString, move);
        TempDir qtemp;
        writeCourses(qtemp, kTwoCourses);
        auto dialog = std::make_unique<TControlCursos>(nullptr, qtemp.path(), false);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        quimbo::gui::DataGrid* grid = dialog->grid();
        // Return here only moves on to row 0's CURSO and does not store the row, so the move that
        // follows is what must store it.
        typeInto(grid, 0, 2, "ESO");
        if (move == "Down") {
            QTest::keyClick(grid, Qt::Key_Down);
        } else if (move == "click") {
            const QRect cell = grid->visualRect(grid->model()->index(1, 2));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        } else if (move == "Enter") {
            // Return in CURSO moves to row 1's NIVEL, so it counts as a move to another row.
            typeInto(grid, 0, 3, "1");
        } else {
            // nbNext is the navigator's button for the next record.
            QTest::mouseClick(dialog->findChild<QToolButton*>("nbNext"), Qt::LeftButton);
        }
        QCOMPARE(grid->currentIndex().row(), 1);
        dialog->close();
        // CURSOST is read only after the dialog has been destroyed, so this checks what was
        // actually written to the table.
        dialog.reset();
        QCOMPARE(quimbo::test::readColumn(qtemp.path(), "CURSOST", "NIVEL"),
                 (std::vector<std::string>{"ESO", ""}));
    }

    // A cell typed into as a user does (a click on it, then the keys) and left by any way there
    // is keeps what was typed, and its editor is closed once: Qt warns of a close or a commit
    // for an editor that the grid has closed already.
    void aCellLeftAnyWayClosesItsEditorOnce_data() {
        // The leave string picks the way out. A "click (r, c)" string encodes the target cell at
        // fixed character positions.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("leave");
        QTest::newRow("Enter") << 0 << 2 << "Enter";
        QTest::newRow("Enter in the last cell") << 1 << 3 << "Enter";
        QTest::newRow("Tab") << 0 << 2 << "Tab";
        QTest::newRow("Tab from the last cell") << 1 << 3 << "Tab";
        QTest::newRow("Ctrl+Tab") << 0 << 3 << "Ctrl+Tab";
        QTest::newRow("a click in the same row") << 0 << 2 << "click (0, 3)";
        QTest::newRow("a click in another row") << 0 << 3 << "click (1, 2)";
        QTest::newRow("the navigator") << 0 << 2 << "nbNext";
    }

    void aCellLeftAnyWayClosesItsEditorOnce() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, leave);
        // Any Qt warning matching this pattern now fails the test, which is how a second close or
        // commit of an editor is caught.
        QTest::failOnWarning(QRegularExpression(
            "QAbstractItemView::\\w+ called with an editor that does not belong"));
        TempDir qtemp;
        writeCourses(qtemp, kTwoCourses);
        quimbo::test::RecordedMessages recorded;
        TControlCursos dialog(nullptr, qtemp.path(), false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* grid = dialog.grid();
        const auto clickCell = [grid](int r, int c) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(r, c)).center());
        };
        clickCell(row, column);
        // A single click on a cell must open its editor and give that editor focus.
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        for (const char key : {'E', 'S', 'O'}) {
            QTest::keyClick(QApplication::focusWidget(), key);
        }
        if (leave == "Enter") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (leave == "Tab") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } else if (leave == "Ctrl+Tab") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        } else if (leave.startsWith("click")) {
            // Characters 7 and 10 of "click (r, c)" are the two digits. For example, "click (1,
            // 2)" gives row 1, column 2.
            clickCell(leave.at(7).digitValue(), leave.at(10).digitValue());
        } else {
            // Any other leave string is the name of a navigator button, such as "nbNext".
            QTest::mouseClick(dialog.findChild<QToolButton*>(qPrintable(leave)), Qt::LeftButton);
        }
        QTest::qWait(50);  // what the event loop still had to do with the editor
        // The test reads the model rather than the file, since the ways of leaving need not store
        // the row.
        QCOMPARE(grid->model()->index(row, column).data().toString(), QString("ESO"));
    }

    void escapeDoesNotCloseTheDialog() {
        TempDir qtemp;
        writeCourses(qtemp, kTwoCourses);
        quimbo::test::RecordedMessages recorded;
        TControlCursos dialog(nullptr, qtemp.path(), false);
        int result = -1;
        // A zero-delay single shot runs only once exec's event loop has started, so the dialog is
        // showing when the keys are sent.
        QTimer::singleShot(0, &dialog, [&] {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QTest::keyClick(dialog.grid(), Qt::Key_Escape);  // from the grid, as the user has it
            QVERIFY(dialog.isVisible());
            // "Aceptar" closes the dialog as accepted even with gaps. It sets DatosIncompletos and
            // reports the gaps instead of keeping the dialog open.
            QTest::mouseClick(dialog.findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
        });
        result = dialog.exec();
        QCOMPARE(result, int(QDialog::Accepted));  // left by "Aceptar", which checked the rows
        QVERIFY(dialog.DatosIncompletos);
        // Each incomplete row is listed as its ESTUD followed by "(clave CLAVE)".
        QCOMPARE(recorded.texts, QStringList{"¡Atención! Falta algún Dato\n\n"
                                             "Falta el NIVEL o el CURSO de:\n"
                                             "    1º ESO (clave 6001)\n"
                                             "    2º ESO (clave 6002)"});
    }

    void aGapIsReportedOnceAndOffersTheForcedExit() {
        TempDir qtemp;
        // A NIVEL of blanks counts as missing, as does an absent CURSO. Only the third row is
        // complete, so rows 1 and 2 are reported; having no ESTUD, they are listed by key alone.
        writeCourses(qtemp, {{{"CLAVE", "1"}, {"NIVEL", "  "}, {"CURSO", "1"}},
                             {{"CLAVE", "2"}, {"NIVEL", "ESO"}},
                             {{"CLAVE", "3"}, {"NIVEL", "ESO"}, {"CURSO", "3"}}});
        quimbo::test::RecordedMessages recorded;
        TControlCursos dialog(nullptr, qtemp.path(), false);
        dialog.show();
        // On a first showing, the forced exit and Label2 are hidden, although Label2 already holds
        // its text.
        QVERIFY(!dialog.findChild<QPushButton*>("BitBtn2")->isVisible());
        QVERIFY(!labelText(dialog, "Label2").isEmpty());
        QVERIFY(!dialog.findChild<QLabel*>("Label2")->isVisible());
        QTest::mouseClick(dialog.findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
        QVERIFY(dialog.DatosIncompletos);
        QCOMPARE(recorded.texts, QStringList{"¡Atención! Falta algún Dato\n\n"
                                             "Falta el NIVEL o el CURSO de:\n"
                                             "    clave 1\n"
                                             "    clave 2"});
        // The dialog has closed, so its children cannot be visible. isHidden checks instead that
        // the forced exit and Label3 are no longer hidden, ready for the next showing.
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.findChild<QPushButton*>("BitBtn2")->isHidden());
        QVERIFY(!dialog.findChild<QLabel*>("Label3")->isHidden());
    }

    void aFurtherShowingOffersTheForcedExitUntilTheColumnChanges() {
        TempDir qtemp;
        writeCourses(qtemp, kTwoCourses);
        // A third argument of true shows the forced exit at once. Moving the current cell from
        // NIVEL to CURSO hides both it and Label8.
        TControlCursos dialog(nullptr, qtemp.path(), true);
        dialog.show();
        auto* forced = dialog.findChild<QPushButton*>("BitBtn2");
        QVERIFY(forced->isVisible());
        QVERIFY(dialog.findChild<QLabel*>("Label8")->isVisible());
        dialog.grid()->setCurrentIndex(dialog.grid()->model()->index(0, 2));
        dialog.grid()->setCurrentIndex(dialog.grid()->model()->index(0, 3));
        QVERIFY(!forced->isVisible());
        QVERIFY(!dialog.findChild<QLabel*>("Label8")->isVisible());
    }

    void theForcedExitSaysFuera() {
        TempDir qtemp;
        writeCourses(qtemp, kTwoCourses);
        TControlCursos dialog(nullptr, qtemp.path(), true);
        dialog.show();
        // BitBtn2 is the forced exit. It closes the dialog without marking the data as incomplete.
        QTest::mouseClick(dialog.findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
        QVERIFY(dialog.forcedExit());
        QVERIFY(!dialog.DatosIncompletos);
        QVERIFY(!dialog.isVisible());
    }

    void theCloseBoxRunsNoCheckAndDropsAnUnstoredEdit() {
        TempDir qtemp;
        writeCourses(qtemp, kTwoCourses);
        quimbo::test::RecordedMessages recorded;
        auto dialog = std::make_unique<TControlCursos>(nullptr, qtemp.path(), false);
        dialog->show();
        dialog->grid()->setFocus();
        dialog->grid()->setCurrentIndex(dialog->grid()->model()->index(0, 2));
        // With no editor open, the keys typed into the grid start an edit that is never committed.
        QTest::keyClicks(dialog->grid(), "ESO");
        // The close box stores nothing and runs no check: no flags are set, no message is raised,
        // and both NIVEL values read back empty.
        dialog->close();
        QVERIFY(!dialog->DatosIncompletos);
        QVERIFY(!dialog->forcedExit());
        QVERIFY(recorded.texts.isEmpty());
        dialog.reset();
        QCOMPARE(quimbo::test::readColumn(qtemp.path(), "CURSOST", "NIVEL"),
                 (std::vector<std::string>{"", ""}));
    }

    void aTableThatCannotBeOpenedIsReportedAfterTheDialogCloses() {
        TempDir qtemp;  // no CURSOST at all
        TControlCursos dialog(nullptr, qtemp.path(), false);
        dialog.show();
        // The failure names the table's file, and the dialog closes itself after show instead of
        // staying open.
        QVERIFY(dialog.failure().contains("CURSOST.DBF"));
        QVERIFY(!dialog.isVisible());
    }

    void keysAndNamesCannotBeEditedNorRowsAddedOrDeleted() {
        TempDir qtemp;
        quimbo::test::RecordedMessages recorded;
        writeCourses(qtemp, kTwoCourses);
        TControlCursos dialog(nullptr, qtemp.path(), false);
        dialog.show();
        QAbstractItemModel* model = dialog.grid()->model();
        // Key and name are read only and show Séneca's headings. NIVEL is editable; the model
        // refuses setData on the key and refuses to insert or delete rows.
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("CÓD.SÉNECA"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("ESTUDIOS"));
        QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsEditable));
        QVERIFY(model->flags(model->index(0, 2)) & Qt::ItemIsEditable);
        QVERIFY(!model->setData(model->index(0, 0), "X"));
        QVERIFY(!model->insertRow(0));
        QVERIFY(!model->removeRow(0));
        auto buttons = dialog.findChild<QWidget*>("wwDBNavigator1")->findChildren<QToolButton*>();
        // The navigator has ten buttons, from "first record" to "refresh", and none of them
        // inserts or deletes.
        QCOMPARE(buttons.size(), 10);
        QCOMPARE(buttons.front()->toolTip(), QString("Move to first record"));
        QCOMPARE(buttons.back()->toolTip(), QString("Refresh the contents of the dataset"));
        for (QToolButton* button : buttons) {
            QVERIFY(!button->toolTip().contains("Insert"));
            QVERIFY(!button->toolTip().contains("Delete"));
        }
        QTest::mouseClick(dialog.findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
        // After "Aceptar", the keys stored are unchanged and in their original order.
        QCOMPARE(quimbo::test::readColumn(qtemp.path(), "CURSOST", "CLAVE"),
                 (std::vector<std::string>{"6001", "6002"}));
    }
};

// QtTest slots for the time frame dialog. ListBox2 lists the frames, ListBox1 lists the chosen
// frame's slots, and the labels show its name and dates.
class TPlantillasTest : public QObject {
    Q_OBJECT
  private slots:
    // The panel follows the last item clicked, not the selection. Ctrl-clicking M twice selects it
    // and then deselects it, yet M stays shown while T stays selected.
    void clickingAFrameShowsItsNameDatesAndSlots() {
        const auto school = schoolWithFrames();
        TPlantillas dialog(nullptr, *school);
        dialog.show();
        auto* frames = dialog.findChild<QListWidget*>("ListBox2");
        auto* slotList = dialog.findChild<QListWidget*>("ListBox1");
        QCOMPARE(items(frames), (QStringList{"M", "T", "N"}));
        QCOMPARE(labelText(dialog, "LabelNombre"), QString("Mañana"));  // the first frame
        QCOMPARE(items(slotList), (QStringList{"1ª mañana", "2ª mañana"}));
        clickItem(frames, 1);
        QCOMPARE(labelText(dialog, "LabelNombre"), QString("Tarde"));
        QCOMPARE(labelText(dialog, "LabelPlanFec1"), QString("02/09/2026"));
        QCOMPARE(labelText(dialog, "LabelPlanFec2"), QString("29/06/2027"));
        QCOMPARE(items(slotList), QStringList{"1ª tarde"});
        clickItem(frames, 0, Qt::ControlModifier);
        clickItem(frames, 0, Qt::ControlModifier);  // deselecting still shows it
        QCOMPARE(labelText(dialog, "LabelNombre"), QString("Mañana"));
        QVERIFY(!frames->item(0)->isSelected());
        QVERIFY(frames->item(1)->isSelected());
    }

    // Séneca gives its frames with key and name alone: no date is made up for them.
    void aFrameWithoutDatesShowsNone() {
        // A school read from the example file. Its second frame has no dates and five slots.
        const auto school =
            quimbo::test::schoolIn(QUIMBO_SOURCE_DIR "/examples/ies_las_norias.xml");
        TPlantillas dialog(nullptr, school);
        dialog.show();
        auto* frames = dialog.findChild<QListWidget*>("ListBox2");
        QCOMPARE(items(frames), (QStringList{"105221", "105222"}));
        clickItem(frames, 1);
        QCOMPARE(labelText(dialog, "LabelNombre"), QString("Horario de tarde"));
        QCOMPARE(labelText(dialog, "LabelPlanFec1"), QString());
        QCOMPARE(labelText(dialog, "LabelPlanFec2"), QString());
        QCOMPARE(items(dialog.findChild<QListWidget*>("ListBox1")).size(), 5);
    }

    // The frame list has the keyboard when the dialog opens: the arrow keys choose the frame
    // shown at once.
    void theFrameListHasTheKeyboardWhenTheDialogOpens() {
        const auto school = schoolWithFrames();
        TPlantillas dialog(nullptr, *school);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* frames = dialog.findChild<QListWidget*>("ListBox2");
        // Focus starts on the frame list, so Down there moves from M to T.
        QCOMPARE(QApplication::focusWidget(), frames);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(labelText(dialog, "LabelNombre"), QString("Tarde"));
    }

    void thePanelFollowsTheKeyboard() {
        const auto school = schoolWithFrames();
        TPlantillas dialog(nullptr, *school);
        dialog.show();
        auto* frames = dialog.findChild<QListWidget*>("ListBox2");
        frames->setFocus();
        // The current row is set to M first, so each Down steps one frame, to T and then to N.
        frames->setCurrentRow(0);
        QTest::keyClick(frames, Qt::Key_Down);
        QCOMPARE(labelText(dialog, "LabelNombre"), QString("Tarde"));
        QCOMPARE(labelText(dialog, "LabelPlanFec1"), QString("02/09/2026"));
        QCOMPARE(items(dialog.findChild<QListWidget*>("ListBox1")), QStringList{"1ª tarde"});
        QTest::keyClick(frames, Qt::Key_Down);
        QCOMPARE(labelText(dialog, "LabelNombre"), QString("Noche"));
    }

    void theResultNamesTheChosenFramesInListOrder() {
        quimbo::test::RecordedMessages recorded;
        const auto school = schoolWithFrames();
        TPlantillas dialog(nullptr, *school);
        dialog.show();
        auto* frames = dialog.findChild<QListWidget*>("ListBox2");
        // T is clicked first and M second. The result still lists M before T, following the list's
        // order; each key is padded with spaces to a fixed width.
        clickItem(frames, 1);
        clickItem(frames, 0, Qt::ControlModifier);
        QTest::mouseClick(dialog.findChild<QPushButton*>("BitBtnContinuar"), Qt::LeftButton);
        QVERIFY(dialog.SeleccionCorrecta);
        QCOMPARE(dialog.marcosSeleccionados(), std::string("M         T         "));
        QVERIFY(recorded.texts.isEmpty());
        QVERIFY(!dialog.isVisible());
    }

    // "Continuar" is judged; every other way out of the dialog calls the export off, whatever
    // was selected, and says nothing: the run says it.
    void continuarIsJudgedAndEveryOtherWayOutCancels_data() {
        // At most two frames may be chosen. Only "Continuar" judges the choice and can raise a
        // message; the other three ways cancel, whatever was selected.
        QTest::addColumn<QList<int>>("clicked");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("message");
        // This message's lines are separated by "\r\n".
        const QString tooMany =
            "Demasiados Marcos Horarios seleccionados.\r\n"
            "Como máximo puede seleccionar 2 Marcos Horarios";
        QTest::newRow("none, Continuar") << QList<int>{} << "Continuar" << false << false
                                         << "Debe al menos seleccionar 1 Marco Horario.";
        QTest::newRow("three, Continuar")
            << QList<int>{0, 1, 2} << "Continuar" << false << false << tooMany;
        QTest::newRow("two, Continuar") << QList<int>{0, 1} << "Continuar" << true << false << "";
        QTest::newRow("none, Escape") << QList<int>{} << "Escape" << false << true << "";
        QTest::newRow("none, close box") << QList<int>{} << "close box" << false << true << "";
        QTest::newRow("one, close box") << QList<int>{2} << "close box" << false << true << "";
        QTest::newRow("three, Escape") << QList<int>{0, 1, 2} << "Escape" << false << true << "";
        QTest::newRow("one, Cancelar") << QList<int>{1} << "Cancelar" << false << true << "";
    }

    void continuarIsJudgedAndEveryOtherWayOutCancels() {
        QFETCH(QList<int>, clicked);
        QFETCH(QString, way);
        QFETCH(bool, valid);
        QFETCH(bool, cancelled);
        QFETCH(QString, message);
        quimbo::test::RecordedMessages recorded;
        const auto school = schoolWithFrames();
        TPlantillas dialog(nullptr, *school);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* frames = dialog.findChild<QListWidget*>("ListBox2");
        for (int row : clicked) {
            clickItem(frames, row, Qt::ControlModifier);
        }
        if (way == "close box") {
            QCloseEvent close;  // what the window system sends for the close box and Alt+F4
            QApplication::sendEvent(&dialog, &close);
        } else if (way == "Escape") {
            QTest::keyClick(frames, Qt::Key_Escape);  // the list has the keyboard
        } else {
            // The way is appended to "BitBtn", giving BitBtnContinuar or BitBtnCancelar.
            QTest::mouseClick(dialog.findChild<QPushButton*>("BitBtn" + way), Qt::LeftButton);
        }
        QCOMPARE(dialog.SeleccionCorrecta, valid);
        QCOMPARE(dialog.cancelled(), cancelled);
        // An empty expected message means no message may have been raised at all.
        QCOMPARE(recorded.texts, message.isEmpty() ? QStringList{} : QStringList{message});
        QVERIFY(!dialog.isVisible());
    }

    void aSchoolWithoutFramesIsReportedInsteadOfOfferingNothing() {
        // A default School has no frames, so noFrames must be true.
        const quimbo::seneca::School school;
        TPlantillas dialog(nullptr, school);
        dialog.show();
        QVERIFY(dialog.noFrames());
    }

    void helpContextThreeIsTheTimeFrameTopic() {
        QUIMBO_NEEDS_HELP_FILE();
        // Context number 3 must open the time frame page of the help file.
        quimbo::gui::HelpWindow help(nullptr, std::filesystem::path(QUIMBO_BIN_DIR) / "SENECA.chm");
        help.showContext(3);
        QCOMPARE(help.currentPage(), QString("/marcos.htm"));
        QVERIFY(help.browser()->toPlainText().contains("Elegir los Marcos Horarios"));
    }

    // HTML Help reads a Spanish help file's contents and titles in Windows-1252, whatever they
    // declare; the help window reads them the same way, and its pages say their code page.
    void theHelpIsWrittenInTheCodePageThatHtmlHelpReads() {
        QUIMBO_NEEDS_HELP_FILE();
        // The checks run on the raw bytes of three pages and then on the text the help window
        // shows. This proves that the window decodes them as Windows-1252.
        const auto chm = std::filesystem::path(QUIMBO_BIN_DIR) / "SENECA.chm";
        const quimbo::gui::ChmHelp file(chm);
        for (const char* part : {"/toc.hhc", "/indice.htm", "/revision.htm"}) {
            const auto bytes = file.read(part);
            QVERIFY2(bytes.has_value(), part);
            QVERIFY2(bytes->find('\xC3') == std::string::npos, part);  // no UTF-8 "é", "ó"...
        }
        // 0xE9 is "é" in Windows-1252, so the title is stored in that code page.
        QVERIFY(file.read("/toc.hhc")->find("Qu\xE9 hace TransQuimboSeneca") != std::string::npos);
        quimbo::gui::HelpWindow help(nullptr, chm);
        help.showContents();
        QVERIFY(help.browser()->toPlainText().contains(
            QString::fromUtf8("Qué hace TransQuimboSeneca")));
        QVERIFY(
            help.browser()->toPlainText().contains(QString::fromUtf8("La revisión del horario")));
        // Context 1 opens a page whose text, decoded, contains "Séneca".
        help.showContext(1);
        QVERIFY(help.browser()->toPlainText().contains(QString::fromUtf8("Séneca")));
    }
};

// Returns a new course dialog test object; the caller owns it.
QObject* makeTControlCursosTest() {
    return new TControlCursosTest;
}
// Returns a new frame dialog test object; the caller owns it.
QObject* makeTPlantillasTest() {
    return new TPlantillasTest;
}

#include "dialogs_test.moc"
