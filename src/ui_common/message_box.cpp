#include "ui_common/message_box.h"

#include "ui_common/application_info.h"

#include <QMessageBox>

namespace tarvex::ui {

namespace {

void show(QWidget *parent, QMessageBox::Icon icon, const QString &text)
{
    QMessageBox box(icon, ApplicationTitle, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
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

} // namespace tarvex::ui
