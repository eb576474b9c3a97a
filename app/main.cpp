#include "main_window/main_window.h"
#include "ui_common/application_style.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    tarvex::ui::applyApplicationStyle(app);
    tarvex::ui::MainWindow window(QApplication::applicationDirPath());
    window.show();
    return app.exec();
}
