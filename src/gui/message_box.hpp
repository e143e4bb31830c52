#pragma once

// The application's message boxes, the general error report among them, and the hook through
// which tests answer them.

#include <QString>
#include <QStringList>
#include <functional>

class QMessageBox;
class QWidget;

namespace quimbo::gui {

inline constexpr const char* kApplicationTitle = "TransQuimboSeneca";

// A message box of the application: caption "TransQuimboSeneca" and the single button "Aceptar",
// at least as wide as its caption needs.
QMessageBox* createMessageBox(QWidget* parent, const QString& text);

// Shows a message modally. The general error report shows an error's own text the same way.
void showMessage(QWidget* parent, const QString& text);
// A message with a long list below it, in a scrolling box of its own (QMessageBox's details,
// shown at once). Tests see the text and the list joined by a blank line.
void showMessageWithList(QWidget* parent, const QString& text, const QString& list);
void showErrorReport(QWidget* parent, const QString& text);

// Shows a message with the buttons `buttons` and returns the index of the one pressed. The first
// is the one that changes nothing: Enter, Escape and the close box press it.
int showChoice(QWidget* parent, const QString& text, const QStringList& buttons);

// Tests replace the modal box by a recorder that sees each text and its buttons and answers with
// the index of a button; an empty function restores it.
using MessagePresenter = std::function<int(const QString& text, const QStringList& buttons)>;
void setMessagePresenterForTesting(MessagePresenter presenter);

}  // namespace quimbo::gui
