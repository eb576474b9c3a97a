#include "script_file.h"

#include "atomic_write.h"
#include "messages.h"

#include "game/code_page.h"
#include "game/file_reading.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <QDir>
#include <QFile>
#include <QIODevice>

#include <algorithm>

namespace tarvex::drop {

namespace {

const QByteArray LineEnd = QByteArrayLiteral("\r\n");

// The first control character of text.
std::optional<QChar> controlCharacter(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 32 || c.unicode() == 127)
            return c;
    }
    return std::nullopt;
}

// The first character of text that a script line cannot hold: a control character (line breaks
// and tabs among them) or a double quote, which ends a name early for the game.
std::optional<QChar> misreadCharacter(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 32 || c == u'"')
            return c;
    }
    return std::nullopt;
}

// Bytes copied from the old script at a time when appending.
constexpr qint64 CopyChunk = 1 << 20;

// The hash of the first size bytes of the script at path, or nothing when they cannot all be read.
std::optional<QByteArray> hashOfScript(const QString &path, qint64 size)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!readChunks(path, size, [&hash](QByteArrayView chunk) { hash.addData(chunk); }))
        return std::nullopt;
    return hash.result();
}

QString saveScript(const QString &path, QIODevice *old, qint64 oldSize, const QByteArray &bytes,
                   const std::function<void(QByteArrayView)> &copied, bool *changed)
{
    const auto failed = [&path](const QString &reason) {
        return messages::cannotWrite(path, reason);
    };
    // What was read of the old script, to see before the commit that nobody changed it meanwhile.
    QCryptographicHash oldHash(QCryptographicHash::Sha1);
    const auto fill = [&](QIODevice &file) -> QString {
        if (old) {
            if (!old->seek(0))
                return messages::cannotRead(path, old->errorString());
            QByteArray chunk(std::max<qint64>(1, std::min(oldSize, CopyChunk)), Qt::Uninitialized);
            for (qint64 left = oldSize; left > 0;) {
                const qint64 want = std::min(left, CopyChunk);
                const qint64 got = old->read(chunk.data(), want);
                if (got != want) {
                    return messages::cannotRead(path, got < 0 ? old->errorString()
                                                              : QStringLiteral("the file became "
                                                                               "shorter"));
                }
                if (!writeAll(file, chunk.constData(), got))
                    return failed(file.errorString());
                oldHash.addData(QByteArrayView(chunk.constData(), got));
                if (copied)
                    copied(QByteArrayView(chunk.constData(), got));
                left -= got;
            }
            // Closed before the commit: Windows cannot replace a file that is open.
            old->close();
        }
        if (!writeAll(file, bytes.constData(), bytes.size()))
            return failed(file.errorString());
        return {};
    };
    // An append holds the lock, but another program may still write to the script: the new file
    // takes its place only while it still holds the bytes that were copied, no more and no less.
    const auto check = [&]() -> QString {
        const QFileInfo now(path);
        if (now.size() == oldSize && hashOfScript(path, oldSize) == oldHash.result())
            return {};
        *changed = true;
        return messages::scriptChanged(path);
    };
    return saveAtomically(path, fill, failed, changed ? std::function<QString()>(check) : nullptr);
}

} // namespace

QString scriptPath(const QString &gameDirectory, QString *errorString)
{
    // An empty directory would be the root folder's "/data"; a control character is in no folder
    // name that a user types, and a NUL cuts the name short for the system.
    QString fault;
    if (gameDirectory.isEmpty())
        fault = messages::emptyGameDirectory();
    else if (const auto bad = controlCharacter(gameDirectory))
        fault = messages::controlCharacterInDirectory(*bad);
    if (errorString)
        *errorString = fault;
    QString directory = gameDirectory;
#ifndef Q_OS_WIN
    // The README's own example, "~/.wine/...", is typed as a shell would take it.
    if (directory.startsWith(QLatin1String("~/")))
        directory = QDir::homePath() + directory.mid(1);
#endif
    return directory + QStringLiteral("/data/cnc_c130drop.txt");
}

void ScriptText::add(const QString &line)
{
    add(line, QStringLiteral("A script line"), QString());
}

void ScriptText::add(const QStringList &lines)
{
    for (const QString &line : lines)
        add(line);
}

void ScriptText::add(const QString &line, const QString &field, const QString &userText)
{
    if (!ok())
        return;
    if (const auto bad = misreadCharacter(userText)) {
        m_errorString = messages::misreadCharacter(field, *bad);
        return;
    }
    const game::EncodedText encoded = game::encodeScriptText(line);
    if (!encoded.ok()) {
        // The program's own text is ASCII, so the user's text holds the character.
        m_errorString = messages::unencodable(encoded.unencodable, field);
        return;
    }
    if (encoded.bytes.size() > MaxLineBytes) {
        m_errorString = messages::lineTooLong(field, encoded.bytes.size(), MaxLineBytes);
        return;
    }
    m_bytes += encoded.bytes + LineEnd;
    ++m_lineCount;
}

QString writeScript(const QString &path, const QByteArray &bytes)
{
    const ScriptLock lock(path);
    if (!lock.ok())
        return lock.errorString();
    // The save would put a regular file in the place of a FIFO, a device or a socket.
    if (const QString reason = game::specialFileReason(path); !reason.isEmpty())
        return messages::cannotWrite(path, reason);
    return saveScript(path, nullptr, 0, bytes, {}, nullptr);
}

void replaceScript(const ScriptText &text, qsizetype dropsAt, DropOutcome &outcome)
{
    outcome.errorString = text.ok() ? writeScript(outcome.path, text.bytes()) : text.errorString();
    if (!outcome.ok())
        return;
    outcome.written = messages::scriptReplaced(outcome.path, text.lineCount());
    outcome.report = game::DropReporter(text.bytes(), dropsAt).report();
}

QString writeScript(const QString &path, QIODevice &old, qint64 oldSize, const QByteArray &bytes,
                    const std::function<void(QByteArrayView)> &copied, bool *changed)
{
    return saveScript(path, &old, oldSize, bytes, copied, changed);
}

bool readChunks(const QString &path, qint64 size, const std::function<void(QByteArrayView)> &read)
{
    QFile file(path);
    if (!game::openRegularFile(file, game::MaxScriptBytes).isEmpty())
        return false;
    QByteArray chunk(std::max<qint64>(1, std::min(size, CopyChunk)), Qt::Uninitialized);
    for (qint64 left = size; left > 0;) {
        const qint64 got = file.read(chunk.data(), std::min(left, CopyChunk));
        if (got <= 0)
            return false;
        read(QByteArrayView(chunk.constData(), got));
        left -= got;
    }
    return true;
}

} // namespace tarvex::drop
