#pragma once

// The program's own help window over SENECA.chm, and opening the help at a context, in the
// system's viewer or in that window.

#include <QDialog>
#include <QTextBrowser>
#include <filesystem>
#include <memory>

#include "gui/chm_help.hpp"

namespace quimbo::gui {

// Shows the pages of SENECA.chm: a help context's topic, or the table of contents.
class HelpWindow : public QDialog {
    Q_OBJECT
  public:
    HelpWindow(QWidget* parent, const std::filesystem::path& chmFile);
    void showContext(std::uint32_t context);
    void showContents();
    QString currentPage() const { return currentPage_; }
    QTextBrowser* browser() const { return browser_; }

  private:
    void showPage(const QString& page);

    std::unique_ptr<ChmHelp> help_;
    QTextBrowser* browser_;
    QString currentPage_;
};

// Test hook: with false, help always opens in the program's own window, where the tests can see
// which topic it shows, also where the system has its own viewer.
void allowSystemHelpViewer(bool allowed);

// Opens the help at a context (or the contents): the system's viewer where there is one (Windows'
// HTML Help), otherwise a help window of ours owned by `parent`. Errors are shown by the general
// report.
HelpWindow* openHelp(QWidget* parent, const std::filesystem::path& chmFile, std::uint32_t context,
                     bool contents);

}  // namespace quimbo::gui
