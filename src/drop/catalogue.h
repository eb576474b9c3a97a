#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <span>

namespace tarvex::drop {

enum class ItemPage
{
    Vehicle,
    Structure,
    Infantry,
    Weapon,
    Powerup
};

// The item pages in the order the navigation list shows them.
std::span<const ItemPage> itemPages();

// The name of an item page in messages ("Vehicle"); in lower case, its name on the command line.
QString pageTitle(ItemPage page);

// What a click on an item's option button does to the drop options.
enum class SelectionKind
{
    MultiDrop,              // single-drop flag "false"; count and anticlip enabled
    SingleDropWithReset,    // flag "true"; count reset to its first text, anticlip cleared; both
                            // disabled
    SingleDropWithoutReset, // flag "true"; count and anticlip disabled, contents kept
};

struct CatalogueItem
{
    int option;             // the option button OptionN that stands for the item
    ItemPage page;          // the item page that holds the option button
    const char *caption;    // the option button's caption, asterisks included
    const char *presetName; // the game preset name written into the script
    SelectionKind kind;
    std::optional<qint16> spacing; // frames between two drops; none leaves the spacing as it is
    int row;                       // the option button's row in its page's pane, top row 0

    bool isSingleDrop() const { return kind != SelectionKind::MultiDrop; }
    QString optionName() const; // "Option87"
};

// The objectName of the option button that stands for an item: "Option87".
QString optionName(int option);

// Every item, in test order.
std::span<const CatalogueItem> catalogue();

// The items of one page, top row first.
QList<const CatalogueItem *> pageItems(ItemPage page);

// The item of option button OptionN, or nullptr when no item has that button.
const CatalogueItem *catalogueItem(int option);

// The item that decides a standard drop: the first of the qualifying options (those selected on
// the page on display) in test order, or nullptr when none qualifies.
const CatalogueItem *chosenItem(const QList<int> &qualifyingOptions);

// The short name of an item caption ("GDI Humm-Vee" gives "Humm-Vee"); empty for any other text.
QString itemName(const QString &caption);

} // namespace tarvex::drop
