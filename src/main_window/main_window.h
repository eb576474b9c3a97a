#pragma once

#include <QMainWindow>

namespace tarvex::ui {

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(const QString &programFolder, QWidget *parent = nullptr);
};

} // namespace tarvex::ui
