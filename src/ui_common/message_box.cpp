/*
 * Puts the program's modal boxes and its text prompt on screen, or answers them from values set
 * beforehand. Warnings, messages and yes/no questions build their box in show(), which looks first
 * for a one-shot answer, then for the standing handler, and runs the box if it finds neither.
 * askText() has a one-shot answer of its own and does not ask the handler. These settings are
 * function-local statics shared by the whole program, so they must be set before the box they are
 * meant for.
 */
#include "ui_common/message_box.h"

#include "ui_common/application_info.h"

#include <QInputDialog>

namespace tarvex::ui {

namespace {

struct NextAnswer
{
    // NoButton means that no answer waits; inspect is then not called, even when one is given.
    QMessageBox::StandardButton button = QMessageBox::NoButton;
    std::function<void(const QMessageBox &)> inspect;
};

NextAnswer &nextAnswer()
{
    static NextAnswer answer;
    return answer;
}

// The answer a test gave for the next text box: set, and the text or nothing.
std::optional<std::optional<QString>> &nextTextAnswer()
{
    static std::optional<std::optional<QString>> answer;
    return answer;
}

std::function<QMessageBox::StandardButton(const QMessageBox &)> &unansweredBoxHandler()
{
    static std::function<QMessageBox::StandardButton(const QMessageBox &)> handler;
    return handler;
}

// The one place that shows a message box.
QMessageBox::StandardButton show(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                                 QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                 QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    QMessageBox box(icon, ApplicationTitle, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    box.setTextFormat(Qt::PlainText);
    box.setModal(true);
    if (nextAnswer().button != QMessageBox::NoButton) {
        // Taken out before inspect runs, so the answer serves one box and inspect may set the
        // next.
        const NextAnswer answer = std::exchange(nextAnswer(), {});
        if (answer.inspect)
            answer.inspect(box);
        return answer.button;
    }
    if (unansweredBoxHandler())
        return unansweredBoxHandler()(box);
    box.exec();
    return box.standardButton(box.clickedButton());
}

} // namespace

void showWarning(QWidget *parent, const QString &text)
{
    show(parent, QMessageBox::Warning, text);
}

void showMessage(QWidget *parent, const QString &text)
{
    show(parent, QMessageBox::NoIcon, text);
}

bool askYesNo(QWidget *parent, const QString &text)
{
    return show(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QString> askText(QWidget *parent, const QString &label, const QString &text)
{
    // The outer optional tells whether an answer is set, so an empty inner one still counts, as
    // Cancel.
    if (nextTextAnswer())
        return *std::exchange(nextTextAnswer(), std::nullopt);
    bool ok = false;
    const QString typed =
        QInputDialog::getText(parent, ApplicationTitle, label, QLineEdit::Normal, text, &ok);
    // An empty text confirmed with OK is returned as an empty string, not as nothing.
    if (!ok)
        return std::nullopt;
    return typed;
}

void setNextTextAnswer(std::optional<QString> answer)
{
    nextTextAnswer() = std::move(answer);
}

void setNextAnswer(QMessageBox::StandardButton answer,
                   std::function<void(const QMessageBox &)> inspect)
{
    nextAnswer() = {answer, std::move(inspect)};
}

void setUnansweredBoxHandler(
    std::function<QMessageBox::StandardButton(const QMessageBox &)> handler)
{
    unansweredBoxHandler() = std::move(handler);
}

} // namespace tarvex::ui
