#pragma once

#include <QStringList>

#include <span>

class QWidget;

namespace tarvex::ui {

enum class ControlKind
{
    ListBox,
    Picture,
    Label,
    ComboBox,
    CheckBox,
    Button,
    Frame,
    TextBox
};

// One control of the main window outside the item panes, with its place in twips.
struct ControlEntry
{
    const char *name;
    ControlKind kind;
    const char *container; // the frame that holds it; nullptr for the window's client area
    int left;
    int top;
    int width;
    int height;
    const char *text; // caption, or the initial text of a combo box or text box
};

// The window's controls outside the item panes, containers before their children, in tab order.
std::span<const ControlEntry> controlInventory();

// The list of a combo box and the text it starts with.
struct ComboContent
{
    const char *name;
    QStringList items;
    QString text;
};

// The combo boxes whose lists are fixed when the window is built. Combo20's list is filled by the
// load step (scriptNames()).
std::span<const ComboContent> comboContents();

// The 19 script names that the load step puts into Combo20's list.
QStringList scriptNames();

// Creates every control of controlInventory() on client, named and placed, with its text and
// initial state. Controls start visible; navigation hides the page controls.
void buildControls(QWidget *client);

} // namespace tarvex::ui
