#include "main_window/main_controls.h"

#include "drop/drop_request.h"
#include "drop/game_directory.h"
#include "drop/plane_types.h"
#include "ui_common/application_style.h"
#include "ui_common/built_in_picture.h"
#include "ui_common/twips.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>

namespace tarvex::ui {

namespace {

// A control's objectName and its place in its container, in twips.
struct Place
{
    const char *name;
    int left;
    int top;
    int width;
    int height;
};

template <typename Control> Control *placed(Control *control, const Place &place)
{
    control->setObjectName(QString::fromLatin1(place.name));
    control->setGeometry(twipsRect(place.left, place.top, place.width, place.height));
    return control;
}

// Labels wrap their caption within their width and start at the top left.
QLabel *label(QWidget *parent, const Place &place, const char *text)
{
    auto *label = placed(new QLabel(QString::fromUtf8(text), parent), place);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Enter on a focused button clicks it, as Space does.
QPushButton *button(QWidget *parent, const Place &place, const char *text)
{
    auto *button = placed(new QPushButton(QString::fromUtf8(text), parent), place);
    button->setAutoDefault(true);
    return button;
}

QCheckBox *checkBox(QWidget *parent, const Place &place, const char *text)
{
    return placed(new QCheckBox(QString::fromUtf8(text), parent), place);
}

QLineEdit *textBox(QWidget *parent, const Place &place, const QString &text)
{
    return placed(new QLineEdit(text, parent), place);
}

QGroupBox *frame(QWidget *parent, const Place &place, const char *title)
{
    return placed(new QGroupBox(QString::fromUtf8(title), parent), place);
}

// An editable drop-down combo: the user picks an item or types any text, which is read as typed.
// Nothing is completed (the vehicle attach's item boxes complete the game's presets once they are
// read), and Enter does not add the text to the list. The drop-down list is at
// least as wide as its longest item, so that no item is cut.
QComboBox *combo(QWidget *parent, const Place &place, const QStringList &items, const QString &text)
{
    auto *combo = placed(new QComboBox(parent), place);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->addItems(items);
    combo->setEditText(text);
    if (!items.isEmpty()) {
        QAbstractItemView *list = combo->view();
        int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
        if (combo->count() > combo->maxVisibleItems())
            width += list->verticalScrollBar()->sizeHint().width();
        list->setMinimumWidth(width);
    }
    return combo;
}

QStringList countItems()
{
    QStringList items;
    for (int n = 1; n <= drop::MaxDrops; ++n)
        items << QString::number(n);
    return items;
}

// The script names offered by Combo20.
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

const char *const PresetsCaption = "Click here to view a list of presets";

} // namespace

FixedControls buildFixedControls(QWidget *client)
{
    // One pixel smaller than the other texts, so that the longest entry fits the list's width with
    // the margins the style keeps around it. The list has no horizontal scroll bar.
    auto *list = placed(new QListWidget(client), {"List1", 120, 1560, 1455, 2400});
    QFont font = layoutFont();
    font.setPixelSize(font.pixelSize() - 1);
    list->setFont(font);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSpacing(1);

    auto *banner = placed(new QLabel(client), {"Image1", 2040, 0, 4515, 1500});
    banner->setPixmap(QPixmap::fromImage(builtInPicture("banner", 301, 100)));

    label(client, {"Label3", 120, 3960, 8295, 615},
          "Items marked with an asterisk (*) are not drivable by the player. Items marked with a "
          "double asterisk (**) are not able to be destroyed by any weapon, and can only be "
          "removed from the airstrip by calling in another order. Items marked with a triple "
          "asterisk (***) cannot be destroyed by any means, and will remain on the airstrip for "
          "the remainder of the game.");
    // Drawn greyed.
    label(client, {"Label11", 120, 4560, 8295, 495},
          "Command and Conquer and Renegade are trademarks or registered trademarks of Electronic "
          "Arts Inc. C&C Renegade Tarvex is an unofficial fan-made editor, not made, endorsed or "
          "supported by Electronic Arts or Westwood Studios.")
        ->setEnabled(false);
    return {list};
}

QList<QWidget *> DropOptions::controls() const
{
    return {countLabel, count, attachScript, scriptName, anticlip, clearingRun, append, drop};
}

DropOptions buildDropOptions(QWidget *client)
{
    DropOptions options;
    options.countLabel = label(client, {"Label1", 4080, 1560, 1815, 315}, "How many?");
    options.count =
        combo(client, {"Combo1", 5400, 1560, 615, 315}, countItems(), drop::DefaultCountText);
    options.attachScript = checkBox(client, {"Check22", 4080, 1920, 1815, 315}, "Attach Script");
    // The field shows its own name until the user picks or types a script name.
    options.scriptName =
        combo(client, {"Combo20", 6000, 1920, 2415, 315}, scriptNames(), drop::UnnamedScript);
    options.anticlip = checkBox(client, {"Check1", 4080, 2280, 1815, 195}, "Disable Anticlip?");
    // Available only while anticlip is ticked (the selection rules).
    options.clearingRun = checkBox(client, {"Check2", 4080, 2520, 1815, 195}, "Clearing Run");
    options.clearingRun->setEnabled(false);
    options.append = checkBox(client, {"Check21", 4080, 2760, 1815, 195}, "Append?");
    options.drop = button(client, {"Command1", 3960, 3000, 4455, 855}, "Drop Specified Items");
    for (QWidget *control : options.controls())
        control->hide();
    return options;
}

PlaneTypePage buildPlaneTypePage(QWidget *client)
{
    PlaneTypePage page;
    page.planeType = combo(client, {"Combo2", 1800, 1800, 4695, 315}, drop::planeTypeNames(),
                           drop::defaultPlaneType());
    // The plane type watcher replaces the caption before the page is ever seen.
    page.warning = label(client, {"Label7", 1800, 2160, 5055, 855}, "Label7");
    page.planeType->hide();
    page.warning->hide();
    return page;
}

CustomDropPage buildCustomDropPage(QWidget *client)
{
    CustomDropPage page;
    page.frame = frame(client, {"Frame1", 1680, 1560, 6735, 2415}, "Custom Drop");
    QWidget *in = page.frame;
    label(in, {"Label14", 120, 240, 6495, 255}, "Use presets when entering the Custom Drop data.");
    label(in, {"Label12", 600, 480, 2775, 255}, "Drop this item:");
    page.item = textBox(in, {"Text2", 960, 720, 2415, 285}, QString());
    label(in, {"Label13", 600, 1080, 2775, 255}, "Attach these scripts:");
    page.scripts[0] = {checkBox(in, {"Check3", 720, 1320, 255, 255}, ""),
                       textBox(in, {"Text3", 960, 1320, 2415, 285}, QString())};
    page.scripts[1] = {checkBox(in, {"Check4", 720, 1680, 255, 255}, ""),
                       textBox(in, {"Text4", 960, 1680, 2415, 285}, QString())};
    page.scripts[2] = {checkBox(in, {"Check5", 720, 2040, 255, 195}, ""),
                       textBox(in, {"Text5", 960, 2040, 2415, 285}, QString())};
    page.drop = button(in, {"Command4", 3480, 720, 3135, 975}, "Drop");
    page.presets = button(in, {"Command3", 3480, 1800, 3135, 495}, PresetsCaption);
    // In the free strip between the heading and the Drop button.
    page.append = checkBox(in, {"chkAppendCustom", 3480, 510, 1815, 195}, "Append?");
    page.frame->hide();
    return page;
}

VehicleAttachPage buildVehicleAttachPage(QWidget *client)
{
    VehicleAttachPage page;
    page.frame = frame(client, {"Frame2", 1680, 1560, 6735, 2415}, "Vehicle Attach");
    QWidget *in = page.frame;
    label(in, {"Label15", 120, 240, 3735, 255},
          "Use presets when entering the Vehicle Attach data");
    label(in, {"Label8", 360, 1005, 855, 255}, "Main Item:");
    page.mainItem = combo(in, {"Combo3", 1200, 960, 2415, 315}, {}, QString());
    label(in, {"Label9", 120, 1365, 1095, 255}, "Attached Item:");
    page.attachedItem = combo(in, {"Combo4", 1200, 1320, 2415, 315}, {}, QString());
    label(in, {"Label10", 600, 1725, 495, 255}, "Bone:");
    page.bone =
        combo(in, {"Combo5", 1200, 1680, 2415, 315}, drop::boneNames(), drop::defaultBone());
    page.drop = button(in, {"Command2", 3720, 600, 2775, 1095}, "Drop");
    page.presets = button(in, {"Command6", 3720, 1800, 2775, 495}, PresetsCaption);
    // In the free strip between the heading and the main item.
    page.append = checkBox(in, {"chkAppendAttach", 1200, 600, 1815, 195}, "Append?");
    page.frame->hide();
    return page;
}

FilepathPage buildFilepathPage(QWidget *client)
{
    FilepathPage page;
    page.frame = frame(client, {"Frame5", 1680, 1560, 6735, 2415}, "Filepath");
    QWidget *in = page.frame;
    label(in, {"Label2", 120, 240, 3015, 375},
          "Enter the path to your Renegade directory with a trailing slash:");
    // The field starts with the default directory and a trailing backslash, which a first start
    // replaces with the default directory as stored, without it.
    page.directory =
        textBox(in, {"Text1", 120, 720, 3015, 285}, drop::DefaultGameDirectory + QLatin1Char('\\'));
    page.save = button(in, {"Command5", 120, 1200, 3015, 375}, "Save Filepath");
    page.frame->hide();
    return page;
}

} // namespace tarvex::ui
