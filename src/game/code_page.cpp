#include "code_page.h"

#include <QStringDecoder>

namespace tarvex::game {

QString decodeScriptText(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
#ifdef Q_OS_WIN
    // Qt's system decoder on Windows is the ANSI code page.
    thread_local QStringDecoder decoder(QStringDecoder::System, QStringConverter::Flag::Stateless);
#else
    thread_local QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
#endif
    return decoder.decode(bytes);
}

} // namespace tarvex::game
