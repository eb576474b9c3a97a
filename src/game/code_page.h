#pragma once

#include <QByteArrayView>
#include <QString>

namespace tarvex::game {

// The text of script bytes as the game sees it: the system ANSI code page on Windows,
// Windows-1252 elsewhere (the game runs there under Wine). One character per byte.
QString decodeScriptText(QByteArrayView bytes);

} // namespace tarvex::game
