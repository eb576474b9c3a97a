#include "last_line.h"

#include "messages.h"

#include "game/code_page.h"
#include "game/script_reader.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tarvex::drop {

namespace {

bool isLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

struct Span
{
    qsizetype begin;
    qsizetype end;
};

// Where the last line of the content lies. The line is whole when a line break stands before it
// (begin > 0) or it starts with the content.
Span lastLineSpan(const QByteArray &content)
{
    qsizetype end = content.size();
    // One line break at the very end closes the last line: a pair, or a lone character.
    if (end > 0 && content.at(end - 1) == '\n') {
        --end;
        if (end > 0 && content.at(end - 1) == '\r')
            --end;
    } else if (end > 0 && content.at(end - 1) == '\r') {
        --end;
    }
    qsizetype begin = end;
    while (begin > 0 && !isLineBreak(content.at(begin - 1)))
        --begin;
    return {begin, end};
}

// Bytes read from the end of the file at a time; a script line is at most a few hundred bytes.
constexpr qint64 TailChunk = 4096;

} // namespace

QByteArray lastLineOf(const QByteArray &content)
{
    const Span span = lastLineSpan(content);
    return content.mid(span.begin, span.end - span.begin);
}

ScriptEnd readLastLine(QFile &file)
{
    ScriptEnd end;
    end.size = file.size();
    // Read backwards from the end until the tail holds the whole last line.
    QByteArray tail;
    qint64 start = end.size;
    for (qint64 chunk = TailChunk;; chunk *= 2) {
        const qint64 from = std::max<qint64>(0, start - chunk);
        if (!file.seek(from)) {
            end.errorString = messages::cannotRead(file.fileName(), file.errorString());
            return end;
        }
        const QByteArray bytes = file.read(start - from);
        if (bytes.size() != start - from) {
            end.errorString = messages::cannotRead(file.fileName(), file.errorString());
            return end;
        }
        tail.prepend(bytes);
        start = from;
        const Span span = lastLineSpan(tail);
        // The line break that closes the content may be a pair split by the chunk's start: the
        // tail then holds at least two bytes more than the line, so it is seen whole.
        if (start == 0 || (span.begin > 0 && tail.size() >= 2)) {
            end.lastLine = game::decodeScriptText(
                QByteArrayView(tail).sliced(span.begin, span.end - span.begin));
            end.endsWithLineBreak = !tail.isEmpty() && isLineBreak(tail.back());
            end.endsWithCarriageReturn = !tail.isEmpty() && tail.back() == '\r';
            // A short script read whole is kept, for its last command.
            if (start == 0 && tail.size() <= TailChunk)
                end.tail = std::move(tail);
            return end;
        }
    }
}

ScriptEnd readLastLine(const QString &fileName)
{
    // Opening an existing file only: a missing one is never created here.
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly)) {
        ScriptEnd end;
        end.errorString = messages::cannotRead(
            fileName, file.exists() ? file.errorString() : QStringLiteral("no such file"));
        return end;
    }
    return readLastLine(file);
}

std::optional<double> lastCommandFrame(const QByteArray &content)
{
    const game::Script script = game::readScript(content);
    for (auto line = script.lines.crbegin(); line != script.lines.crend(); ++line) {
        if (line->kind == game::LineKind::Command)
            return line->frame();
    }
    return std::nullopt;
}

LastCommand readLastCommand(QFile &file, qint64 size, const QByteArray &known)
{
    LastCommand last;
    // Read backwards from the end until the tail holds a command line, or the whole file.
    for (qint64 chunk = TailChunk;; chunk *= 2) {
        const qint64 from = std::max<qint64>(0, size - chunk);
        QByteArray tail;
        if (from == 0 && known.size() == size) {
            tail = known;
        } else {
            if (!file.seek(from)) {
                last.errorString = messages::cannotRead(file.fileName(), file.errorString());
                return last;
            }
            tail = file.read(size - from);
            if (tail.size() != size - from) {
                last.errorString = messages::cannotRead(file.fileName(), file.errorString());
                return last;
            }
        }
        if (from > 0) {
            // The tail's first line may have begun before it: only whole lines are read. The
            // game ends a line at a line feed only.
            const qsizetype firstEnd = tail.indexOf('\n');
            if (firstEnd < 0)
                continue;
            tail.remove(0, firstEnd + 1);
        }
        last.frame = lastCommandFrame(tail);
        if (last.frame || from == 0)
            return last;
    }
}

} // namespace tarvex::drop
