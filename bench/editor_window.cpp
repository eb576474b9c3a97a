// The editor started as app/main.cpp starts it, with the first frame reported.
#include "first_frame.h"

#include "main_window/main_window.h"
#include "ui_common/application_style.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const bool stay = tarvex::bench::stayRequested(argc, argv);
    QApplication app(argc, argv);
    tarvex::bench::FirstFrameReporter reporter(stay);
    tarvex::ui::applyApplicationStyle(app);
    tarvex::ui::MainWindow window(QApplication::applicationDirPath());
    window.show();
    return app.exec();
}
