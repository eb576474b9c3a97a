#include "main_window/main_window.h"

namespace tarvex::ui {

MainWindow::MainWindow(const QString &programFolder, QWidget *parent) : QMainWindow(parent)
{
    Q_UNUSED(programFolder);
    setObjectName(QStringLiteral("Form1"));
}

} // namespace tarvex::ui
