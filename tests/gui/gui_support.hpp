#pragma once

// Message boxes recorded instead of shown, for the GUI tests.

#include <QStringList>
#include <QTest>
#include <functional>
#include <optional>

#include "gui/message_box.hpp"
#include "gui/step_back_chooser.hpp"

namespace quimbo::test {

// Records every message box of the application instead of showing it, for as long as it lives.
// Each box is answered by `answer` (the index of the button pressed); by default its first
// button, "Aceptar".
class RecordedMessages {
  public:
    RecordedMessages() {
        gui::setMessagePresenterForTesting([this](const QString& text, const QStringList& choices) {
            texts.append(text);
            buttons.append(choices);
            return answer ? answer(text, choices) : 0;
        });
    }
    ~RecordedMessages() { gui::setMessagePresenterForTesting({}); }
    RecordedMessages(const RecordedMessages&) = delete;
    RecordedMessages& operator=(const RecordedMessages&) = delete;
    QStringList texts;
    QList<QStringList> buttons;  // each box's buttons, in order
    std::function<int(const QString& text, const QStringList& buttons)> answer;
};

// Answers the list of step backs instead of showing it, for as long as it lives: each list is
// recorded and answered with `choice` (the index of a line; nothing to cancel).
class RecordedStepBackChoices {
  public:
    RecordedStepBackChoices() {
        gui::setStepBackPresenterForTesting([this](const QStringList& shown) {
            lists.append(shown);
            return choice;
        });
    }
    ~RecordedStepBackChoices() { gui::setStepBackPresenterForTesting({}); }
    RecordedStepBackChoices(const RecordedStepBackChoices&) = delete;
    RecordedStepBackChoices& operator=(const RecordedStepBackChoices&) = delete;
    QList<QStringList> lists;
    std::optional<int> choice = 0;
};

}  // namespace quimbo::test

// The help's tests read the build's SENECA.chm, left out where chmcmd is missing (QUIMBO_HELP).
#define QUIMBO_NEEDS_HELP_FILE()                                       \
    if (!QUIMBO_HELP_BUILT) {                                          \
        QSKIP("SENECA.chm no se ha construido (QUIMBO_HELP, chmcmd)"); \
    }
