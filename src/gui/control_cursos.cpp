// TControlCursos, in divisions: the controls and the grid built; the dialog shown, and a failure;
// the buttons, Aceptar only when every course has its level and grade; the table let go, the keys.

#include "gui/control_cursos.hpp"
#include "gui/form_label.hpp"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>

#include "export/course_dialog.hpp"
#include "gui/button_icons.hpp"
#include "gui/cursos_table_model.hpp"
#include "gui/data_grid.hpp"
#include "gui/draw3d.hpp"
#include "gui/form_fonts.hpp"
#include "gui/help_window.hpp"
#include "gui/message_box.hpp"
#include "gui/screen_fit.hpp"
#include "platform/paths.hpp"
#include "tempario/working_tables.hpp"
#include "text/codepage.hpp"

namespace quimbo::gui {

namespace {

// ---- The controls and the grid built ------------------------------------------------------------

// The grid's columns, their widths given in characters of the grid's font.
constexpr int kColumnCharacters[] = {10, 40, 5, 3};

struct NavigatorButton {
    const char* name;
    const char* text;
    const char* hint;
};

const NavigatorButton kNavigator[] = {
    {"nbFirst", "|<", "Move to first record"},
    {"nbPriorPage", "<<", "Move backward 10 records"},
    {"nbPrior", "<", "Move to prior record"},
    {"nbNext", ">", "Move to next record"},
    {"nbNextPage", ">>", "Move forward 10 records"},
    {"nbLast", ">|", "Move to last record"},
    {"nbEdit", "^", "Edit current record"},
    {"nbPost", "\u2713", "Post changes of current record"},
    {"nbCancel", "x", "Cancel changes made to current record"},
    {"nbRefresh", "\u21BB", "Refresh the contents of the dataset"},
};

}  // namespace

QLabel* TControlCursos::label(const char* name, const QRect& bounds, const QString& text,
                              const QString& style, int pointSize) {
    QFont font = formFont("MS Sans Serif", pointSize);
    font.setBold(true);
    return formLabel(panel, name, bounds, text, font, style);
}

namespace {

// The help's topic of this dialog (niveles.htm); the main window's is 1, the time frames' 3.
constexpr std::uint32_t kCoursesHelpContext = 2;

}  // namespace

TControlCursos::TControlCursos(QWidget* parent, const std::filesystem::path& qtemp, bool reintento)
    : QDialog(parent),
      reintento_(reintento),
      wwTableCursosT(
          std::make_unique<access::Table>(qtemp, std::string(tempario::kCursost) + ".DBF")) {
    setObjectName("ControlCursos");
    setWindowTitle("Asignación de Niveles y Cursos");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(formFont("MS Sans Serif", 8));

    panel = new gui::Draw3D(this, QColor(0x008000), Qt::white, QColor(0x008000));
    panel->setObjectName("Draw3D1");
    panel->setGeometry(0, 0, 686, 499);
    gui::scrollWhenCut(*this, *panel);
    gui::fitToScreen(*this, {283, 200, 686, 499});

    QLabel* title =
        label("Label1", {86, 5, 320, 20}, "ASIGNACIÓN DE NIVELES Y CURSOS", "color: white;", 12);
    QFont titleFont = title->font();
    titleFont.setUnderline(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);  // the capitals' accents stay inside
    buildNavigator(panel);
    label("Label12", {462, 29, 217, 26}, "NIVEL y CURSO vienen propuestos: revíselos.",
          "color: navy;");

    CursosTDBGrid = new DataGrid(panel);
    CursosTDBGrid->setObjectName("CursosTDBGrid");
    CursosTDBGrid->setGeometry(3, 56, 454, 433);
    CursosTDBGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CursosTDBGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    CursosTDBGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    CursosTDBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    CursosTDBGrid->horizontalHeader()->setStyleSheet(
        "QHeaderView::section { background: #FEE4A9; }");
    QFont titles = font();
    titles.setBold(true);
    CursosTDBGrid->horizontalHeader()->setFont(titles);
    CursosTDBGrid->horizontalHeader()->setMinimumHeight(34);  // titles on two lines
    CursosTDBGrid->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 6);
    // A long course name wraps onto the lines it needs and its row grows to hold them, so that two
    // long names that differ only at the end can be told apart; a short one keeps the row's
    // designed height, and the four columns stay as they are.
    CursosTDBGrid->setWordWrap(true);
    CursosTDBGrid->verticalHeader()->setMinimumSectionSize(
        CursosTDBGrid->verticalHeader()->defaultSectionSize());
    CursosTDBGrid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    CursosTDBGrid->setStyleSheet("QTableView { background: #F0FBFF; }");

    missingDataTitle = label("Label3", {468, 56, 190, 13}, "INCIDENCIAS EN EL TRASPASO",
                             "color: red; background: white; text-decoration: underline;");
    missingDataTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    missingDataNotice =
        label("Label2", {473, 72, 180, 65},
              "Se ha detectado que falta por indicar algún NIVEL  o CURSO. Complete el/los "
              "datos que falten, para poder concluir el proceso, antes de Salir.",
              "color: red; background: yellow;");
    label("Label4", {471, 140, 116, 16}, "¡ IMPORTANTE !",
          "color: red; text-decoration: underline;", 10);
    label("Label5", {472, 156, 185, 52},
          "Las Abreviaturas de sus Grupos (Unidades), se formarán, en función del NIVEL y CURSO, "
          "del siguiente modo: ",
          "color: maroon;");
    label("Label6", {472, 207, 140, 39}, "Por ejemplo, NIVEL=ESO y CURSO=1 daría como resultado",
          "color: blue;");
    label("Label10", {473, 244, 180, 13}, "Abreviatura del Grupo = ESO1A",
          "color: fuchsia; text-decoration: underline;");
    label("Label7", {472, 257, 200, 39},
          "y así secuencialmente para el resto de Grupos del mismo NIVEL y CURSO, ESO1B, ESO1C.",
          "color: purple;");
    label("Label11", {462, 300, 215, 52},
          "Ejemplos de Niveles: BCT=Bach.C.T., BHC=Bach.Hum., BT=Bach.Tecnol., LS=Leng.Signos, "
          "GAD=Gest.Admin., EDSO=ESO Diversificación, etc...",
          "color: maroon; background: white;");
    label("Label9", {462, 354, 217, 39},
          "Luego es de vital IMPORTANCIA que para cada NIVEL sus 5 Primeros caracteres sean "
          "DISTINTOS.",
          "color: red; background: skyblue; text-decoration: underline;");

    acceptButton =
        new QPushButton(buttonIcon(QStyle::SP_DialogApplyButton, *this), "&Aceptar", panel);
    acceptButton->setObjectName("BitBtn1");
    acceptButton->setGeometry(519, 397, 101, 25);
    acceptButton->setDefault(true);
    QFont bold = acceptButton->font();
    bold.setBold(true);
    acceptButton->setFont(bold);
    forceExitButton = new QPushButton("&Forzar Salida Sin Terminar Proceso ", panel);
    forceExitButton->setObjectName("BitBtn2");
    forceExitButton->setGeometry(463, 424, 218, 24);
    forceExitButton->setFont(bold);
    forceExitButton->setStyleSheet("color: red;");
    forcedExitWarning =
        label("Label8", {479, 450, 182, 39},
              "¡ Atención ! Si fuerza la Salida, las tablas de Tempario quedarán como estaban.",
              "color: red; background: yellow;");
    forcedExitWarning->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    for (QWidget* hidden : std::initializer_list<QWidget*>{missingDataTitle, missingDataNotice,
                                                           forceExitButton, forcedExitWarning}) {
        hidden->hide();
    }

    connect(acceptButton, &QPushButton::clicked, this, &TControlCursos::BitBtn1Click);
    connect(forceExitButton, &QPushButton::clicked, this, &TControlCursos::BitBtn2Click);
    connect(CursosTDBGrid, &DataGrid::columnEntered, this, [this] {
        forceExitButton->hide();
        forcedExitWarning->hide();
    });
    setTabOrder(CursosTDBGrid, acceptButton);
}

TControlCursos::~TControlCursos() {
    CursosTDBGrid->setModel(nullptr);  // the grid must not outlive the model it shows
}

void TControlCursos::buildNavigator(QWidget* parent) {
    auto* navigator = new QWidget(parent);
    navigator->setObjectName("wwDBNavigator1");
    navigator->setGeometry(105, 29, 275, 24);
    const int width = 275 / 10;
    for (int i = 0; i < 10; ++i) {
        auto* button = new QToolButton(navigator);
        button->setObjectName(kNavigator[i].name);
        button->setText(QString::fromUtf8(kNavigator[i].text));
        button->setToolTip(kNavigator[i].hint);
        button->setGeometry(i * width, 0, width, 24);
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(500);
        button->setAutoRepeatInterval(100);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, i] {
            if (!model_) {
                return;
            }
            const int rows = model_->rowCount();
            const QModelIndex here = CursosTDBGrid->currentIndex();
            const int row = here.isValid() ? here.row() : 0;
            const int column = here.isValid() ? here.column() : 2;
            const int targets[] = {0, row - 10, row - 1, row + 1, row + 10, rows - 1};
            if (i < 6) {
                CursosTDBGrid->commitOpenEditor();
                const int target = std::clamp(targets[i], 0, std::max(rows - 1, 0));
                CursosTDBGrid->setCurrentIndex(model_->index(target, column));
            } else if (i == 6) {
                model_->editRow(row);
            } else if (i == 7) {
                CursosTDBGrid->commitOpenEditor();
                model_->post();
            } else if (i == 8) {
                model_->cancel();
            } else {
                model_->refresh();
            }
        });
    }
}

// Each column as wide as its characters of the grid's font, or as its title where that is wider,
// so that no title is cut, whatever font stands in for the designed one.
void TControlCursos::sizeColumns() {
    const QFontMetrics cells(CursosTDBGrid->font());
    const QHeaderView* header = CursosTDBGrid->horizontalHeader();
    const QFontMetrics titles(header->font());
    const int titleMargin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin) + 2;
    for (int c = 0; c < model_->columnCount(); ++c) {
        const QString title = model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const int forCells = kColumnCharacters[c] * cells.horizontalAdvance('0') + 4;
        const int forTitle = titles.horizontalAdvance(title) + titleMargin;
        CursosTDBGrid->setColumnWidth(c, std::max(forCells, forTitle));
    }
}

// ---- The dialog shown, and a failure ------------------------------------------------------------

void TControlCursos::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TControlCursos::fail(const std::exception& error) {
    failure_ = QString::fromUtf8(error.what());
    releaseTable();
    reject();
}

void TControlCursos::FormShow() {
    try {
        wwTableCursosT->open();
    } catch (const std::exception& error) {
        fail(error);
        return;
    }
    model_ = std::make_unique<CursosTableModel>(*wwTableCursosT);
    CursosTDBGrid->setModel(model_.get());
    sizeColumns();
    CursosTDBGrid->resizeRowsToContents();  // at once, for the first paint, at the columns' widths
    connect(CursosTDBGrid, &DataGrid::entered, this, [this] {
        const QModelIndex here = CursosTDBGrid->currentIndex();
        if (model_ && wwTableCursosT && !wwTableCursosT->editing()) {
            model_->editRow(here.isValid() ? here.row() : 0);
        }
    });
    connect(CursosTDBGrid, &DataGrid::exited, this, [this] {
        if (model_ && wwTableCursosT) {
            model_->post();
        }
    });
    // Moving to another row stores the row left, so that a later close box keeps it.
    connect(CursosTDBGrid, &DataGrid::rowLeft, this, [this] {
        if (model_ && wwTableCursosT) {
            model_->post();
        }
    });
    if (reintento_) {
        forceExitButton->show();
        forcedExitWarning->show();
        // Where the screen cuts the form, its foot comes into view: the button and its warning
        // are what the user must read now.
        if (auto* area = findChild<QScrollArea*>("scrollWhenCut")) {
            area->ensureWidgetVisible(forcedExitWarning, 0, 4);
        }
    }
}

// ---- The buttons: Aceptar only when every course has its level and grade ------------------------

void TControlCursos::BitBtn1Click() {
    CursosTDBGrid->commitOpenEditor();
    try {
        DatosIncompletos = exporting::someValueMissing(*wwTableCursosT);
    } catch (const std::exception& error) {
        fail(error);
        return;
    }
    if (DatosIncompletos) {
        missingDataTitle->show();
        missingDataNotice->show();
        gui::showMessage(this, "¡Atención! Falta algún Dato\n\n" + missingCourses());
        forceExitButton->show();
    }
    releaseTable();
    accept();
}

// Which courses lack their NIVEL or CURSO, named as the grid shows them (a few at most).
QString TControlCursos::missingCourses() {
    constexpr std::size_t kNamed = 8;
    const std::vector<std::string> courses = exporting::incompleteCourses(*wwTableCursosT);
    QString text = "Falta el NIVEL o el CURSO de:";
    for (std::size_t i = 0; i < courses.size() && i < kNamed; ++i) {
        text += "\n    " + QString::fromStdString(text::cp1252ToUtf8(courses[i]));
    }
    if (courses.size() > kNamed) {
        text += QString("\n    y %1 más").arg(courses.size() - kNamed);
    }
    return text;
}

void TControlCursos::BitBtn2Click() {
    releaseTable();
    DatosIncompletos = false;
    Salida = "fuera";
    accept();
}

// ---- The table let go, and the keys -------------------------------------------------------------

void TControlCursos::releaseTable() {
    CursosTDBGrid->setModel(nullptr);
    model_.reset();
    wwTableCursosT.reset();  // closes the table; an unstored edit is dropped
}

void TControlCursos::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        lastHelp_ = gui::openHelp(this, platform::programDirectory() / "SENECA.chm",
                                  kCoursesHelpContext, false);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        return;  // the dialog has no cancel button: Esc does not close it
    }
    QDialog::keyPressEvent(event);
}

}  // namespace quimbo::gui
