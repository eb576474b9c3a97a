#pragma once

#include "drop/catalogue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tarvex::cli {

// The catalogue item a user names: its caption as the pages show it, matched without regard to
// case, asterisks included or left off ("nod lear jet"), or its preset name ("CnC_GDI_Humm-Vee").
// The preset name matches without regard to case too. nullptr when no item has the name.
const drop::CatalogueItem *findItem(const QString &name);

// The captions closest to a name that matches no item, best first, at most three.
QStringList closestCaptions(const QString &name);

// The lower-case page name used on the command line ("vehicle"), and back.
QString pageName(drop::ItemPage page);
std::optional<drop::ItemPage> pageNamed(const QString &name);

} // namespace tarvex::cli
