#pragma once

#include <QString>

class QWidget;

namespace tarvex::ui {

// A modal warning with an OK button, titled with the application title.
void showWarning(QWidget *parent, const QString &text);

// A modal message with an OK button and no icon, titled with the application title.
void showMessage(QWidget *parent, const QString &text);

} // namespace tarvex::ui
