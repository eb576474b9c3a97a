#pragma once

#include "drop/catalogue.h"

#include <span>

class QWidget;

namespace tarvex::ui {

// An option button that is wider than the others of its page.
struct OptionWidth
{
    int option;
    int width; // twips
};

// One of the five item pages: a bordered viewport, the inner panel that holds the page's option
// buttons in one column, and the scroll bar that moves the panel.
struct ItemPane
{
    drop::ItemPage page;
    const char *viewport;
    const char *panel;
    const char *scrollBar;
    int panelWidth;  // twips
    int panelHeight; // twips
    int scrollMax;   // the bar's end below 0, in steps of 100 twips; 0 when every row fits
    std::span<const int> rows; // option numbers, top row first
    int optionWidth;           // twips
    std::span<const OptionWidth> wider;
};

std::span<const ItemPane> itemPanes();

// Option rows are this far apart; the top of row r is r times this.
inline constexpr int OptionRowPitch = 240;
inline constexpr int OptionHeight = 195;
// One step of a pane's scroll bar moves the panel by this much.
inline constexpr int ScrollStep = 100;

// Builds the five panes on client: viewports, panels, option buttons (captions from the
// catalogue) and scroll bars, each bar moving its panel whenever its value changes.
void buildItemPanes(QWidget *client);

} // namespace tarvex::ui
