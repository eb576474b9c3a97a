#include "script_window/played_script.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tarvex::game {

std::shared_ptr<const PlayedScript> playBytes(const QByteArray &bytes)
{
    auto played = std::make_shared<PlayedScript>();
    played->script = readScript(bytes);
    played->play = playScript(played->script);
    played->timeline = makeTimeline(played->script, played->play);
    played->lineProblems = unplayedLineProblems(played->script);
    return played;
}

ScriptFile readScriptFile(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.exists()) {
        return {nullptr, QStringLiteral("There is no drop script at %1 yet: a drop writes it "
                                        "there.")
                             .arg(shown)};
    }
    if (info.isDir())
        return {nullptr, QStringLiteral("Cannot read %1: it is a folder.").arg(shown)};
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError)
        return {nullptr, QStringLiteral("Cannot read %1: %2").arg(shown, file.errorString())};
    return {playBytes(bytes), {}};
}

} // namespace tarvex::game
