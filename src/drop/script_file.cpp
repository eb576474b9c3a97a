#include "script_file.h"

#include "ansi_code_page.h"
#include "messages.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QSaveFile>

#include <algorithm>

namespace tarvex::drop {

namespace {

const QByteArray LineEnd = QByteArrayLiteral("\r\n");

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

QString saveScript(const QString &path, QIODevice *old, qint64 oldSize, const QByteArray &bytes,
                   const std::function<void(QByteArrayView)> &copied)
{
    // Unbuffered: a buffered QSaveFile loses the error of its last flush (a full disk) and then
    // commits a short file over the old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return messages::cannotWrite(path, file.errorString());
    const auto failed = [&](const QString &reason) {
        file.cancelWriting();
        return messages::cannotWrite(path, reason);
    };

    if (old) {
        if (!old->seek(0))
            return failed(old->errorString());
        QByteArray chunk(std::max<qint64>(1, std::min(oldSize, CopyChunk)), Qt::Uninitialized);
        for (qint64 left = oldSize; left > 0;) {
            const qint64 want = std::min(left, CopyChunk);
            const qint64 got = old->read(chunk.data(), want);
            if (got != want) {
                file.cancelWriting();
                return messages::cannotRead(
                    path, got < 0 ? old->errorString() : QStringLiteral("the file became shorter"));
            }
            if (!writeAll(file, chunk.constData(), got))
                return failed(file.errorString());
            if (copied)
                copied(QByteArrayView(chunk.constData(), got));
            left -= got;
        }
        // Closed before the commit: Windows cannot replace a file that is open.
        old->close();
    }
    if (!writeAll(file, bytes.constData(), bytes.size()))
        return failed(file.errorString());
    if (!file.commit())
        return messages::cannotWrite(path, file.errorString());
    return {};
}

} // namespace

bool writeAll(QIODevice &file, const char *data, qint64 size)
{
    while (size > 0) {
        const qint64 written = file.write(data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

QString scriptPath(const QString &gameDirectory)
{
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
    const std::optional<QByteArray> encoded = AnsiCodePage::encode(line);
    if (!encoded) {
        // The program's own text is ASCII, so the user's text holds the character.
        m_errorString = messages::checkEncodable(userText, field);
        if (m_errorString.isEmpty())
            m_errorString = messages::checkEncodable(line, field);
        return;
    }
    if (encoded->size() > MaxLineBytes) {
        m_errorString = messages::lineTooLong(field, encoded->size(), MaxLineBytes);
        return;
    }
    m_bytes += *encoded + LineEnd;
    ++m_lineCount;
}

QString writeScript(const QString &path, const QByteArray &bytes)
{
    return saveScript(path, nullptr, 0, bytes, {});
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
                    const std::function<void(QByteArrayView)> &copied)
{
    return saveScript(path, &old, oldSize, bytes, copied);
}

bool readChunks(const QString &path, qint64 size, const std::function<void(QByteArrayView)> &read)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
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
