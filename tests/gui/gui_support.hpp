#pragma once

// Message boxes recorded instead of shown, for the GUI tests.

#include <QStringList>
#include <QTest>
#include <functional>

#include "gui/message_box.hpp"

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

}  // namespace quimbo::test

// The help's tests read the build's SENECA.chm, left out where chmcmd is missing (QUIMBO_HELP).
#define QUIMBO_NEEDS_HELP_FILE()                                       \
    if (!QUIMBO_HELP_BUILT) {                                          \
        QSKIP("SENECA.chm no se ha construido (QUIMBO_HELP, chmcmd)"); \
    }
