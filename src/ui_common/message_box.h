#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace tarvex::ui {

// A modal warning with an OK button, titled with the application title.
void showWarning(QWidget *parent, const QString &text);

// A modal message with an OK button and no icon, titled with the application title.
void showMessage(QWidget *parent, const QString &text);

// A modal question with Yes and No, No the default; true when the answer is Yes.
bool askYesNo(QWidget *parent, const QString &text);

// A modal box that asks for one line of text, offering text first; nothing when cancelled.
std::optional<QString> askText(QWidget *parent, const QString &label, const QString &text);

// Answers the next askText() in place of the user, for tests, as setNextAnswer() does for a
// message box: the text typed, or nothing for Cancel.
void setNextTextAnswer(std::optional<QString> answer);

// Answers the next message box in place of the user, for tests: the box is built as always but not
// shown, `inspect` (when given) reads it, and `answer` counts as the button pressed. Every message
// box of the program goes through here, so a test needs no timer to find and close one.
// QMessageBox::NoButton withdraws an answer that no box has used yet.
void setNextAnswer(QMessageBox::StandardButton answer,
                   std::function<void(const QMessageBox &)> inspect = {});

// For tests: runs in place of showing a box that no answer was set for, and what it returns counts
// as the button pressed, so that a box nobody expected ends in a failure instead of waiting for a
// click. None when empty: such a box is shown.
void setUnansweredBoxHandler(
    std::function<QMessageBox::StandardButton(const QMessageBox &)> handler);

} // namespace tarvex::ui
