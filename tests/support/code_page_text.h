#pragma once

#include "game/code_page.h"

#include <QString>

namespace tarvex::test {

// A message as the engine words it on this system: the game's code page is Windows-1252, except
// on Windows, where it is the system's ANSI code page and named by its number ("code page 1252").
inline QString onThisSystem(QString message)
{
#ifdef Q_OS_WIN
    message.replace(QStringLiteral("windows-1252"), game::codePageName());
#endif
    return message;
}

} // namespace tarvex::test
