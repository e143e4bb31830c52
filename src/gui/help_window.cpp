#include "gui/help_window.hpp"

#include <QGuiApplication>
#include <QScreen>

#include "gui/screen_fit.hpp"

#include <QUrl>
#include <QVBoxLayout>

#include "common/error.hpp"
#include "gui/message_box.hpp"
#include "platform/gui/window_embedding.hpp"
#include "text/codepage.hpp"

namespace quimbo::gui {

namespace {

// A text browser whose links and images come from the help file.
class ChmBrowser : public QTextBrowser {
  public:
    ChmBrowser(QWidget* parent, ChmHelp& help) : QTextBrowser(parent), help_(help) {}

    // Called by Qt for every link and image: a help file that cannot be read at that moment
    // leaves the page empty, never an exception through Qt.
    QVariant loadResource(int type, const QUrl& name) override {
        try {
            if (const auto bytes = help_.read(name.path().toStdString())) {
                // The pages are in Windows-1252, as HTML Help reads them: decoded here, since
                // Qt without ICU knows no such code page.
                if (type == QTextDocument::HtmlResource) {
                    return QString::fromStdString(text::cp1252ToUtf8(*bytes));
                }
                return QByteArray::fromStdString(*bytes);
            }
        } catch (const Error&) {
            return QVariant();
        }
        return QTextBrowser::loadResource(type, name);
    }

  private:
    ChmHelp& help_;
};

}  // namespace

HelpWindow::HelpWindow(QWidget* parent, const std::filesystem::path& chmFile)
    : QDialog(parent), help_(std::make_unique<ChmHelp>(chmFile)) {
    setObjectName("HelpWindow");
    setWindowTitle("Ayuda de TransQuimboSeneca");
    // As large as designed where the screen's usable area allows it, smaller where it does not.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    resize(screen ? gui::placeInside({0, 0, 640, 480}, gui::expectedFrame(*this),
                                     screen->availableGeometry())
                        .size()
                  : QSize(640, 480));
    browser_ = new ChmBrowser(this, *help_);
    browser_->setObjectName("HelpBrowser");
    browser_->setOpenLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
}

void HelpWindow::showPage(const QString& page) {
    currentPage_ = page;
    browser_->setSource(QUrl(page));
}

void HelpWindow::showContext(std::uint32_t context) {
    const auto topic = help_->topicForContext(context);
    if (!topic) {
        throw Error("El archivo de ayuda no tiene el tema " + std::to_string(context) + ".");
    }
    showPage(QString::fromStdString(*topic));
}

void HelpWindow::showContents() {
    currentPage_ = "contents";
    browser_->setHtml(QString::fromStdString(help_->contentsPage()));
}

namespace {
bool systemHelpViewerAllowed = true;
}  // namespace

void allowSystemHelpViewer(bool allowed) {
    systemHelpViewerAllowed = allowed;
}

HelpWindow* openHelp(QWidget* parent, const std::filesystem::path& chmFile, std::uint32_t context,
                     bool contents) {
    if (systemHelpViewerAllowed && platform::openSystemHelp(chmFile, context, contents, parent)) {
        return nullptr;
    }
    try {
        auto window = std::make_unique<HelpWindow>(parent, chmFile);
        window->setAttribute(Qt::WA_DeleteOnClose);
        if (contents) {
            window->showContents();
        } else {
            window->showContext(context);
        }
        window->show();
        return window.release();  // owned by its parent from here on
    } catch (const std::exception& error) {
        showErrorReport(parent, QString::fromUtf8(error.what()));
        return nullptr;
    }
}

}  // namespace quimbo::gui
