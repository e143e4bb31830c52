// Every label, button and column title of the three windows, drawn with the font that the system
// actually chose for it, fits the box that the form gives it: nothing overlaps, nothing is cut.
// The boxes are the forms' fixed geometry; what changes from one machine to another is the font,
// and the scaling, at which CTest runs these again (100, 125, 150 and 175 %).
#include <QFontInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>

#include "gui/control_cursos.hpp"
#include "gui/data_grid.hpp"
#include "gui/plantillas.hpp"
#include "gui/tm_form.hpp"
#include "support/seneca_builder.hpp"
#include "support/table_rows.hpp"
#include "support/temp_dir.hpp"
#include "tempario/working_tables.hpp"

namespace {

// Where a label's text puts ink, in the screen's pixels: drawn as QLabel draws plain text (its
// contents rectangle, its alignment, word wrap) at the scaling of the run, but with room all round
// and without clipping, so that whatever would fall outside the box shows. The result is relative
// to the box's top-left corner.
QRect inkOf(const QLabel& label) {
    constexpr int kRoom = 100;
    const QRect box = label.contentsRect();
    const qreal ratio = label.devicePixelRatioF();
    QImage image(QSize(box.width() + 2 * kRoom, box.height() + 2 * kRoom) * ratio,
                 QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(label.font());
    painter.setPen(Qt::black);
    const int flags =
        int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextDontClip;
    painter.drawText(QRect(kRoom, kRoom, box.width(), box.height()), flags, label.text());
    painter.end();
    const int origin = int(kRoom * ratio);
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) > 0) {
                ink |= QRect(x - origin, y - origin, 1, 1);
            }
        }
    }
    return ink;
}

// The label's contents rectangle in the screen's pixels, from its top-left corner: the pixels
// wholly inside it.
QRect boxInPixels(const QLabel& label) {
    const qreal ratio = label.devicePixelRatioF();
    const QSize size = label.contentsRect().size();
    return {0, 0, int(size.width() * ratio), int(size.height() * ratio)};
}

QString describe(const QWidget& widget, const QString& text) {
    const QFontInfo chosen(widget.font());
    return QString("%1 «%2» en %3 %4px%5")
        .arg(widget.objectName(), text, chosen.family())
        .arg(chosen.pixelSize())
        .arg(chosen.bold() ? " negrita" : "");
}

// The labels of `window` whose text does not fit, each with the font chosen and by how much.
QStringList labelsThatDoNotFit(const QWidget& window) {
    QStringList misfits;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text().isEmpty() || label->window() != &window) {  // not another window's
            continue;
        }
        const QRect box = boxInPixels(*label);
        const QRect ink = inkOf(*label);
        if (!box.contains(ink)) {
            misfits.append(describe(*label, label->text()) +
                           QString(": escribe en %1,%2 %3×%4 y tiene %5×%6")
                               .arg(ink.x())
                               .arg(ink.y())
                               .arg(ink.width())
                               .arg(ink.height())
                               .arg(box.width())
                               .arg(box.height()));
        }
    }
    return misfits;
}

// The buttons of `window` whose caption and icon do not fit inside their frame, at the width and
// height the form gives them: a push button clips what does not fit, without a mark.
QStringList buttonsThatDoNotFit(const QWidget& window) {
    QStringList misfits;
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text().isEmpty() || button->window() != &window || !button->isVisible()) {
            continue;
        }
        QString caption = button->text();
        caption.remove(QRegularExpression("&(?!&)"));  // the mnemonic's mark is not drawn
        const QFontMetrics metrics(button->font());
        const QStyle* style = button->style();
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        const int width = metrics.horizontalAdvance(caption) + icon + 2 * frame;
        const int height =
            std::max(metrics.height(), button->icon().isNull() ? 0 : button->iconSize().height()) +
            2 * frame;
        if (width > button->width() || height > button->height()) {
            misfits.append(describe(*button, caption) + QString(": necesita %1×%2, tiene %3×%4")
                                                            .arg(width)
                                                            .arg(height)
                                                            .arg(button->width())
                                                            .arg(button->height()));
        }
    }
    return misfits;
}

// The grid's column titles that the header would have to cut, and columns out of sight.
QStringList titlesThatDoNotFit(const quimbo::gui::DataGrid& grid) {
    QStringList misfits;
    const QHeaderView* header = grid.horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        const QString title = grid.model()->headerData(column, Qt::Horizontal).toString();
        const int needed = header->sectionSizeHint(column);
        if (needed > header->sectionSize(column)) {
            misfits.append(
                describe(*header, title) +
                QString(": necesita %1, tiene %2").arg(needed).arg(header->sectionSize(column)));
        }
    }
    if (header->length() > grid.viewport()->width()) {
        misfits.append(QString("las cuatro columnas miden %1 y la tabla muestra %2")
                           .arg(header->length())
                           .arg(grid.viewport()->width()));
    }
    return misfits;
}

// The course names that the grid would cut short with "…": each name laid out as the style lays
// out a cell's text (on as many lines as its words need at the cell's width, where the grid wraps
// its text) must fit its cell, in height and in width.
QStringList courseNamesThatAreCut(const quimbo::gui::DataGrid& grid) {
    constexpr int kNameColumn = 1;  // ESTUD
    QStringList misfits;
    const QStyle* style = grid.style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    for (int row = 0; row < grid.model()->rowCount(); ++row) {
        const QModelIndex cell = grid.model()->index(row, kNameColumn);
        QStyleOptionViewItem option;
        option.initFrom(&grid);
        option.rect = grid.visualRect(cell);
        option.font = grid.font();
        option.text = cell.data().toString();
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        option.features = QStyleOptionViewItem::HasDisplay;
        if (grid.wordWrap()) {
            option.features |= QStyleOptionViewItem::WrapText;
        }
        const QRect box = style->subElementRect(QStyle::SE_ItemViewItemText, &option, &grid)
                              .adjusted(margin, 0, -margin, 0);
        QTextOption wrapping;
        wrapping.setWrapMode(grid.wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
        QTextLayout layout(option.text, option.font);
        layout.setTextOption(wrapping);
        qreal height = 0;
        qreal widest = 0;
        int lines = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(box.width());
            height += line.height();
            widest = std::max(widest, line.naturalTextWidth());
            ++lines;
        }
        layout.endLayout();
        if (height > box.height() || widest > box.width()) {
            misfits.append(describe(grid, option.text) +
                           QString(": %1 líneas de %2×%3 en una celda de %4×%5")
                               .arg(lines)
                               .arg(qCeil(widest))
                               .arg(qCeil(height))
                               .arg(box.width())
                               .arg(box.height()));
        }
    }
    return misfits;
}

}  // namespace

class LabelFitTest : public QObject {
    Q_OBJECT
  private slots:
    void mainWindow() {
        quimbo::test::TempDir dir;
        quimbo::gui::TMForm form({}, {dir.path(), dir.path()});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QStringList misfits = labelsThatDoNotFit(form) + buttonsThatDoNotFit(form);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join("\n")));
    }

    void courseDialog() {
        quimbo::test::TempDir qtemp;
        // Séneca's names fill the field's 80 characters, and two may differ only at the end.
        quimbo::test::writeTable(
            qtemp.path(), "CURSOST", quimbo::tempario::cursostFields(),
            {{{"CLAVE", "6001"}, {"ESTUD", "1º ESO"}},
             {{"CLAVE", "6002"},
              {"ESTUD",
               "2º de Bachillerato (Humanidades y Ciencias Sociales) - Modalidad de Artes Escéni"}},
             {{"CLAVE", "6003"},
              {"ESTUD",
               "2º de Bachillerato (Humanidades y Ciencias Sociales) - Modalidad de Artes Plásti"}},
             {{"CLAVE", "6004"},
              {"ESTUD",
               "2º CFGS MANTENIMIENTO DE SISTEMAS ELECTROMECÁNICOS Y DE FLUIDOS - MODALIDAD DUAL"}},
             {{"CLAVE", "6005"}, {"ESTUD", "1º ESO (Programa de Diversificación)"}}});
        // A further showing, so that the forced exit and its warning are shown too.
        quimbo::gui::TControlCursos dialog(nullptr, qtemp.path(), true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QStringList misfits = labelsThatDoNotFit(dialog) + buttonsThatDoNotFit(dialog);
        misfits += titlesThatDoNotFit(*dialog.grid());
        misfits += courseNamesThatAreCut(*dialog.grid());
        // A short name keeps the row's designed height.
        QCOMPARE(dialog.grid()->rowHeight(0),
                 dialog.grid()->verticalHeader()->defaultSectionSize());
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join("\n")));
    }

    void timeFrameDialog_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("Las Norias") << "ies_las_norias.xml";
        QTest::newRow("Alminar") << "ies_alminar.xml";
    }
    void timeFrameDialog() {
        QFETCH(QString, file);
        const auto school =
            quimbo::test::schoolIn(QUIMBO_SOURCE_DIR "/examples/" + file.toStdString());
        quimbo::gui::TPlantillas dialog(nullptr, school);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QStringList misfits = labelsThatDoNotFit(dialog) + buttonsThatDoNotFit(dialog);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join("\n")));
    }
};

QObject* makeLabelFitTest() {
    return new LabelFitTest;
}

#include "label_fit_test.moc"
