#include "main_window/main_window.h"
#include "ui_common/application_style.h"
#include "ui_common/program_lifetime.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Lets the desktop match the window to its menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tarvex.Tarvex"));
    tarvex::ui::applyApplicationStyle(app);
    tarvex::ui::ProgramLifetime lifetime(app);
    QObject::connect(&lifetime, &tarvex::ui::ProgramLifetime::lastWindowClosed, &app,
                     &QCoreApplication::quit);
    tarvex::ui::MainWindow window(QApplication::applicationDirPath());
    window.show();
    return app.exec();
}
