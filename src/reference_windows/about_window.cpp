/*
 * Builds the About dialog entirely in its constructor, placing each control at a fixed position
 * given in twips. Afterwards the only work left is answering the two buttons: one closes the
 * window, the other tries to start the system information tool and shows a message if that fails.
 */
#include "reference_windows/about_window.h"

#include "reference_windows/etched_line.h"
#include "reference_windows/label_style.h"
#include "reference_windows/system_info.h"
#include "reference_windows/tool_window.h"
#include "ui_common/application_info.h"
#include "ui_common/message_box.h"
#include "ui_common/twips.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace tarvex::ui {

namespace {

const QString Title = QStringLiteral("Command & Conquer Renegade: Tarvex");

const QString Description = QStringLiteral(
    "This program allows easy editing of the cnc_c130drop.txt file to edit the items dropped on "
    "the cue of a Nod vehicle purchase. Written by the Tarvex project. All rights reserved.");

const QString Disclaimer = QStringLiteral(
    "Warning: May not be compatible with all systems. If you experience technical difficulty, "
    "please contact tarvex@example.org");

const QString SystemInfoUnavailable =
    QStringLiteral("System Information Is Unavailable At This Time");

// Layout in twips: the emblem at the top left with the title, version and description to its
// right; under the separator the disclaimer on the left and the two buttons on the right.
constexpr int TextLeft = 1050;
constexpr int TextWidth = 4440;
// Shared top edge of the disclaimer and the OK button, 135 twips below the separator, which ends
// at 2280 + 45 = 2325.
constexpr int LowerTop = 2460;
// Leaves a gap of 120 twips after the disclaimer, which ends at 255 + 3870 = 4125.
constexpr int ButtonLeft = 4245;
constexpr int ButtonWidth = 1260;
constexpr int ButtonHeight = 375;

// Changes the text colour in the label's own palette, so other labels are unaffected. The version
// label is not passed through here and keeps the colour it was made with.
void makeBlack(QLabel *label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
}

} // namespace

AboutWindow::AboutWindow()
{
    makeToolWindow(*this, "frmAbout", QString(), twipsSize(5730, 3555));

    // Created in tab order: OK, the emblem, System Info.
    auto *ok = makeButton(this, "cmdOK", QStringLiteral("OK"),
                          twipsRect(ButtonLeft, LowerTop, ButtonWidth, ButtonHeight));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::close);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(QPixmap(QStringLiteral(":/tarvex/emblem.png")));
    icon->setGeometry(twipsRect(240, 240, 540, 540));

    // Starts 105 twips below the OK button, whose bottom edge is at 2460 + 375 = 2835. The
    // ampersand makes S the button's shortcut letter.
    auto *sysInfo = makeButton(this, "cmdSysInfo", QStringLiteral("&System Info..."),
                               twipsRect(ButtonLeft, 2940, ButtonWidth, ButtonHeight));
    connect(sysInfo, &QPushButton::clicked, this, &AboutWindow::startSysInfo);

    auto *title =
        makeWrappedLabel(this, "lblTitle", Title, twipsRect(TextLeft, 240, TextWidth, 255));
    makeBlack(title);
    auto *version =
        makeWrappedLabel(this, "lblVersion", QString(), twipsRect(TextLeft, 600, TextWidth, 255));
    makeBlack(makeWrappedLabel(this, "lblDescription", Description,
                               twipsRect(TextLeft, 960, TextWidth, 1215)));

    auto *line = new EtchedLine(this);
    line->setObjectName(QStringLiteral("Line1"));
    // Leaves a margin of 90 twips on both sides: 90 + 5550 + 90 = 5730, the window's width. The
    // height of 45 twips is 3 pixels at 96 dots per inch, matching the three rows that EtchedLine
    // paints.
    line->setGeometry(twipsRect(90, 2280, 5550, 45));

    makeBlack(
        makeWrappedLabel(this, "lblDisclaimer", Disclaimer, twipsRect(255, LowerTop, 3870, 960)));

    setWindowTitle(QStringLiteral("About ") + ApplicationTitle);
    // Read once here, so a version set on the application after the window is built does not show.
    version->setText(QStringLiteral("Version %1").arg(QCoreApplication::applicationVersion()));
    ok->setFocus();
}

void AboutWindow::startSysInfo()
{
    if (!startSystemInformationTool())
        showMessage(this, SystemInfoUnavailable);
}

} // namespace tarvex::ui
