#pragma once

#include <QList>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace tarvex::ui {

// The controls of the main window outside the item panes, built page by page. Each builder
// creates its controls on the window's client area (or in their frame), named as tests and checks
// find them, placed in twips, with their text and first state, and hands back typed pointers.
// A page's builder leaves its controls hidden; navigation shows them.

// Always on screen: the navigation list List1, the banner, the legend and the legal notice.
struct FixedControls
{
    QListWidget *navigation; // List1
};
FixedControls buildFixedControls(QWidget *client);

// The drop options that the item pages share.
struct DropOptions
{
    QLabel *countLabel;      // Label1
    QComboBox *count;        // Combo1 "How many?"
    QCheckBox *attachScript; // Check22 "Attach Script"
    QComboBox *scriptName;   // Combo20
    QCheckBox *anticlip;     // Check1 "Disable Anticlip?"
    QCheckBox *clearingRun;  // Check2 "Clearing Run"
    QCheckBox *append;       // Check21 "Append?"
    QPushButton *drop;       // Command1 "Drop Specified Items"

    // In tab order.
    QList<QWidget *> controls() const;
};
DropOptions buildDropOptions(QWidget *client);

// The Cargo Plane Type page.
struct PlaneTypePage
{
    QComboBox *planeType; // Combo2
    QLabel *warning;      // Label7
};
PlaneTypePage buildPlaneTypePage(QWidget *client);

// A script to attach on the Custom Drop page: its box and its name field.
struct ScriptField
{
    QCheckBox *ticked;
    QLineEdit *name;
};

// The Custom Drop page, frame Frame1.
struct CustomDropPage
{
    QGroupBox *frame;                   // Frame1
    QLineEdit *item;                    // Text2 "Drop this item:"
    std::array<ScriptField, 3> scripts; // Check3/Text3, Check4/Text4, Check5/Text5
    QPushButton *drop;                  // Command4
    QPushButton *presets;               // Command3
    QCheckBox *append;                  // chkAppendCustom "Append?"
};
CustomDropPage buildCustomDropPage(QWidget *client);

// The Vehicle Attach page, frame Frame2.
struct VehicleAttachPage
{
    QGroupBox *frame;        // Frame2
    QComboBox *mainItem;     // Combo3
    QComboBox *attachedItem; // Combo4
    QComboBox *bone;         // Combo5
    QPushButton *drop;       // Command2
    QPushButton *presets;    // Command6
    QCheckBox *append;       // chkAppendAttach "Append?"
};
VehicleAttachPage buildVehicleAttachPage(QWidget *client);

// The Filepath page, frame Frame5.
struct FilepathPage
{
    QGroupBox *frame;     // Frame5
    QLineEdit *directory; // Text1, the game directory
    QPushButton *save;    // Command5 "Save Filepath"
};
FilepathPage buildFilepathPage(QWidget *client);

} // namespace tarvex::ui
