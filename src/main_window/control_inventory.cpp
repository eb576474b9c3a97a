/*
 * Describes the window's fixed controls in tables and turns them into Qt widgets. buildControls()
 * walks the control table in order, has create() make the widget for each entry's kind, then names
 * and places it. A second pass fills combo boxes from combos(), and a third greys out the controls
 * that start disabled. The object name is the only link between the tables, so a control renamed
 * in one must be renamed in the others. The script names stand apart: buildControls() does not put
 * them into a combo box.
 */
#include "main_window/control_inventory.h"

#include "ui_common/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

#include <array>

namespace tarvex::ui {

namespace {

using enum ControlKind;

// Order matters: a frame has to stand before the entries that name it as container, since
// buildControls() looks it up among the widgets already made, and Qt's default tab order follows
// creation. Places inside a frame count from the frame's own top left: Text2 at 960, 720 in Frame1
// at 1680, 1560 lies at 2640, 2280 on the client area. Frame1, Frame2 and Frame5 fill the same
// rectangle, so only one of them can be seen properly at a time. The text of a list or combo box
// entry is not used here; combos() supplies the combo texts.
const std::array Inventory = {
    // Always on screen.
    ControlEntry{"List1", ListBox, nullptr, 120, 1560, 1455, 2400, nullptr},
    ControlEntry{"Image1", Picture, nullptr, 2040, 0, 4515, 1500, ":/tarvex/banner.png"},
    ControlEntry{
        "Label3", Label, nullptr, 120, 3960, 8295, 615,
        "Items marked with an asterisk (*) are not drivable by the player. Items marked "
        "with a double asterisk (**) are not able to be destroyed by any weapon, and can "
        "only be removed from the airstrip by calling in another order. Items marked with a "
        "triple asterisk (***) cannot be destroyed by any means, and will remain on the "
        "airstrip for the remainder of the game."},
    ControlEntry{"Label11", Label, nullptr, 120, 4560, 8295, 495,
                 "Command and Conquer and Renegade are trademarks or registered trademarks of "
                 "Electronic Arts Inc. C&C Renegade Tarvex is an unofficial fan-made editor, not "
                 "made, endorsed or supported by Electronic Arts or Westwood Studios."},

    // The drop options of the five item pages.
    ControlEntry{"Label1", Label, nullptr, 4080, 1560, 1815, 315, "How many?"},
    ControlEntry{"Combo1", ComboBox, nullptr, 5400, 1560, 615, 315, nullptr},
    ControlEntry{"Check22", CheckBox, nullptr, 4080, 1920, 1815, 315, "Attach Script"},
    ControlEntry{"Combo20", ComboBox, nullptr, 6000, 1920, 2415, 315, nullptr},
    ControlEntry{"Check1", CheckBox, nullptr, 4080, 2280, 1815, 195, "Disable Anticlip?"},
    ControlEntry{"Check2", CheckBox, nullptr, 4080, 2520, 1815, 195, "Clearing Run"},
    ControlEntry{"Check21", CheckBox, nullptr, 4080, 2760, 1815, 195, "Append?"},
    ControlEntry{"Command1", Button, nullptr, 3960, 3000, 4455, 855, "Drop Specified Items"},

    // The Cargo Plane Type page.
    ControlEntry{"Combo2", ComboBox, nullptr, 1800, 1800, 4695, 315, nullptr},
    ControlEntry{"Label7", Label, nullptr, 1800, 2160, 5055, 855, "Label7"},

    // The Custom Drop page.
    ControlEntry{"Frame1", Frame, nullptr, 1680, 1560, 6735, 2415, "Custom Drop"},
    ControlEntry{"Label14", Label, "Frame1", 120, 240, 6495, 255,
                 "Use presets when entering the Custom Drop data."},
    ControlEntry{"Label12", Label, "Frame1", 600, 480, 2775, 255, "Drop this item:"},
    ControlEntry{"Text2", TextBox, "Frame1", 960, 720, 2415, 285, ""},
    ControlEntry{"Label13", Label, "Frame1", 600, 1080, 2775, 255, "Attach these scripts:"},
    ControlEntry{"Check3", CheckBox, "Frame1", 720, 1320, 255, 255, ""},
    ControlEntry{"Text3", TextBox, "Frame1", 960, 1320, 2415, 285, ""},
    ControlEntry{"Check4", CheckBox, "Frame1", 720, 1680, 255, 255, ""},
    ControlEntry{"Text4", TextBox, "Frame1", 960, 1680, 2415, 285, ""},
    ControlEntry{"Check5", CheckBox, "Frame1", 720, 2040, 255, 195, ""},
    ControlEntry{"Text5", TextBox, "Frame1", 960, 2040, 2415, 285, ""},
    ControlEntry{"Command4", Button, "Frame1", 3480, 720, 3135, 975, "Drop"},
    ControlEntry{"Command3", Button, "Frame1", 3480, 1800, 3135, 495,
                 "Click here to view a list of presets"},

    // The Vehicle Attach page.
    ControlEntry{"Frame2", Frame, nullptr, 1680, 1560, 6735, 2415, "Vehicle Attach"},
    ControlEntry{"Label15", Label, "Frame2", 120, 240, 3735, 255,
                 "Use presets when entering the Vehicle Attach data"},
    ControlEntry{"Label8", Label, "Frame2", 360, 1005, 855, 255, "Main Item:"},
    ControlEntry{"Combo3", ComboBox, "Frame2", 1200, 960, 2415, 315, nullptr},
    ControlEntry{"Label9", Label, "Frame2", 120, 1365, 1095, 255, "Attached Item:"},
    ControlEntry{"Combo4", ComboBox, "Frame2", 1200, 1320, 2415, 315, nullptr},
    ControlEntry{"Label10", Label, "Frame2", 600, 1725, 495, 255, "Bone:"},
    ControlEntry{"Combo5", ComboBox, "Frame2", 1200, 1680, 2415, 315, nullptr},
    ControlEntry{"Command2", Button, "Frame2", 3720, 600, 2775, 1095, "Drop"},
    ControlEntry{"Command6", Button, "Frame2", 3720, 1800, 2775, 495,
                 "Click here to view a list of presets"},

    // The Filepath page.
    ControlEntry{"Frame5", Frame, nullptr, 1680, 1560, 6735, 2415, "Filepath"},
    ControlEntry{"Label2", Label, "Frame5", 120, 240, 3015, 375,
                 "Enter the path to your Renegade directory with a trailing slash:"},
    ControlEntry{"Text1", TextBox, "Frame5", 120, 720, 3015, 285, "C:\\Westwood\\Renegade\\"},
    ControlEntry{"Command5", Button, "Frame5", 120, 1200, 3015, 375, "Save Filepath"},
};

// Controls drawn greyed from the start: the legal notice, and "Clearing Run" until anticlip is off.
const std::array InitiallyDisabled = {"Label11", "Check2"};

QStringList countItems()
{
    QStringList items;
    // Both ends are included, so the list runs from "1" to "50" and the start text "1" of Combo1
    // is its first item.
    for (int n = 1; n <= 50; ++n)
        items << QString::number(n);
    return items;
}

// The table is built on the first call and lives until the program ends, so the span stays valid
// for callers. Each name must be that of a ComboBox entry in Inventory, because buildControls()
// uses the widget it finds without a check. Combo3 and Combo4 have no entry and leave
// buildControls() empty.
std::span<const ComboContent> combos()
{
    static const auto table = std::to_array<ComboContent>({
        ComboContent{"Combo1", countItems(), QStringLiteral("1")},
        ComboContent{"Combo20", {}, QStringLiteral("Combo20")},
        ComboContent{"Combo2",
                     {QStringLiteral("Normal Cargo Plane"), QStringLiteral("Large Cargo Plane"),
                      QStringLiteral("Giant Cargo Plane w/Wing Lights"), QStringLiteral("Lear Jet"),
                      QStringLiteral("Hovercraft"), QStringLiteral("Nuke Missile")},
                     QStringLiteral("Normal Cargo Plane")},
        ComboContent{
            "Combo5",
            {QStringLiteral("muzzlea0"), QStringLiteral("muzzlea1"), QStringLiteral("origin"),
             QStringLiteral("muzzleb0"), QStringLiteral("muzzleb1"), QStringLiteral("turret"),
             QStringLiteral("taillight00"), QStringLiteral("taillight01"), QStringLiteral("barrel"),
             QStringLiteral("headlight00"), QStringLiteral("headlight01")},
            QStringLiteral("muzzlea0")},
    });
    return table;
}

// The new widget belongs to parent, which deletes it; its name and place are left to the caller.
// What entry.text means depends on the kind: a caption, the first content of a text box, or the
// path of the image for a picture.
QWidget *create(const ControlEntry &entry, QWidget *parent)
{
    const QString text = QString::fromUtf8(entry.text ? entry.text : "");
    switch (entry.kind) {
    case ListBox: {
        // One pixel smaller than the other texts, so that the longest entry fits the list's width
        // with the margins the style keeps around it. The list has no horizontal scroll bar.
        auto *list = new QListWidget(parent);
        QFont font = list->font();
        // QFontInfo gives the pixel size really in use, even for a font set in points, where
        // QFont::pixelSize() would return -1. A font that resolves to 12 pixels becomes 11.
        font.setPixelSize(QFontInfo(font).pixelSize() - 1);
        list->setFont(font);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setSpacing(1);
        return list;
    }
    case Picture: {
        auto *picture = new QLabel(parent);
        // The image is drawn at its own size, not scaled to the entry's rectangle. If it cannot be
        // loaded, the pixmap is null and the label stays blank.
        picture->setPixmap(QPixmap(text));
        return picture;
    }
    case Label: {
        // Labels wrap their caption within their width and start at the top left.
        auto *label = new QLabel(text, parent);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ComboBox: {
        // An editable drop-down combo: the user picks an item or types any text, which is read as
        // typed. Nothing is completed, and Enter does not add the text to the list.
        auto *combo = new QComboBox(parent);
        // This comes first because it creates the line edit together with a default completer; the
        // completer can only be taken away once the combo is editable.
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        return combo;
    }
    // In the captions of check boxes, buttons and frames Qt reads a single ampersand as a shortcut
    // mark, so a literal one must be doubled. A label without a buddy shows it as it stands, as in
    // "C&C" in Label11.
    case CheckBox:
        return new QCheckBox(text, parent);
    case Button:
        return new QPushButton(text, parent);
    case Frame:
        return new QGroupBox(text, parent);
    case TextBox:
        return new QLineEdit(text, parent);
    }
    // Reached only by a value outside the enum. A new kind needs its own case above, since
    // buildControls() uses the result at once.
    return nullptr;
}

} // namespace

std::span<const ControlEntry> controlInventory()
{
    return Inventory;
}

std::span<const ComboContent> comboContents()
{
    return combos();
}

// Builds a new list on each call. After buildControls() Combo20 has only its edit text and no
// items.
QStringList scriptNames()
{
    return {
        QStringLiteral("M00_MutantHeal_Script_JDG"),
        QStringLiteral("M01_Hunt_The_Player_JDG"),
        QStringLiteral("M00_Vehicle_Regen_DAK"),
        QStringLiteral("M00_SSM_DLS"),
        QStringLiteral("M00_Purchase_Terminal_GDI"),
        QStringLiteral("M00_Purchase_Terminal_NOD"),
        QStringLiteral("M00_Obelisk_Weapon_CNC"),
        QStringLiteral("M00_Nod_Turret"),
        QStringLiteral("M00_Base_Defense"),
        QStringLiteral("M00_Nod_Obelisk_CNC"),
        QStringLiteral("M00_Soldier_Powerup_Grant"),
        QStringLiteral("M00_PCT_Pokable_DAK"),
        QStringLiteral("M00_BUILDING_EXPLODE_NO_DAMAGE_DAK"),
        QStringLiteral("M00_CNC_Crate"),
        QStringLiteral("M00_Disable_Transition"),
        QStringLiteral("M00_GrantPowerup_Created"),
        QStringLiteral("M10_Stationary"),
        QStringLiteral("M05_Triangle_Tank"),
        QStringLiteral("PDS_Test_Follow_Waypath"),
    };
}

// Meant to run once per client, before client is first shown: children added to a visible widget
// stay hidden until shown themselves, and a second run would leave two widgets under each name, of
// which findChild() returns just one.
void buildControls(QWidget *client)
{
    for (const ControlEntry &entry : Inventory) {
        QWidget *parent = client;
        // A container that is not yet made would give a null parent, and the control would become
        // a window of its own that nobody owns.
        if (entry.container)
            parent = client->findChild<QWidget *>(QString::fromLatin1(entry.container));
        QWidget *control = create(entry, parent);
        // Named inside the loop, not afterwards, so that the entries that follow can find a frame
        // by its name.
        control->setObjectName(QString::fromLatin1(entry.name));
        control->setGeometry(twipsRect(entry.left, entry.top, entry.width, entry.height));
    }
    // Runs after all controls exist; findChild() searches the whole tree, so it also reaches
    // Combo5 inside Frame2.
    for (const ComboContent &content : combos()) {
        auto *combo = client->findChild<QComboBox *>(QString::fromLatin1(content.name));
        combo->addItems(content.items);
        // Set after the items, because adding items to an empty combo selects the first one and
        // writes it into the edit field. Combo20 gets no items, so its text stands there with no
        // item selected.
        combo->setEditText(content.text);
    }
    for (const char *name : InitiallyDisabled)
        client->findChild<QWidget *>(QString::fromLatin1(name))->setEnabled(false);
}

} // namespace tarvex::ui
