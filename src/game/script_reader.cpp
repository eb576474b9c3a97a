#include "script_reader.h"

#include "line_reading.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace tarvex::game {

namespace {

using namespace reading;

class Reader
{
public:
    explicit Reader(const QByteArray &bytes) { script.bytes = bytes; }

    Script read()
    {
        const char *data = script.bytes.constData();
        const qsizetype size = script.bytes.size();
        // About one line per 40 bytes in the scripts Tarvex writes.
        script.lines.reserve(size / 40 + 1);
        script.arguments.reserve(size / 20 + 1);
        qsizetype start = 0;
        int number = 0;
        while (start < size) {
            const void *found = std::memchr(data + start, '\n', size_t(size - start));
            const qsizetype end = found ? static_cast<const char *>(found) - data : size;
            readLine(++number, Span{start, end - start});
            start = end + 1;
        }
        return std::move(script);
    }

private:
    void addFinding(Line &line, Misreading what, int argument = -1)
    {
        script.findings.append(Finding{what, argument});
        ++line.findingCount;
    }

    void readLine(int number, Span raw)
    {
        const char *data = script.bytes.constData();
        Line line;
        line.number = number;
        line.raw = raw;
        line.firstArgument = int(script.arguments.size());
        line.firstFinding = int(script.findings.size());
        line.kept = line.text = line.timeText = line.commandText = Span{raw.start, 0};
        if (script.endLine != 0) {
            line.kind = LineKind::Unread;
        } else if (raw.size > 0 && data[raw.start] == '\0') {
            line.kind = LineKind::Unread;
            script.endLine = number;
            addFinding(line, Misreading::EndsReading);
        } else {
            readKeptLine(line);
        }
        script.lines.append(line);
    }

    void readKeptLine(Line &line)
    {
        const char *data = script.bytes.constData();
        const Span raw = line.raw;
        const LineHead head = readLineHead(data, raw);
        line.kept = head.kept;
        // What is lost matters only when it holds more than blanks (the carriage return of a
        // line of exactly 199 bytes, say).
        const auto holdsText = [&](qsizetype from, qsizetype to) {
            return std::any_of(data + from, data + to, [](char c) { return !isBlank(c); });
        };
        if (head.cutAtNul && holdsText(raw.start + head.kept.size + 1,
                                       raw.start + std::min(raw.size, KeptLineBytes)))
            addFinding(line, Misreading::CutAtNul);
        if (raw.size > KeptLineBytes && holdsText(raw.start + KeptLineBytes, raw.start + raw.size))
            addFinding(line, Misreading::Cut);

        line.text = head.text;
        line.kind = head.kind;
        if (head.kind == LineKind::Blank || head.kind == LineKind::Comment)
            return;
        line.timeText = head.timeText;
        if (!head.timeIsNumber)
            addFinding(line, Misreading::TimeNotANumber);
        line.seconds = head.seconds;
        line.commandText = head.commandText;
        line.hasComma = head.hasComma;
        line.command = head.command;
        if (line.command == Command::None) {
            addFinding(line, Misreading::UnknownCommand);
            return;
        }
        if (line.commandText.size > head.nameLength)
            addFinding(line, Misreading::CommandRunsOn);
        if (!head.hasComma) {
            addFinding(line, Misreading::MissingComma);
            return;
        }
        readArguments(line, head.argumentsStart, head.textEnd);
        checkArguments(line);
    }

    void readArguments(Line &line, qsizetype from, qsizetype textEnd)
    {
        const char *data = script.bytes.constData();
        qsizetype i = from;
        while (true) {
            const ArgumentPart part = readArgument(data, i, textEnd);
            Argument argument;
            argument.written = part.written;
            argument.text = part.text;
            bool whole = false;
            argument.value = readInteger(script.view(part.text), &whole);
            const int index = line.argumentCount;
            script.arguments.append(argument);
            ++line.argumentCount;
            if (part.unclosed)
                addFinding(line, Misreading::UnclosedQuote, index);
            if (script.view(part.text).contains('"'))
                addFinding(line, Misreading::InnerQuote, index);
            if (part.end >= textEnd)
                break;
            i = part.end + 1;
        }
    }

    void checkArguments(Line &line)
    {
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
            if (info.kind == ArgumentKind::Slot && (value < 0 || value >= SlotCount))
                addFinding(line, Misreading::SlotOutOfRange, index);
        }
    }

    Script script;
};

} // namespace

QByteArrayView Script::argumentText(const Line &line, int index) const
{
    if (index < 0 || index >= line.argumentCount)
        return {};
    return view(arguments.at(line.firstArgument + index).text);
}

long long Script::argumentValue(const Line &line, int index) const
{
    if (index < 0 || index >= line.argumentCount)
        return 0;
    return arguments.at(line.firstArgument + index).value;
}

int Script::misreadLines() const
{
    return int(std::count_if(lines.cbegin(), lines.cend(),
                             [](const Line &line) { return line.misread(); }));
}

Script readScript(const QByteArray &bytes)
{
    return Reader(bytes).read();
}

} // namespace tarvex::game
