#pragma once

#include "drop/catalogue.h"

#include <QString>

#include <span>

class QButtonGroup;
class QFrame;
class QWidget;

namespace tarvex::ui {

class PaneScrollBar;

// An option button that is wider than the others of its pane.
struct OptionWidth
{
    int option;
    int width; // twips
};

// The pane of an item page: a bordered viewport, the inner panel that holds the page's option
// buttons in one column, and the scroll bar that moves the panel.
struct ItemPane
{
    const char *viewport;
    const char *panel;
    const char *scrollBar;
    int panelWidth;      // twips
    int panelHeight;     // twips; the panel grows when its rows need more
    drop::ItemPage page; // the pane holds this page's catalogue items, one a row
    int optionWidth;     // twips
    std::span<const OptionWidth> wider;
};

// Option rows are this far apart; the top of row r is r times this.
inline constexpr int OptionRowPitch = 240;
inline constexpr int OptionHeight = 195;
// One step of a pane's scroll bar moves the panel by this much.
inline constexpr int ScrollStep = 100;

// The built pane. The group's id of each option button is its option number.
struct ItemPaneControls
{
    QFrame *viewport;
    QWidget *panel;
    PaneScrollBar *scrollBar;
    QButtonGroup *options;
};

// Builds one pane on client, hidden: viewport, panel, option buttons (captions from the
// catalogue) and scroll bar. The panel follows its bar whenever the bar's value changes, and
// the bar follows the option that takes the keyboard focus, so that it is always in view.
ItemPaneControls buildItemPane(QWidget *client, const ItemPane &pane);

} // namespace tarvex::ui
