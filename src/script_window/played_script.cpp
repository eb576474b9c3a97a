#include "script_window/played_script.h"

#include "drop/drop_undo.h"
#include "files/file_messages.h"
#include "files/file_reading.h"
#include "settings/settings_messages.h"

#include <QDir>
#include <QFileInfo>

namespace tarvex::ui {

using files::MaxScriptBytes;
using files::readScriptBytes;
using files::ScriptBytes;
using game::readScript;

namespace {

// Why there is no file at the path: no script written yet, a folder on the way that is missing, or
// a folder that the program may not look into.
QString whyMissing(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir()) {
        // The highest folder missing: the one to make, or to name correctly.
        QFileInfo missing = folder;
        for (QFileInfo parent(missing.absolutePath()); !parent.exists() && !parent.isRoot();
             parent = QFileInfo(parent.absolutePath()))
            missing = parent;
        return QStringLiteral("There is no drop script at %1: the folder %2 does not exist. %3")
            .arg(shown, QDir::toNativeSeparators(missing.absoluteFilePath()),
                 settings::messages::setGameDirectory());
    }
    if (!folder.isReadable() || !folder.isExecutable()) {
        // The system says why: opening the file gives its reason.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return files::messages::cannotRead(path, file.errorString()) + u'.';
    }
    return QStringLiteral("There is no drop script at %1 yet: a drop writes it there.").arg(shown);
}

} // namespace

std::shared_ptr<const PlayedScript> playBytes(const QByteArray &bytes, int linesAfter,
                                              const game::GameNames *names)
{
    auto played = std::make_shared<PlayedScript>();
    played->script = readScript(bytes, linesAfter);
    played->play = playScript(played->script, names);
    played->timeline = makeTimeline(played->script, played->play);
    played->lineProblems = unplayedLineProblems(played->script);
    return played;
}

ScriptFile readScriptFile(const QString &path, const game::GameNames *names)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {nullptr, whyMissing(path), {}};
    // Only a regular file is read: a FIFO would block the window, a device never end. It is read
    // as far as the game reads it.
    // The state is read on both sides of the bytes: a file written meanwhile is read again, so
    // that the state shown is that of the lines shown.
    for (int attempt = 1;; ++attempt) {
        const drop::ScriptState before = drop::scriptState(path);
        const ScriptBytes file = readScriptBytes(path, MaxScriptBytes);
        if (!file.ok())
            return {nullptr, files::messages::cannotRead(path, file.errorString) + u'.', {}};
        const drop::ScriptState after = drop::scriptState(path);
        // A file that keeps changing is shown with no state: an edit of it is refused.
        if (before == after || attempt == 3)
            return {playBytes(file.bytes, file.linesAfter, names),
                    {},
                    before == after ? after : drop::ScriptState()};
    }
}

} // namespace tarvex::ui
