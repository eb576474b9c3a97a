/*
 * Turns the raw bytes of a cinematic script into a Script: lines in file order, with the arguments
 * and findings of all lines in two shared lists. The constructor of Reader prepares the bytes,
 * read() splits them at line feeds, and readLine fills one Line and appends it. A line holds a
 * first index and a count into each shared list, so its entries must lie side by side: one line is
 * finished before the next begins. Its parts are offsets into Script::bytes, which the Script
 * functions further down turn back into views.
 */
#include "script_reader.h"

#include "line_reading.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace tarvex::game {

static_assert(KeptLineBytes < 256, "the parts of a line are kept as 8-bit offsets and counts");

namespace {

using namespace reading;

// The release line of the header that Tarvex writes for a clearing run, with its carriage
// return: the semicolon makes the game read the host slot as 0, which holds nothing, so the
// bought vehicle stays on the plane.
constexpr QByteArrayView ClearingRunLine = "-180    Attach_To_Bone,     3, ;-1, \"cargo\"\r";

// The position must lie within the line's kept bytes or just past them, which gives 0 to 199. The
// cast would wrap a larger difference silently: 256 would become 0.
quint8 offset(const Line &line, qsizetype at)
{
    return quint8(at - line.rawStart);
}

// Serves for one read(), which moves the finished script out of it.
class Reader
{
public:
    Reader(const QByteArray &bytes, int linesAfter)
        : linesAfter(linesAfter), original(bytes), counts(countBytes(bytes))
    {
        script.bytes = bytes;
        // The game turns every tab of a line into a space before it reads anything else.
        hasTabs = counts.tabs > 0;
        // One byte replaces one byte, so an offset means the same place in script.bytes and in
        // original; readArguments counts on that when it looks for tabs.
        if (hasTabs)
            script.bytes.replace('\t', ' ');
    }

    Script read()
    {
        const char *data = script.bytes.constData();
        const qsizetype size = script.bytes.size();
        // The lists are made to measure once, not grown: a script may be large.
        script.lines.reserve(counts.lineFeeds + 1);
        // A line has as many arguments as commas, its first comma the one after the command.
        script.arguments.reserve(counts.commas);
        qsizetype start = 0;
        int number = 0;
        // A line feed ends a line rather than starting one: two lines come out whether or not the
        // second has its line feed, and empty bytes give none.
        while (start < size) {
            const void *found = std::memchr(data + start, '\n', size_t(size - start));
            const qsizetype end = found ? static_cast<const char *>(found) - data : size;
            readLine(++number, Span{start, end - start});
            start = end + 1;
        }
        // With 10 lines held, endLine 4 and linesAfter 5, 10 - 4 + 5 = 11 lines are unread.
        // Without an ending line, linesAfter has no effect.
        if (script.endLine > 0)
            script.unreadLines = int(script.lines.size()) - script.endLine + linesAfter;
        return std::move(script);
    }

private:
    // Appends to the end of the shared list, so it may be called only for the line being read. An
    // argument of -1 means that the finding concerns the line as a whole.
    void addFinding(Line &line, Misreading what, int argument = -1)
    {
        // At a count of 255 the finding is dropped before the append, so list and count stay in
        // step; one more would wrap the count to 0 and misread() would turn false.
        if (line.findingCount == std::numeric_limits<decltype(line.findingCount)>::max())
            return;
        script.findings.append(Finding{what, qint16(argument)});
        ++line.findingCount;
    }

    void readLine(int number, Span raw)
    {
        const char *data = script.bytes.constData();
        Line line;
        line.number = number;
        line.rawStart = raw.start;
        line.rawSize = qint32(std::min<qsizetype>(raw.size, std::numeric_limits<qint32>::max()));
        // Both positions are taken before anything of this line is appended.
        line.firstArgument = int(script.arguments.size());
        line.firstFinding = int(script.findings.size());
        // Lines after the end are still appended, so line n stands at index n - 1 throughout.
        if (script.endLine != 0) {
            line.kind = LineKind::Unread;
        } else if (raw.size > 0 && data[raw.start] == '\0') {
            line.kind = LineKind::Unread;
            script.endLine = number;
            addFinding(line, Misreading::EndsReading);
        } else {
            readKeptLine(line, raw);
        }
        script.lines.append(line);
    }

    void readKeptLine(Line &line, Span raw)
    {
        const char *data = script.bytes.constData();
        const LineHead head = readLineHead(data, raw);
        line.keptSize = quint8(head.kept.size);
        // What is lost matters only when it holds more than blanks (the carriage return of a
        // line of exactly 199 bytes, say).
        const auto holdsText = [&](qsizetype from, qsizetype to) {
            return std::any_of(data + from, data + to, [](char c) { return !isBlank(c); });
        };
        // The search starts one past the NUL itself: with 3 bytes kept, the NUL is byte 3 and lost
        // text can begin at byte 4.
        if (head.cutAtNul && holdsText(raw.start + head.kept.size + 1,
                                       raw.start + std::min(raw.size, KeptLineBytes)))
            addFinding(line, Misreading::CutAtNul);
        if (raw.size > KeptLineBytes && holdsText(raw.start + KeptLineBytes, raw.start + raw.size))
            addFinding(line, Misreading::Cut);

        line.textStart = offset(line, head.text.start);
        line.textSize = quint8(head.text.size);
        line.kind = head.kind;
        // The fields below keep their defaults, so these lines have no arguments.
        if (head.kind == LineKind::Blank || head.kind == LineKind::Comment)
            return;
        line.timeStart = offset(line, head.timeText.start);
        line.timeSize = quint8(head.timeText.size);
        line.commandStart = offset(line, head.commandText.start);
        line.commandSize = quint8(head.commandText.size);
        line.seconds = head.seconds;
        if (!head.timeIsNumber)
            addFinding(line, Misreading::TimeNotANumber);
        line.hasComma = head.hasComma;
        line.command = head.command;
        if (head.kind == LineKind::Command) {
            if (head.commandText.size > head.nameLength)
                addFinding(line, Misreading::CommandRunsOn);
            if (head.hasComma) {
                // checkArguments looks the arguments up through the line's count, so they must be
                // read first.
                readArguments(line, head.argumentsStart, head.textEnd);
                checkArguments(line);
            } else {
                addFinding(line, Misreading::MissingComma);
            }
        } else if (head.kind == LineKind::Ignored) {
            addFinding(line, Misreading::UnknownCommand);
        }
        // The three ranges together cover the kept bytes. This cheap scan spares most lines the
        // call below, which then decides whether such a byte was really passed over or belongs to
        // a part that is read.
        if (std::any_of(data + head.text.start, data + head.textEnd, isUnusualBlank) ||
            std::any_of(data + head.kept.start, data + head.text.start, isUnusualBlank) ||
            std::any_of(data + head.textEnd, data + head.kept.start + head.kept.size,
                        isUnusualBlank)) {
            if (!bytesReadAsBlanks(script, line).isEmpty())
                addFinding(line, Misreading::ReadAsBlank);
        }
        // The raw bytes hold the carriage return but not the line feed, so the second test asks
        // for a line feed after them.
        line.clearingRun =
            script.view(raw) == ClearingRunLine && raw.start + raw.size < script.bytes.size();
    }

    void readArguments(Line &line, qsizetype from, qsizetype textEnd)
    {
        const char *data = script.bytes.constData();
        qsizetype i = from;
        // Runs at least once, so a line with a comma has at least one argument, even if it is
        // empty.
        while (true) {
            const ArgumentPart part = readArgument(data, i, textEnd);
            Argument argument;
            argument.writtenStart = offset(line, part.written.start);
            argument.writtenSize = quint8(part.written.size);
            argument.textStart = offset(line, part.text.start);
            argument.textSize = quint8(part.text.size);
            const int index = line.argumentCount;
            script.arguments.append(argument);
            ++line.argumentCount;
            if (part.unclosed)
                addFinding(line, Misreading::UnclosedQuote, index);
            // The text has already lost one quote at each end, so a quote found here stands inside
            // it.
            if (script.view(part.text).contains('"'))
                addFinding(line, Misreading::InnerQuote, index);
            if (hasTabs &&
                QByteArrayView(original).sliced(part.text.start, part.text.size).contains('\t'))
                addFinding(line, Misreading::TabRead, index);
            if (part.end >= textEnd)
                break;
            i = part.end + 1;
        }
    }

    void checkArguments(Line &line)
    {
        // Goes through the arguments the command knows, not those written: a missing one reads as
        // empty text, and surplus ones are not checked.
        const auto known = commandInfo(line.command).arguments;
        for (int index = 0; index < int(known.size()); ++index) {
            const ArgumentInfo &info = known[size_t(index)];
            const QByteArrayView text = script.argumentText(line, index);
            if (text.isEmpty()) {
                if (info.required)
                    addFinding(line, Misreading::MissingArgument, index);
                continue;
            }
            if (info.kind == ArgumentKind::Text)
                continue;
            bool whole = false;
            const long long value = readInteger(text, &whole);
            if (!whole)
                addFinding(line, Misreading::NotANumber, index);
            // Slot -1 of a create is the game's own "keep it in no slot".
            const bool noSlot = index == 0 && value == -1 &&
                                (line.command == Command::CreateObject ||
                                 line.command == Command::CreateRealObject);
            // Judged even when the text is not a whole number: 45x reads as 45 and gets both
            // findings.
            if (info.kind == ArgumentKind::Slot && (value < 0 || value >= SlotCount) && !noSlot)
                addFinding(line, Misreading::SlotOutOfRange, index);
        }
    }

    int linesAfter = 0;
    QByteArray original; // the bytes as given, tabs and all
    ByteCounts counts;
    bool hasTabs = false;
    Script script;
};

} // namespace

QByteArrayView Script::argumentText(const Line &line, int index) const
{
    // Without this test an index past the count would reach into the arguments of the next line.
    if (index < 0 || index >= line.argumentCount)
        return {};
    return view(arguments.at(line.firstArgument + index).text(line));
}

QByteArrayView Script::argumentWritten(const Line &line, int index) const
{
    if (index < 0 || index >= line.argumentCount)
        return {};
    return view(arguments.at(line.firstArgument + index).written(line));
}

long long Script::argumentValue(const Line &line, int index) const
{
    if (index < 0 || index >= line.argumentCount)
        return 0;
    // Required by readInteger but ignored here; checkArguments has already recorded text that is
    // not a whole number.
    bool whole = false;
    return qint32(
        reading::readInteger(view(arguments.at(line.firstArgument + index).text(line)), &whole));
}

int Script::misreadLines() const
{
    return int(std::count_if(lines.cbegin(), lines.cend(),
                             [](const Line &line) { return line.misread(); }));
}

Script readScript(const QByteArray &bytes, int linesAfter)
{
    return Reader(bytes, linesAfter).read();
}

// Marks the bytes that belong to a part the game reads, then collects the unusual blanks left
// unmarked. Line kinds other than the three tested give an empty result.
QByteArray bytesReadAsBlanks(const Script &script, const Line &line)
{
    if (line.kind != LineKind::Command && line.kind != LineKind::Ignored &&
        line.kind != LineKind::TimeOnly)
        return {};
    // The bytes the game reads as something: the time, the command (all the rest of a line
    // that names none) and each argument as it stands, quotes and all.
    const Span kept = line.kept();
    bool read[KeptLineBytes] = {};
    const auto mark = [&](Span span) {
        for (qsizetype i = span.start; i < span.start + span.size; ++i)
            read[i - kept.start] = true;
    };
    mark(line.timeText());
    if (line.kind == LineKind::Ignored) {
        const Span text = line.text();
        // Runs from the command to the end of the text: with text at 10, 30 bytes long, and the
        // command at 14, that is 10 + 30 - 14 = 26 bytes.
        mark(Span{line.commandText().start, text.start + text.size - line.commandText().start});
    } else {
        mark(line.commandText());
    }
    for (const Argument &argument : script.argumentsOf(line))
        mark(argument.written(line));
    QByteArray passed;
    const QByteArrayView bytes = script.view(kept);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (!read[i] && reading::isUnusualBlank(bytes[i]) && !passed.contains(bytes[i]))
            passed += bytes[i];
    }
    return passed;
}

} // namespace tarvex::game
