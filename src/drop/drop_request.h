#pragma once

#include "catalogue.h"
#include "drop_outcome.h"
#include "plane_types.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tarvex::game_data {
class GameIndexCache;
}

#include <array>
#include <limits>
#include <optional>
#include <variant>

namespace tarvex::drop {

// The most drops a standard drop writes at once.
inline constexpr int MaxDrops = 50;
// A frame is a signed 16-bit number in a drop's frame table; the game plays nothing before frame
// 1, where the plane and the bought vehicle come into being.
inline constexpr qint64 FirstFrame = 1;
inline constexpr qint64 LastFrame = std::numeric_limits<qint16>::max();

// The text the count field "How many?" starts with, and that choosing a single-drop item with
// reset puts back; a standard drop given no count drops this many.
inline const QString DefaultCountText = QStringLiteral("1");
// The script name that a front end shows until a script is chosen: it names no script.
inline const QString UnnamedScript = QStringLiteral("Combo20");

// A standard drop: an item of the catalogue, replacing the script or appended to it. An option
// that does not apply to the item and mode (see applicableOptions()) must be left unset.
struct StandardRequest
{
    const CatalogueItem *item = nullptr; // the item chosen; none refuses the drop
    ItemPage page = ItemPage::Vehicle;   // where the item was chosen, for the message when none was
    std::optional<QString> countText;    // "How many?"; unset drops DefaultCountText
    std::optional<QString> planeType;    // unset: the default plane type
    bool disableAnticlip = false;
    bool clearingRun = false;
    bool append = false;
    std::optional<QString> attachScript; // the script attached to every drop, when one is
};

// A custom drop: any object by its preset name, with up to three scripts.
struct CustomRequest
{
    QString presetName;
    std::array<std::optional<QString>, 3> scripts; // each unset when not attached
    bool append = false; // its lines follow the script's last command, as a standard append's do
};

// A vehicle attach drop: one object welded to a bone of another.
struct VehicleAttachRequest
{
    QString mainItem;
    QString attachedItem;
    std::optional<QString> bone; // unset: defaultBone()
    bool append = false;         // its lines follow the script's last command
};

// One drop's own part of a request.
using AnyDropRequest = std::variant<StandardRequest, CustomRequest, VehicleAttachRequest>;

// The bones a vehicle attach drop offers, most used first.
QStringList boneNames();

// The bone offered first, which a vehicle attach drop uses when given none.
QString defaultBone();

// Everything a drop needs, from whichever front end: the window builds it from its controls, the
// command line from its arguments. runDrop() checks it against every rule of the drop before it
// writes anything.
struct DropRequest
{
    QString gameDirectory; // the script goes to <gameDirectory>/data/cnc_c130drop.txt
    // At 0 or more, the outcome notes what undo needs (outcome.change), keeping a replaced script
    // of at most this many bytes; a front end without undo leaves it at -1 and reads nothing more.
    qint64 keepForUndo = -1;
    AnyDropRequest drop;
    // The index of the game's names, kept between drops: the drop's preset names and plane model
    // are checked against the game directory's archives (built there, on the drop's thread, when
    // the archives changed). Null: the names are not checked.
    game_data::GameIndexCache *nameIndex = nullptr;
    // A name the game lacks refuses the drop, instead of being written with a warning (a server
    // may run other data than the game here).
    bool strict = false;
};

// Which options of a standard drop apply to an item in a mode. A front end offers only these and
// its request carries only these; a request that sets an option that does not apply is refused.
struct ApplicableOptions
{
    bool count = false;           // a multi-drop item drops a count; a single-drop item once
    bool disableAnticlip = false; // when the script is replaced (a single-drop block ignores it)
    bool planeType = false;       // when the script is replaced
    bool attachScript = false;    // but a single-drop item appended, whose block takes none
};
ApplicableOptions applicableOptions(const CatalogueItem &item, bool append);

// "Clearing Run" applies only while anticlip is disabled.
constexpr bool clearingRunApplies(bool disableAnticlip)
{
    return disableAnticlip;
}

// Checks the request and writes the drop, or returns the first fault, naming its field; on a
// fault nothing is written and the script stays exactly as it was.
DropOutcome runDrop(const DropRequest &request);

} // namespace tarvex::drop
