#include "script_edit.h"

#include "drop_request.h"
#include "messages.h"
#include "script_file.h"

#include "files/atomic_save.h"
#include "files/file_digest.h"
#include "files/file_messages.h"
#include "files/file_reading.h"
#include "files/read_guard.h"
#include "files/script_lock.h"
#include "game/code_page.h"
#include "game/commands.h"
#include "game/script_reader.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace tarvex::drop {

namespace {

// The argument of a command that names what it creates or attaches: the preset, model or script.
constexpr int NameArgument = 1;

bool hasNameArgument(const game::Script &script, const game::Line &line)
{
    const game::Command command = line.command;
    return line.kind == game::LineKind::Command &&
           (command == game::Command::CreateObject || command == game::Command::CreateRealObject ||
            command == game::Command::AttachScript) &&
           script.hasArgument(line, NameArgument);
}

// One line of the script, found by its number.
struct FoundLine
{
    int number = 0;
    qsizetype start = 0; // its first byte
    qsizetype end = 0;   // its line feed, or the end of the script
};

// One line as it will be written: the bytes from start to end of the old script give way to
// replacement.
struct LineChange
{
    qsizetype start = 0;
    qsizetype end = 0;
    QByteArray replacement;
};

// The lines to edit, each once, in order.
QList<int> sortedLines(QList<int> lines)
{
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

// A frame that a script line can name, or the message why not.
QString frameFault(const QString &path, int line, qint64 frame)
{
    if (frame < FirstFrame)
        return messages::editFrameBeforeFirst(path, line, frame);
    if (frame > LastFrame)
        return messages::editFrameOutOfRange(path, line, frame);
    return {};
}

// The time as the drops write one.
QByteArray timeBytes(qint64 frame)
{
    return '-' + QByteArray::number(frame);
}

class Editor
{
public:
    Editor(const EditRequest &request, EditOutcome &outcome)
        : m_request(request), m_outcome(outcome), m_lines(sortedLines(request.lines))
    {
    }

    void run()
    {
        if (!checkRequest())
            return;
        const files::ScriptLock lock(m_request.path);
        if (!lock.ok())
            return fail(lock.errorString());
        QFile file(m_request.path);
        if (!file.exists())
            return fail(
                messages::cannotRead(m_request.path, QStringLiteral("the file does not exist")));
        if (const QString reason = files::openRegularFile(file, files::MaxScriptBytes);
            !reason.isEmpty())
            return fail(messages::cannotRead(m_request.path, reason));
        files::ReadGuard guard(file, files::ReadGuard::Digest::Always);
        if (!readOld(file, guard))
            return fail(messages::cannotRead(m_request.path, file.errorString()));
        const size_t quick = guard.quickDigest();
        // Closed before the commit: Windows cannot replace a file that is open.
        file.close();
        if (!m_request.shown.hash.isEmpty()) {
            // The length tells most changes without reading the bytes again; the quick digest,
            // taken as they were read, the others, as the drops see again what they copied.
            if (m_old.size() != m_request.shown.size)
                return changed();
            if (m_request.shown.quickDigest) {
                if (quick != *m_request.shown.quickDigest)
                    return changed();
                // The bytes are those shown, whose state is known.
                m_oldState = m_request.shown;
            } else if (oldState() != m_request.shown) {
                return changed();
            }
        }
        if (!findLines() || !planChanges())
            return;
        write(guard);
    }

private:
    // Reads the whole script into m_old in chunks of files::ChunkBytes, each given to the guard as
    // it comes; false when it cannot be read.
    bool readOld(QFile &file, files::ReadGuard &guard)
    {
        const qint64 expected = std::max<qint64>(0, file.size());
        m_old.resize(qsizetype(expected + files::ChunkBytes));
        qsizetype at = 0;
        for (;;) {
            if (m_old.size() - at < files::ChunkBytes)
                m_old.resize(at + qsizetype(files::ChunkBytes));
            const qint64 got = file.read(m_old.data() + at, files::ChunkBytes);
            if (got < 0) {
                m_old.clear();
                return false;
            }
            if (got == 0)
                break;
            guard.add(QByteArrayView(m_old.constData() + at, qsizetype(got)));
            at += qsizetype(got);
        }
        m_old.resize(at);
        return true;
    }

    // The state of the script as read, digested once.
    const ScriptState &oldState()
    {
        if (!m_oldState)
            m_oldState = stateOfBytes(m_old);
        return *m_oldState;
    }

    void fail(const QString &message, bool requestFault = false)
    {
        m_outcome.errorString = message;
        m_outcome.requestFault = requestFault;
    }

    void changed()
    {
        m_outcome.changedSinceShown = true;
        fail(messages::changedSinceShown(m_request.path));
    }

    // What needs no look at the script.
    bool checkRequest()
    {
        if (m_lines.isEmpty()) {
            fail(messages::noLineToEdit(), true);
            return false;
        }
        if (m_request.kind == EditKind::Rename) {
            if (m_lines.size() != 1) {
                fail(messages::oneLineToRename(), true);
                return false;
            }
            if (m_request.name.isEmpty()) {
                fail(messages::emptyNewName());
                return false;
            }
            if (const QString fault =
                    userTextFault(QStringLiteral("The new name"), m_request.name, &m_name);
                !fault.isEmpty()) {
                fail(fault);
                return false;
            }
        }
        return true;
    }

    // Where each line to edit lies, counted in line feeds as the game reads them.
    bool findLines()
    {
        const char *data = m_old.constData();
        const qsizetype size = m_old.size();
        qsizetype start = 0;
        int number = 0;
        int endLine = 0; // the line that begins with a NUL byte, where the reading ends
        for (const int wanted : std::as_const(m_lines)) {
            bool found = false;
            while (!found && start < size) {
                const void *feed = std::memchr(data + start, '\n', size_t(size - start));
                const qsizetype end = feed ? static_cast<const char *>(feed) - data : size;
                ++number;
                if (endLine == 0 && end > start && data[start] == '\0')
                    endLine = number;
                if (number == wanted) {
                    m_found.append({number, start, end});
                    found = true;
                }
                start = end + 1;
            }
            if (!found) {
                fail(messages::noSuchLine(m_request.path, wanted, lineCount()));
                return false;
            }
            if (endLine != 0) {
                fail(messages::unreadLine(m_request.path, wanted, endLine));
                return false;
            }
        }
        return true;
    }

    int lineCount() const
    {
        const qsizetype feeds = m_old.count('\n');
        return int(feeds + (m_old.endsWith('\n') || m_old.isEmpty() ? 0 : 1));
    }

    // The new bytes of each line, checked.
    bool planChanges()
    {
        for (const FoundLine &found : std::as_const(m_found)) {
            const QByteArray raw = m_old.sliced(found.start, found.end - found.start);
            const game::Script read = game::readScript(raw);
            const game::Line &line = read.lines.constFirst();
            if (!line.plays()) {
                fail(messages::notACommandLine(m_request.path, found.number));
                return false;
            }
            LineChange change{found.start, found.end, {}};
            switch (m_request.kind) {
            case EditKind::Delete:
                // With its line feed, when it has one.
                change.end = std::min(found.end + 1, m_old.size());
                break;
            case EditKind::SetFrame:
            case EditKind::Shift: {
                // Far beyond any frame a line can name, and far from overflowing.
                constexpr qint64 Far = qint64(1) << 50;
                const qint64 now = qint64(std::nearbyint(std::clamp(line.frame(), -1e15, 1e15)));
                const qint64 frame = m_request.kind == EditKind::SetFrame
                                         ? m_request.frame
                                         : now + std::clamp(m_request.frame, -Far, Far);
                if (const QString fault = frameFault(m_request.path, found.number, frame);
                    !fault.isEmpty()) {
                    fail(fault);
                    return false;
                }
                change.replacement = replaced(raw, line.timeText(), timeBytes(frame));
                if (!fitsLine(change.replacement, raw, QStringLiteral("The new time")))
                    return false;
                break;
            }
            case EditKind::Rename:
                if (!rename(found, read, raw, change))
                    return false;
                break;
            }
            m_changes.append(change);
        }
        return true;
    }

    bool rename(const FoundLine &found, const game::Script &read, const QByteArray &raw,
                LineChange &change)
    {
        const game::Line &line = read.lines.constFirst();
        if (!hasNameArgument(read, line)) {
            const QString command =
                line.kind == game::LineKind::Command
                    ? QString(game::commandInfo(line.command).name)
                    : QString::fromLatin1(read.view(line.commandText()).toByteArray());
            fail(messages::namesNoName(m_request.path, found.number, command));
            return false;
        }
        const game::Argument &argument = read.argumentsOf(line)[NameArgument];
        const game::Span written = argument.written(line);
        const game::Span text = argument.text(line);
        const bool quoted = text.start > written.start;
        // A name with a blank or a comma keeps together only between quotes.
        const bool needsQuotes = std::any_of(m_name.cbegin(), m_name.cend(), [](char c) {
            return c == ',' || static_cast<signed char>(c) <= ' ';
        });
        const QByteArray name = quoted || !needsQuotes ? m_name : '"' + m_name + '"';
        change.replacement = replaced(raw, quoted ? text : written, name);
        if (!fitsLine(change.replacement, raw, QStringLiteral("The new name")))
            return false;
        // Read back, the line must name exactly the new name.
        const game::Script again = game::readScript(change.replacement);
        const game::Line &newLine = again.lines.constFirst();
        if (newLine.kind != game::LineKind::Command || newLine.command != line.command ||
            again.argumentText(newLine, NameArgument) != QByteArrayView(m_name)) {
            fail(messages::nameMisread(m_request.path, found.number));
            return false;
        }
        m_oldName = game::decodeScriptText(read.argumentText(line, NameArgument).toByteArray());
        return true;
    }

    static QByteArray replaced(const QByteArray &raw, game::Span span, const QByteArray &bytes)
    {
        QByteArray line = raw;
        line.replace(span.start, span.size, bytes);
        return line;
    }

    // The game reads the first 199 bytes of a line; the blanks of its line end after them do not
    // count. A line that was longer already is held to its old length.
    bool fitsLine(const QByteArray &line, const QByteArray &old, const QString &field)
    {
        const auto length = [](const QByteArray &bytes) {
            qsizetype size = bytes.size();
            while (size > 0 && bytes[size - 1] == '\r')
                --size;
            return size;
        };
        const qsizetype limit = std::max(ScriptText::MaxLineBytes, length(old));
        if (length(line) <= limit)
            return true;
        fail(messages::lineTooLong(field, length(line), ScriptText::MaxLineBytes));
        return false;
    }

    void write(const files::ReadGuard &guard)
    {
        const QString &path = m_request.path;
        const bool keep = m_request.keepForUndo >= 0 && m_old.size() <= m_request.keepForUndo;
        const bool whole = keep || m_request.summarize;
        QByteArray newBytes;
        // The untouched bytes go out in large pieces: everything between two edited lines at once.
        const auto pieces = [this](const std::function<bool(QByteArrayView)> &put) {
            qsizetype at = 0;
            for (const LineChange &change : std::as_const(m_changes)) {
                if (!put(QByteArrayView(m_old).sliced(at, change.start - at)) ||
                    !put(change.replacement))
                    return false;
                at = change.end;
            }
            return put(QByteArrayView(m_old).sliced(at));
        };
        if (whole) {
            qsizetype size = m_old.size();
            for (const LineChange &change : std::as_const(m_changes))
                size += change.replacement.size() - (change.end - change.start);
            newBytes.reserve(size);
            pieces([&newBytes](QByteArrayView piece) {
                newBytes.append(piece);
                return true;
            });
        }
        if (const QString reason = files::specialFileReason(path); !reason.isEmpty())
            return fail(files::messages::cannotWrite(path, reason));
        bool changedMeanwhile = false;
        const QString error = files::saveAtomically(
            path,
            [&](QIODevice &file) -> QString {
                const auto put = [&file](QByteArrayView piece) {
                    return files::writeAll(file, piece.data(), piece.size());
                };
                if (whole ? put(newBytes) : pieces(put))
                    return {};
                return files::messages::cannotWrite(path, file.errorString());
            },
            [&path](const QString &reason) { return files::messages::cannotWrite(path, reason); },
            [&]() -> QString {
                if (guard.unchanged(path))
                    return {};
                changedMeanwhile = true;
                return messages::changedSinceShown(path);
            });
        if (changedMeanwhile)
            return changed();
        if (!error.isEmpty())
            return fail(error);
        if (m_request.keepForUndo >= 0 && !keep) {
            // Too large to keep: a step that cannot be undone, and says so.
            m_outcome.change.noted = true;
            m_outcome.change.before = {true, m_old.size(), {}, {}};
            m_outcome.change.oldKept = false;
        }
        if (keep) {
            ScriptChange &change = m_outcome.change;
            change.noted = true;
            change.before = oldState();
            change.oldBytes = m_old;
            change.after = stateOfBytes(newBytes);
            change.newBytes = newBytes;
        }
        if (m_request.summarize)
            m_outcome.summary = game::playScript(game::readScript(newBytes)).summary;
        describe();
    }

    void describe()
    {
        const QString &path = m_request.path;
        m_outcome.stepName = editStepName(m_request);
        switch (m_request.kind) {
        case EditKind::Delete:
            m_outcome.written = messages::linesDeleted(path, m_lines);
            return;
        case EditKind::SetFrame:
            m_outcome.written = messages::linesRetimed(path, m_lines, m_request.frame);
            break;
        case EditKind::Shift:
            m_outcome.written = messages::linesShifted(path, m_lines, m_request.frame);
            break;
        case EditKind::Rename:
            m_outcome.written =
                messages::lineRenamed(path, m_lines.constFirst(), m_oldName, m_request.name);
            break;
        }
        // No line was added or removed: the edited lines keep their numbers.
        m_outcome.lines = m_lines;
    }

    const EditRequest &m_request;
    EditOutcome &m_outcome;
    const QList<int> m_lines;
    QByteArray m_name; // the new name in the game's code page
    QString m_oldName;
    QByteArray m_old;
    std::optional<ScriptState> m_oldState;
    QList<FoundLine> m_found;
    QList<LineChange> m_changes;
};

QString linesText(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 line") : QStringLiteral("%1 lines").arg(count);
}

} // namespace

EditOutcome runEdit(const EditRequest &request)
{
    EditOutcome outcome;
    outcome.path = request.path;
    Editor(request, outcome).run();
    return outcome;
}

QString editStepName(const EditRequest &request)
{
    const QList<int> lines = sortedLines(request.lines);
    switch (request.kind) {
    case EditKind::Delete:
        return QStringLiteral("Delete of %1").arg(linesText(lines.size()));
    case EditKind::SetFrame:
        return QStringLiteral("Retime of %1 to frame %2")
            .arg(linesText(lines.size()))
            .arg(request.frame);
    case EditKind::Shift:
        return QStringLiteral("Shift of %1 by %2")
            .arg(linesText(lines.size()), messages::framesText(request.frame));
    case EditKind::Rename:
        return QStringLiteral("Rename in line %1").arg(lines.value(0));
    }
    return {};
}

std::optional<QString> renamableName(const game::Script &script, const game::Line &line)
{
    if (!hasNameArgument(script, line))
        return std::nullopt;
    const game::Argument &argument = script.argumentsOf(line)[NameArgument];
    return game::decodeScriptText(script.view(argument.text(line)));
}

} // namespace tarvex::drop
