// The floor for the editor's startup: a bare QMainWindow with one label.
#include "first_frame.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    const bool stay = tarvex::bench::stayRequested(argc, argv);
    QApplication app(argc, argv);
    tarvex::bench::FirstFrameReporter reporter(stay);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Tarvex")));
    window.show();
    return app.exec();
}
