#include "script_window/played_script.h"

#include "game/file_reading.h"

#include <QDir>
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
    // Only a regular file is read: a FIFO would block the window, a device never end.
    const FileBytes file = readRegularFile(path, MaxScriptBytes);
    if (!file.ok())
        return {nullptr, QStringLiteral("Cannot read %1: %2.").arg(shown, file.errorString)};
    return {playBytes(file.bytes), {}};
}

} // namespace tarvex::game
