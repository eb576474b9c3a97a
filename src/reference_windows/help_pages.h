#pragma once

#include <QString>

#include <span>

namespace tarvex::ui {

// A word-wrapped label on a help page, placed in twips relative to its page panel. The text is
// stored as it shows on screen.
struct HelpLabel
{
    const char *name;
    int left;
    int top;
    int width;
    int height;
    const char *text;
};

// One page of the help window: its topic, its frame panel, the page panel that holds its labels,
// and the scroll bar beside the frame. A page panel sits -100 twips times its bar's value from
// the top of its frame.
struct HelpPage
{
    const char *topic;
    const char *frameName;
    const char *panelName;
    const char *scrollBarName;
    int panelHeight;
    bool scrollEnabled;
    int scrollMaximum;
    std::span<const HelpLabel> labels;
};

// Frames and scroll bars of every page share one place on the window (twips).
inline constexpr int HelpFrameLeft = 1920;
inline constexpr int HelpFrameTop = 120;
inline constexpr int HelpFrameWidth = 3735;
inline constexpr int HelpFrameHeight = 3015;
inline constexpr int HelpScrollBarLeft = 5640;
inline constexpr int HelpScrollBarWidth = 255;
inline constexpr int HelpScrollStep = 100;

// "General", "Drop Options", "Cargo Plane Type" and "Attaching Items", in topic list order.
std::span<const HelpPage> helpPages();

// The text of the "General" page: a heading and two paragraphs, lines ending in CR LF.
QString generalHelpText();

} // namespace tarvex::ui
