#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QFile;

namespace tarvex::files {

// The largest script read: far above any real one (the game sorts its lines by insertion, so a
// real script holds a few hundred lines), yet it keeps a hostile file from taking all memory.
inline constexpr qint64 MaxScriptBytes = qint64(1) << 30;

// Whether a FIFO (named pipe) is read. The command line reads one it is given, as cat would; the
// editor never does, as reading it would block until another program writes to it.
enum class Fifo
{
    Refused,
    Read,
};

// Opens the file already named in file for reading, when it is a regular file of at most limit
// bytes: a folder, a FIFO, a device or a socket is refused (a device such as /dev/zero never
// ends), and so is a file larger than the limit. Returns an empty string when the file is open,
// else the reason, in words that follow "Cannot read FILE: ". A FIFO that is read may hold more
// than the limit; readRegularFile stops at it.
QString openRegularFile(QFile &file, qint64 limit, Fifo fifo = Fifo::Refused);

// A whole file read by the same rules, or the reason why not.
struct FileBytes
{
    QByteArray bytes;
    QString errorString; // empty when read; else the reason, as above

    bool ok() const { return errorString.isEmpty(); }
};

FileBytes readRegularFile(const QString &path, qint64 limit, Fifo fifo = Fifo::Refused);

// A script file as far as the game reads it. The game stops at the first line that begins with a
// NUL byte: the bytes are kept up to that byte (kept, so that the reading sees where it ends), and
// the lines after it are only counted, in pieces that are not kept; the holes of a sparse file
// hold no line feed and are passed over unread.
struct ScriptBytes
{
    QByteArray bytes;
    int linesAfter = 0;   // the lines after the line that ends the reading
    qint64 bytesRead = 0; // what was read of the file, the counted bytes among them
    QString errorString;  // empty when read; else the reason, as above

    bool ok() const { return errorString.isEmpty(); }
};

ScriptBytes readScriptBytes(const QString &path, qint64 limit, Fifo fifo = Fifo::Refused);

// What stands at path when it is neither a regular file nor a folder, looked at without opening it
// (opening a FIFO waits for a writer): "it is a FIFO (named pipe), not a regular file", a device,
// a socket; with Links::Kept a symbolic link itself, "it is a symbolic link". Empty when path names
// a regular file, a folder or nothing, or cannot be looked at; the caller's open then says why.
enum class Links
{
    Followed,
    Kept,
};
QString specialFileReason(const QString &path, Links links = Links::Followed);

// The reason for a file larger than the limit, naming both sizes.
QString tooLargeReason(qint64 size, qint64 limit);

// Within the program a file is not replaced while it is being read whole: Windows refuses to
// rename over a file that is open ("Access denied"), and a save would fail while the Drop Script
// window reads the script. A whole reading holds a ReadingOf its path while the file is open.
class ReadingOf
{
public:
    explicit ReadingOf(const QString &path);
    ~ReadingOf();
    ReadingOf(const ReadingOf &) = delete;
    ReadingOf &operator=(const ReadingOf &) = delete;

private:
    QString m_key;
};

// Runs replace, which puts another file in path's place or removes it, once no whole reading of
// the path is under way, and keeps new ones of that path waiting until it has run; its answer.
bool replaceWhenUnread(const QString &path, const std::function<bool()> &replace);

} // namespace tarvex::files
