// TMForm, in divisions: the controls built; the form created and shown; the two conversions and
// the help; the step back, from the keys and the context menu; host mode and closing.

#include "gui/tm_form.hpp"
#include "gui/form_label.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <cstdlib>

#include "app/command_line.hpp"
#include "app/export_run.hpp"
#include "app/step_back_run.hpp"
#include "app/timetable_run.hpp"
#include "common/error.hpp"
#include "gui/button_icons.hpp"
#include "gui/draw3d.hpp"
#include "gui/file_columns.hpp"
#include "gui/form_fonts.hpp"
#include "gui/help_window.hpp"
#include "gui/message_box.hpp"
#include "gui/screen_fit.hpp"
#include "gui/step_back_chooser.hpp"
#include "gui/widget_seam.hpp"
#include "platform/gui/host_window_watch.hpp"
#include "platform/gui/window_embedding.hpp"
#include "platform/ini_file.hpp"
#include "platform/paths.hpp"

namespace quimbo::gui {

namespace {

// ---- The controls built -------------------------------------------------------------------------

constexpr std::uint32_t kHelpContext = 1;

std::vector<std::string> toStrings(const QStringList& list) {
    std::vector<std::string> strings;
    for (const QString& item : list) {
        strings.push_back(item.toStdString());
    }
    return strings;
}

QLabel* titleLabel(QWidget* parent, const char* name, const QRect& bounds, const QString& text) {
    QFont font = formFont("Arial", 12);
    font.setBold(true);
    QLabel* label = formLabel(parent, name, bounds, text, font);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

// `icon` is made once for both buttons.
QPushButton* okButton(QWidget* parent, const char* name, const QRect& bounds, const QIcon& icon) {
    auto* button = new QPushButton(icon, "Aceptar", parent);
    button->setObjectName(name);
    button->setGeometry(bounds);
    return button;
}

}  // namespace

FormPlaces FormPlaces::fromPlatform() {
    return {platform::qtempDirectory(), platform::programDirectory()};
}

TMForm::TMForm(QStringList arguments, FormPlaces places, QWidget* parent)
    : QWidget(parent), arguments_(std::move(arguments)), places_(std::move(places)) {
    buildControls();
    seam_ = std::make_unique<WidgetSeam>(*this, state_);
    FormCreate();
}

TMForm::~TMForm() = default;

void TMForm::buildControls() {
    setObjectName("MForm");
    setWindowTitle("Exportar e importar datos entre Tempario y Séneca");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(632, 266);
    setFont(formFont("MS Sans Serif", 8));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        const QMargins frame = expectedFrame(*this);
        const QSize outer = size().grownBy(frame);
        const QPoint centred =
            available.center() - QPoint(outer.width(), outer.height()) / 2 + QPoint(1, 1);
        move(placeInside({centred, size()}, frame, available).topLeft());
    }

    const QIcon apply = buttonIcon(QStyle::SP_DialogApplyButton, *this);
    const QColor sand(0xF9D37D);
    const QColor cream(0xFFEEDD);
    exportPanel = new Draw3D(this, sand, Qt::white, cream);
    exportPanel->setObjectName("Draw3D2");
    exportPanel->setGeometry(1, 0, 315, 169);
    titleLabel(exportPanel, "Label3", {24, 24, 265, 57},
               "Transformar datos desde Séneca hacia Tempario ");
    BExportar = okButton(exportPanel, "BExportar", {96, 120, 89, 25}, apply);
    BExportar->setShortcut(QKeySequence(Qt::ALT | Qt::Key_E));
    BExportar->setToolTip("Séneca → Tempario (Alt+E)");

    importPanel = new Draw3D(this, sand, Qt::white, cream);
    importPanel->setObjectName("Draw3D3");
    importPanel->setGeometry(316, 0, 317, 169);
    titleLabel(importPanel, "Label4", {8, 24, 305, 57},
               "Transformar datos desde Tempario hacia Séneca");
    BImportar = okButton(importPanel, "BImportar", {96, 120, 89, 25}, apply);
    BImportar->setShortcut(QKeySequence(Qt::ALT | Qt::Key_I));
    BImportar->setToolTip("Tempario → Séneca (Alt+I)");

    footerPanel = new Draw3D(this, QColor(0xC2CDFE), QColor(0xCFF2FE), QColor(0xCCD8E6));
    footerPanel->setObjectName("Draw3D1");
    footerPanel->setGeometry(0, 168, 633, 97);
    QFont bold = font();
    bold.setBold(true);
    QLabel* version =
        formLabel(footerPanel, "Label1", {8, 72, 227, 13}, "TransTemparioSéneca para TM15 V-1.0",
                  bold, {}, Qt::AlignLeft | Qt::AlignVCenter);
    version->setWordWrap(false);  // one line, cut rather than wrapped, as designed
    // Red by its palette, not a style sheet: a style sheet puts a style of its own over the
    // window's, which costs the start more than the whole label.
    QPalette red = version->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    version->setPalette(red);
    BClose =
        new QPushButton(buttonIcon(QStyle::SP_DialogCloseButton, *this), "&Salir", footerPanel);
    BClose->setObjectName("BClose");
    BClose->setGeometry(256, 32, 89, 25);
    helpButton = new QPushButton("F1 AYUDA", footerPanel);
    helpButton->setObjectName("Button1");
    helpButton->setGeometry(264, 67, 75, 19);

    connect(BExportar, &QPushButton::clicked, this, &TMForm::BExportarClick);
    connect(BImportar, &QPushButton::clicked, this, &TMForm::BImportarClick);
    connect(BClose, &QPushButton::clicked, this, &TMForm::close);
    connect(helpButton, &QPushButton::clicked, this, &TMForm::Button1Click);
}

QFileDialog& TMForm::openDialogXml() {
    if (!OpenDialogXML) {
        OpenDialogXML = new QFileDialog(this, "Archivo XML");
        OpenDialogXML->setObjectName("OpenDialogXML");
        OpenDialogXML->setNameFilter("*.xml");
        OpenDialogXML->setDefaultSuffix("xml");
        OpenDialogXML->setDirectory(
            QString::fromStdString(platform::pathToUtf8(platform::senecaDirectory())));
        OpenDialogXML->setFileMode(QFileDialog::AnyFile);  // a typed name that does not exist is
                                                           // answered with "No existe archivo"
        OpenDialogXML->setAcceptMode(QFileDialog::AcceptOpen);
        keepFileColumnsReadable(*OpenDialogXML);
    }
    return *OpenDialogXML;
}

// ---- The form created and shown -----------------------------------------------------------------

void TMForm::FormCreate() {
    state_.resultado = 0;
    if (arguments_.size() != 2) {
        return;
    }
    try {
        const std::uint32_t handle = app::windowHandle(arguments_[1].toStdString());
        // The border goes before the parent is set: changing the flags recreates the native
        // window and would drop the foreign parent.
        setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
        if (platform::embedInForeignWindow(*this, handle)) {
            move(0, 0);  // the host window's top-left corner, not the centre of the screen
            platform::watchForeignWindow(*this, handle, [this] { hostWindowGone(); });
        }
        state_.enterHostMode();
    } catch (const std::exception& error) {
        showErrorReport(this, QString::fromStdString(userMessage(error)));
    }
}

void TMForm::FormShow() {
    switch (app::startDirection(toStrings(arguments_))) {
        case app::StartDirection::Importar:
            BImportarClick();
            break;
        case app::StartDirection::Exportar:
            BExportarClick();
            break;
        case app::StartDirection::None:
            break;
    }
}

// ---- The two conversions and the help -----------------------------------------------------------

void TMForm::runReportingErrors(app::RunOutcome (*run)(app::ProcessState&, app::Seam&,
                                                       const app::Environment&)) {
    try {
        run(state_, *seam_, {places_.qtemp, places_.programDirectory});
    } catch (const std::exception& error) {
        showErrorReport(this, QString::fromStdString(userMessage(error)));
    }
}

void TMForm::BExportarClick() {
    emit runStarted("exportar");
    runReportingErrors(&app::runExport);
}

void TMForm::BImportarClick() {
    emit runStarted("importar");
    runReportingErrors(&app::runTimetableExport);
}

void TMForm::Button1Click() {
    lastHelp_ = openHelp(this, places_.programDirectory / "SENECA.chm", 0, true);
}

// ---- The step back, from the keys and the context menu ------------------------------------------

void TMForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        lastHelp_ = openHelp(this, places_.programDirectory / "SENECA.chm", kHelpContext, false);
        return;
    }
    // Enter on the focused button presses it, as on Windows (a plain window has no default
    // button to take Enter otherwise).
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focused &&
        focused->isEnabled() && isAncestorOf(focused)) {
        focused->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TMForm::undoExport() {
    return restoreStepBack(1);
}

bool TMForm::goBackToEarlierTables() {
    try {
        const std::vector<std::string> lines = app::stepBackList(places_.qtemp);
        if (lines.size() <= 1) {
            return restoreStepBack(1);
        }
        QStringList shown;
        for (const std::string& line : lines) {
            shown.append(QString::fromStdString(line));
        }
        const std::optional<int> chosen = chooseStepBack(this, shown);
        return chosen && restoreStepBack(static_cast<std::size_t>(*chosen) + 1);
    } catch (const std::exception& error) {
        showErrorReport(this, QString::fromStdString(userMessage(error)));
        return false;
    }
}

bool TMForm::restoreStepBack(std::size_t number) {
    try {
        const auto stepBack = app::describeStepBack(places_.qtemp, number);
        if (!stepBack) {
            showMessage(this,
                        "No hay nada que deshacer: no se guardan otras tablas de trabajo de "
                        "Tempario que las que hay ahora.");
            return false;
        }
        const QString question =
            QString::fromStdString(app::restoreQuestion(places_.qtemp, *stepBack));
        if (showChoice(this, question, {"Cancelar", "Volver a las tablas anteriores"}) != 1) {
            return false;
        }
        const auto restored = app::restoreStepBackNumber(places_.qtemp, number);
        if (!restored) {
            return false;  // gone meanwhile: nothing was changed
        }
        showMessage(this, QString::fromStdString(app::restoredText(places_.qtemp, *restored)));
        // The tables are those of an earlier moment again: another conversion may follow.
        BExportar->setEnabled(true);
        BImportar->setEnabled(true);
        return true;
    } catch (const std::exception& error) {
        showErrorReport(this, QString::fromStdString(userMessage(error)));
        return false;
    }
}

std::unique_ptr<QMenu> TMForm::contextMenu() {
    std::optional<app::StepBackInWords> stepBack;
    try {
        stepBack = app::describeStepBack(places_.qtemp);
    } catch (const std::exception&) {
        return nullptr;  // a folder that cannot be read offers nothing to restore
    }
    if (!stepBack) {
        return nullptr;
    }
    auto menu = std::make_unique<QMenu>(this);
    QAction* restore = menu->addAction("Volver a las tablas de trabajo anteriores…");
    restore->setToolTip(QString::fromStdString(stepBack->description));
    connect(restore, &QAction::triggered, this, [this] { goBackToEarlierTables(); });
    return menu;
}

void TMForm::contextMenuEvent(QContextMenuEvent* event) {
    if (const std::unique_ptr<QMenu> menu = contextMenu()) {
        menu->exec(event->globalPos());
    }
}

// ---- Host mode, the result and closing ----------------------------------------------------------

void TMForm::disableConversionButtons() {
    BExportar->setEnabled(false);
    BImportar->setEnabled(false);
}

void TMForm::hostWindowGone() {
    if (closed_) {
        return;
    }
    try {
        writeResult();
    } catch (const std::exception&) {
        // Nobody is left to be told: Tempario is gone and so is the window.
    }
    // A run may be in the middle of a modal dialog whose loop would go on with the run if it were
    // merely ended; the process ends here instead, as a kill would end it, which every run is
    // made to survive (the tables stay as they were, or complete).
    std::_Exit(0);
}

void TMForm::writeResult() {
    platform::writeIniValue(places_.programDirectory / "Tempario.ini", "Transformadores",
                            "Transformado", std::to_string(state_.resultado));
}

void TMForm::closeEvent(QCloseEvent* event) {
    if (state_.inHostMode() && !resultUnwritable_) {
        try {
            writeResult();
        } catch (const std::exception& error) {
            // Said once; a second close goes without a result rather than keep a window that
            // can never be closed.
            resultUnwritable_ = true;
            showErrorReport(
                this, "No se puede dejar el resultado para Tempario en " +
                          QString::fromStdString(
                              platform::pathToUtf8(places_.programDirectory / "Tempario.ini")) +
                          " (" + QString::fromStdString(userMessage(error)) +
                          "). Tempario no sabrá si la conversión ha terminado. Compruebe que "
                          "puede escribir en esa carpeta y vuelva a pulsar «Salir», o pulse "
                          "«Salir» otra vez para cerrar sin dejar el resultado.");
            event->ignore();
            return;
        }
    }
    closed_ = true;
    event->accept();
    emit closed();
}

}  // namespace quimbo::gui
