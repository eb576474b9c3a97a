#include "script_window/script_follower.h"

#include "drop/game_directory.h"
#include "drop/script_file.h"
#include "game_data/game_index.h"
#include "ui_common/game_index_loader.h"
#include "ui_common/pool_task.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFutureWatcher>

namespace tarvex::ui {

namespace {

// What the file is now, in a few bytes: whether it or its folder is there, its size and when it
// was written.
QString fileStamp(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QFileInfo(info.absolutePath()).isDir() ? QStringLiteral("none")
                                                      : QStringLiteral("no folder");
    return QStringLiteral("%1 %2 %3")
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(info.metadataChangeTime().toMSecsSinceEpoch());
}

} // namespace

struct ScriptFollower::Reading
{
    QString path;
    ScriptFile file; // filled on the reading's thread
};

ScriptFollower::ScriptFollower(QObject *parent) : QObject(parent)
{
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &ScriptFollower::reloadSoon);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this,
            &ScriptFollower::folderChanged);
    m_typingPause.setSingleShot(true);
    m_typingPause.setInterval(TypingPause);
    connect(&m_typingPause, &QTimer::timeout, this, &ScriptFollower::reload);
}

ScriptFollower::~ScriptFollower()
{
    // A reading under way is waited for: it reads within bounds and ends soon, and no reading
    // outlives the window.
    m_lastReading.waitForFinished();
}

bool ScriptFollower::readingPending() const
{
    return m_reading || m_reloadPending || m_typingPause.isActive();
}

void ScriptFollower::setGameDirectory(const QString &gameDirectory)
{
    m_gameDirectory = gameDirectory;
    if (m_following)
        m_typingPause.start();
    else
        reload();
}

void ScriptFollower::reloadSoon()
{
    if (m_reloadPending)
        return;
    m_reloadPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_reloadPending = false;
            reload();
        },
        Qt::QueuedConnection);
}

void ScriptFollower::folderChanged()
{
    if (fileStamp(m_path) != m_fileStamp || !m_watcher.files().contains(m_path))
        reloadSoon();
}

void ScriptFollower::readAgain()
{
    reload();
}

void ScriptFollower::reload()
{
    m_typingPause.stop();
    m_following = true;
    m_path = drop::scriptPath(m_gameDirectory);
    if (m_reading) {
        // The newer reading supersedes the one under way.
        m_readAgain = true;
        return;
    }
    m_readAgain = false;
    // Nothing is watched while the file is read. On Windows a watched folder is held open, and a
    // folder deleted while it is held stays there until the watch lets it go: the reading would
    // still see it. The stamp tells afterwards what changed meanwhile.
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    m_fileStamp = fileStamp(m_path);
    auto reading = std::make_shared<Reading>();
    reading->path = m_path;
    m_reading = reading;
    emit readingStarted(m_path);
    // On a thread of the program's pool, as every reading of the game's archives.
    auto *watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, reading, watcher] {
        watcher->deleteLater();
        readingEnded(reading);
    });
    m_lastReading = runInPool<void>([reading, directory = m_gameDirectory] {
        const game_data::IndexNames index(gameIndexCache().index(directory));
        reading->file = readScriptFile(reading->path, &index);
    });
    watcher->setFuture(m_lastReading);
}

void ScriptFollower::readingEnded(const std::shared_ptr<Reading> &reading)
{
    m_reading.reset();
    if (m_readAgain) {
        reload();
        return;
    }
    watch();
    // Whatever changed while the file was read is read again.
    if (fileStamp(m_path) != m_fileStamp)
        reloadSoon();
    emit scriptRead(reading->path, reading->file);
}

void ScriptFollower::watch()
{
    // The file itself is watched anew each time: a drop replaces it by another file of the same
    // name. Its folder tells when it appears or is replaced, the game directory when the folder
    // appears, and the nearest folder that exists when any of them appears.
    const QString folder = QFileInfo(m_path).absolutePath();
    QStringList folders{folder};
    for (QFileInfo parent(folder); !parent.isRoot();) {
        parent = QFileInfo(parent.absolutePath());
        folders << parent.absoluteFilePath();
        if (parent.isDir() && folders.size() >= 2)
            break;
    }
    // Nothing is watched here yet: the reading before let every watch go.
    for (const QString &wanted : folders) {
        if (QFileInfo(wanted).isDir())
            m_watcher.addPath(wanted);
    }
    if (QFileInfo::exists(m_path))
        m_watcher.addPath(m_path);
}

} // namespace tarvex::ui
