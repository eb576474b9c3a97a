// The editor started as app/main.cpp starts it, with the first frame reported.
#include "first_frame.h"

#include "main_window/main_window.h"
#include "ui_common/application_style.h"
#include "ui_common/program_lifetime.h"

#include <QApplication>

using namespace tarvex::bench;

int main(int argc, char *argv[])
{
    // Runs before QApplication is built, so the "main" mark comes first and the "application"
    // phase covers that construction.
    const StartOptions options = startOptions(argc, argv);
    QApplication app(argc, argv);
    markPhase("application");
    // Needs the application object, since it installs its filter on qApp, and must exist before
    // the window is shown to catch its first paint.
    FirstFrameReporter reporter(options);
    tarvex::ui::applyApplicationStyle(app);
    tarvex::ui::ProgramLifetime lifetime(app);
    QObject::connect(&lifetime, &tarvex::ui::ProgramLifetime::lastWindowClosed, &app,
                     &QCoreApplication::quit);
    markPhase("style");
    tarvex::ui::MainWindow window(QApplication::applicationDirPath());
    markPhase("window");
    window.show();
    markPhase("show");
    return app.exec();
}
