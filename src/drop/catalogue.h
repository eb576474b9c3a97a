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

// What choosing an item does to the other options of a standard drop.
enum class SelectionKind
{
    MultiDrop,              // single-drop flag "false"; count and anticlip enabled
    SingleDropWithReset,    // flag "true"; count reset to its first text, anticlip cleared; both
                            // disabled
    SingleDropWithoutReset, // flag "true"; count and anticlip disabled, contents kept
};

struct CatalogueItem
{
    int option;             // the item's number, its own in the catalogue
    ItemPage page;          // the item page that lists the item
    const char *caption;    // the item's caption, asterisks included
    const char *presetName; // the game preset name written into the script
    SelectionKind kind;
    std::optional<qint16> spacing; // frames between two drops; none leaves the spacing as it is
    int row;                       // the item's row on its page, top row 0

    bool isSingleDrop() const { return kind != SelectionKind::MultiDrop; }
    QString optionName() const; // optionName(option)
};

// The name by which the front ends know the item of a number: "Option" and the number.
QString optionName(int option);

// Every item, in test order.
std::span<const CatalogueItem> catalogue();

// The items of one page, top row first.
QList<const CatalogueItem *> pageItems(ItemPage page);

// The item of a number, or nullptr when no item has that number.
const CatalogueItem *catalogueItem(int option);

// The item that decides a standard drop: the first of the qualifying options (those selected on
// the page on display) in test order, or nullptr when none qualifies.
const CatalogueItem *chosenItem(const QList<int> &qualifyingOptions);

// The short name of an item caption ("GDI Humm-Vee" gives "Humm-Vee"); empty for any other text.
QString itemName(const QString &caption);

} // namespace tarvex::drop
