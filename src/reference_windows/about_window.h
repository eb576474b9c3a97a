#pragma once

#include <QDialog>

namespace tarvex::ui {

// frmAbout: names the program and its version and offers the system information tool. Enter
// (unless another button has the focus) and Escape close it, as does its OK button.
class AboutWindow : public QDialog
{
    Q_OBJECT
public:
    AboutWindow();

private:
    void startSysInfo();
};

} // namespace tarvex::ui
