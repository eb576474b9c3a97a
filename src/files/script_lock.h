#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace tarvex::files {

// How the lock waits on one thread are seen and ended early, for a front end that waits off its
// own thread: while one lives, a ScriptLock made on the same thread calls waiting(true) when it
// has to wait for another drop, waiting(false) once it has the lock after such a wait, and gives
// up (writing nothing) as soon as cancelled() says so, polled while it waits.
class LockWaitControl
{
public:
    LockWaitControl(std::function<void(bool waiting)> waiting, std::function<bool()> cancelled);
    ~LockWaitControl();
    LockWaitControl(const LockWaitControl &) = delete;
    LockWaitControl &operator=(const LockWaitControl &) = delete;

    // The control of the calling thread, or none.
    static const LockWaitControl *current();

    void setWaiting(bool waiting) const;
    bool cancelled() const;

private:
    std::function<void(bool)> m_waiting;
    std::function<bool()> m_cancelled;
    const LockWaitControl *m_outer;
};

// The lock that one drop holds on the script for the whole of its reading and writing, so that
// two drops at once (two windows, a window and the command line, two commands) write one after
// the other and neither loses the other's lines. It is the file "<script>.lock" beside the
// script, made new by the drop that takes it (the lines QLockFile writes: the process, the
// program, the machine) and removed when the drop ends. A drop that runs keeps it locked (on Unix
// with flock, on Windows by keeping it open), which is how a lock file left behind is told from a
// lock held: one that no running drop holds is dealt with at once: one left by a program of this
// machine that is gone, an empty one or one that holds no lock is taken over; anything else (a
// folder, a FIFO, a link, an unreadable file, another machine's lock) is refused, the message
// saying what it is. Only for a drop that runs does it wait, up to waitMs, then give up.
class ScriptLock
{
public:
    static constexpr int DefaultWaitMs = 30000;

    explicit ScriptLock(const QString &scriptPath, int waitMs = DefaultWaitMs);
    ~ScriptLock();
    ScriptLock(const ScriptLock &) = delete;
    ScriptLock &operator=(const ScriptLock &) = delete;

    // The lock file of the script at scriptPath: "<script>.lock" beside it.
    static QString lockFilePath(const QString &scriptPath);

    // Empty while the lock is held; else why it could not be taken, naming the script.
    QString errorString() const { return m_errorString; }
    bool ok() const { return m_errorString.isEmpty(); }
    // Whether the wait was ended by the thread's LockWaitControl.
    bool cancelled() const { return m_cancelled; }

private:
    class LockFile;

    // Takes the lock within waitMs, polling the thread's LockWaitControl meanwhile; else says why
    // not in errorString.
    void take(const QString &scriptPath, int waitMs);

    std::unique_ptr<LockFile> m_file;
    bool m_cancelled = false;
    QString m_errorString;
};

} // namespace tarvex::files
