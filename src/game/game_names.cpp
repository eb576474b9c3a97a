/*
 * Turns a fault found in a name of the script into an English message for the user.
 * nameFaultText() first settles how to call the game, then picks one sentence by the kind of
 * fault, and last adds the nearest names as a question. It looks up nothing itself: the words
 * depend only on the fault and the directory it is given.
 */
#include "game_names.h"

#include <QDir>

namespace tarvex::game {

namespace {

// "A", "A or B", "A, B or C".
QString alternatives(const QStringList &names)
{
    // An empty list gives an empty string, as value(0) returns a default where there is no first
    // name; one name needs no joining.
    if (names.size() < 2)
        return names.value(0);
    return names.first(names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") +
           names.constLast();
}

} // namespace

QString nameFaultText(const NameFault &fault, const QString &gameDirectory)
{
    const QString game =
        gameDirectory.isEmpty()
            ? QStringLiteral("the game")
            : QStringLiteral("the game in %1").arg(QDir::toNativeSeparators(gameDirectory));
    QString text;
    switch (fault.what) {
    case NameFault::What::None:
        // Returns before the suggestions are added, so a name without a fault gives an empty text
        // whatever nearest holds.
        return {};
    case NameFault::What::NoPreset:
        // Both texts go in through one arg() call, which fills the places in a single pass: a
        // preset named "%1" stays as written.
        text = QStringLiteral("%1 has no object preset %2").arg(game, fault.name);
        break;
    case NameFault::What::WrongKind:
        text = QStringLiteral("%1 is a %2 preset, which the cinematic cannot create")
                   .arg(fault.name, fault.kind);
        break;
    case NameFault::What::OnlyOnMaps:
        text = QStringLiteral("%1 exists only on %2 %3")
                   .arg(fault.name,
                        fault.maps.size() == 1 ? QStringLiteral("map") : QStringLiteral("maps"),
                        fault.maps.join(QStringLiteral(", ")));
        break;
    case NameFault::What::NoModel:
        // What the game does with an object whose model it cannot find is not settled.
        text = QStringLiteral("%1 has no model file %2, so the object has no model (what the "
                              "game then does is not settled)")
                   .arg(game, fault.file);
        break;
    case NameFault::What::ModelEndsInW3d:
        text = QStringLiteral("the model %1 ends in .w3d: the game loads %2, then looks for a "
                              "model named %1, which no file defines")
                   .arg(fault.name, fault.file);
        break;
    case NameFault::What::NoGenericCinematic:
        text = QStringLiteral("%1 has no preset Generic_Cinematic, which every Create_Object "
                              "creates")
                   .arg(game);
        break;
    }
    if (!fault.nearest.isEmpty())
        text += QStringLiteral("; did you mean %1?").arg(alternatives(fault.nearest));
    return text;
}

QString namesNotCheckedText(const QString &why)
{
    return QStringLiteral("names were not checked: %1").arg(why);
}

} // namespace tarvex::game
