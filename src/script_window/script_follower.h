#pragma once

#include "script_window/played_script.h"

#include <QFileSystemWatcher>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace tarvex::ui {

// Follows the drop script of a game directory: reads and plays it on a thread of its own, its
// preset and model names checked against the game directory's archives (the program's one index
// of them, built on that thread when they changed), and
// again whenever the directory or the file changes, and says what it read. The file is watched,
// and its folder, the game directory and the nearest folder that exists, so that a script whose
// folders are made later is read once they and the script are there.
class ScriptFollower : public QObject
{
    Q_OBJECT
public:
    explicit ScriptFollower(QObject *parent = nullptr);
    ~ScriptFollower() override;

    // The script followed: the drop script of the game directory read last.
    const QString &scriptPath() const { return m_path; }

    // Whether a reading is asked for, under way or waiting for a pause in typing; scriptRead()
    // follows once it ends.
    bool readingPending() const;

    // How long the changes of the game directory pause before its script is read.
    static constexpr int TypingPause = 300; // milliseconds

public slots:
    // Follows the drop script of another game directory. The first one is read at once; a change
    // after it once the changes pause for TypingPause, so that a directory typed letter by letter
    // is read once.
    void setGameDirectory(const QString &gameDirectory);
    // Reads the script again now, as after a change of the file.
    void readAgain();

signals:
    // A reading of the script begins.
    void readingStarted(const QString &scriptPath);
    // The last reading asked for has ended: the script read and played, or why it cannot be.
    void scriptRead(const QString &scriptPath, const tarvex::ui::ScriptFile &file);

private:
    struct Reading;

    // Reads the script of the game directory set last, unless a reading is under way: then once
    // it ends, and what that one read is not said.
    void reload();
    // Reads it again once the events now waiting have been handled: a drop changes the file and
    // its folder, and one reading follows both.
    void reloadSoon();
    void folderChanged();
    void readingEnded(const std::shared_ptr<Reading> &reading);
    void watch();

    QString m_gameDirectory;
    bool m_following = false;
    QString m_path;
    // What the file was at the last reading: a change of its folder that leaves it alone is not
    // read again.
    QString m_fileStamp;
    bool m_reloadPending = false;
    QTimer m_typingPause;
    // The reading under way, and whether another one is asked for after it.
    std::shared_ptr<Reading> m_reading;
    QFuture<void>
        m_lastReading; // the last reading begun, which the follower waits for when it goes
    bool m_readAgain = false;
    QFileSystemWatcher m_watcher;
};

} // namespace tarvex::ui
