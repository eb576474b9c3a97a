/*
 * Supplies the help window's fixed text and geometry as compile-time tables, plus one page text
 * built at run time. A row of the page table ties a topic and its widget names to a span of label
 * rows, and the window builds its panels from what helpPages() returns. The General page's single
 * label is empty in its table; the window fills it from generalHelpText() after building the
 * panels. The window takes the first label of each page, so no label table may be empty, and
 * General has to stay the first page.
 */
#include "reference_windows/help_pages.h"

#include <array>

namespace tarvex::ui {

namespace {

// Its text is generalHelpText().
constexpr HelpLabel GeneralLabels[] = {
    {"Label1", 120, 120, 3495, 3015, ""},
};

// Terms stand in a column at 120 and their explanations at 1080, so a term box 855 wide ends at
// 975, clear of the text beside it. The last box ends at 9840 + 2415 = 12255, and the panel height
// given in Pages must not fall below that. The window decodes these strings as Latin-1, so a
// character outside that set would show wrongly.
constexpr HelpLabel DropOptionsLabels[] = {
    {"Label2", 120, 120, 1215, 255, "Drop Options"},
    {"Label3", 120, 480, 3375, 1695,
     "There are a variety of items in Renegade, and many of them can be dropped on the airstrip "
     "using this program. First, select which type of item you'd like to drop. A vehicle, weapon, "
     "structure or infantry (bot). After configuring your settings, you'll hit the drop button to "
     "drop the items with the next Nod vehicle purchase, but first you'll need to know what the "
     "setting do."},
    {"Label4", 120, 2280, 855, 255, "How Many -"},
    {"Label5", 1080, 2280, 2415, 1815,
     "Determines how many of the selected object will be dropped. You may choose a number from the "
     "drop-down box, or enter your own. Keep in mind that they are dropped in succession, and "
     "large numbers of drops often result in units still being dropped as the cargo plane flies "
     "off the map."},
    {"Label6", 120, 4320, 855, 495, "Attatch Script -"},
    {"Label7", 1080, 4320, 2415, 1815,
     "Renegade allows scripts to be attached to objects to make them behave in certain ways. You "
     "can use this feature to apply a script to the object you're dropping. You may either choose "
     "one from the list of several scripts, or enter the script name yourself."},
    {"Label8", 120, 6000, 735, 495, "Disable Anticlip -"},
    {"Label9", 1080, 6000, 2415, 1815,
     "The Tarvex is configured so that dropped units are spaced apart and do not intersect with "
     "each other, AKA \"clip\". However, you may disable this feature, and units will be dropped "
     "closer together, often intersecting with each other and becoming stuck."},
    {"Label10", 120, 7920, 735, 375, "Clearing Run -"},
    {"Label11", 1080, 7920, 2415, 1815,
     "A \"clearing run\" can often be used to clear the airstrip of items stuck there because of "
     "anticlip being disabled, or some other reason. For a clearing run to be enabled, \"Disable "
     "Anticlip\" must be checked. If a clearing run is enabled, the unit you have select will not "
     "drop."},
    {"Label12", 120, 9840, 855, 255, "Append -"},
    {"Label13", 1080, 9840, 2415, 2415,
     "Appending is probably the most useful feature in V3.0+. When append is checked, the items "
     "you've selected this time will be added to the items you dropped last time, allowing you to "
     "drop multiple combinations of different items. There is no limit to how much you can append "
     "to the end of your list, although eventually you will run out of room on the airstrip."},
};

// This page does not scroll, so its boxes must end within the 3015 twips of the frame; the last
// one ends at 480 + 855 = 1335.
constexpr HelpLabel CargoPlaneTypeLabels[] = {
    {"Label15", 120, 120, 1335, 255, "Cargo Plane Type"},
    {"Label16", 120, 480, 3495, 855,
     "Editing the cargo plane type edits what model is used for the cargo plane. You may use any "
     "of the listed models, or enter the specific model name of the object which you would like to "
     "use."},
};

// Boxes are placed by their coordinates; the numbers in their names play no part, so Label14 can
// follow Label17.
constexpr HelpLabel AttachingItemsLabels[] = {
    {"Label17", 120, 120, 3495, 255, "Attaching Items"},
    {"Label14", 120, 480, 3495, 855,
     "The attach option allows you to choose two objects and a bone, and then weld them together "
     "at that point. The first selected unit will be the main one, with the second one attached to "
     "it."},
    {"Label18", 120, 1440, 3495, 615,
     "You may use the items available in the drop down menu, or enter your own. Make sure they're "
     "the specific preset names, though."},
};

// Only "Drop Options" is taller than its frame; the other bars stay greyed at 0 (their range is
// the platform's default).
constexpr int DefaultScrollMaximum = 32767;

// The scroll maximum goes with the panel height: at 93 the Drop Options panel has moved up 9300
// twips, which puts the end of its last label at 12255 - 9300 = 2955, just inside the frame's
// 3015. A longer text needs both numbers raised.
constexpr std::array Pages{
    HelpPage{"General", "Picture1", "Picture2", "VScroll1", HelpFrameHeight, false,
             DefaultScrollMaximum, GeneralLabels},
    HelpPage{"Drop Options", "Picture3", "Picture4", "VScroll2", 13000, true, 93,
             DropOptionsLabels},
    HelpPage{"Cargo Plane Type", "Picture5", "Picture6", "VScroll3", HelpFrameHeight, false,
             DefaultScrollMaximum, CargoPlaneTypeLabels},
    HelpPage{"Attaching Items", "Picture7", "Picture8", "VScroll4", HelpFrameHeight, false,
             DefaultScrollMaximum, AttachingItemsLabels},
};

} // namespace

std::span<const HelpPage> helpPages()
{
    // Pages and the label tables its spans point to have static storage, so the returned span
    // stays valid for the whole run.
    return Pages;
}

QString generalHelpText()
{
    const QString lineBreak = QStringLiteral("\r\n");
    return QStringLiteral("General") + lineBreak + lineBreak +
           QStringLiteral("The Tarvex is a program for Command & Conquer: Renegade that allows you "
                          "do edit the cnc_c130.txt file easily, allowing you to affect what items "
                          "are dropped on the Nod airstrip after a Nod vehicle purchase.") +
           lineBreak + lineBreak +
           QStringLiteral("To use it, first make sure your filepath is configured correctly, then "
                          "choose an item to drop. Configure the settings and then click the drop "
                          "button. For more information on the other settings and utilities in "
                          "this program, explore this help file.");
}

} // namespace tarvex::ui
