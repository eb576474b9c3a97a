// The floor for the editor's startup: a bare QMainWindow with one label.
#include "first_frame.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

using namespace tarvex::bench;

int main(int argc, char *argv[])
{
    const StartOptions options = startOptions(argc, argv);
    QApplication app(argc, argv);
    markPhase("application");
    FirstFrameReporter reporter(options);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Tarvex")));
    markPhase("window");
    window.show();
    markPhase("show");
    return app.exec();
}
