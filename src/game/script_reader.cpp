#include "script_reader.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace tarvex::game {

namespace {

// Blanks inside a line: space, tab, carriage return and the other C white space.
constexpr bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// At the two ends of a line every byte from 0x80 up is trimmed as well.
constexpr bool isEndBlank(char c)
{
    return isBlank(c) || static_cast<unsigned char>(c) >= 0x80;
}

constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

Span trimmed(const char *data, Span span, bool (*blank)(char))
{
    while (span.size > 0 && blank(data[span.start])) {
        ++span.start;
        --span.size;
    }
    while (span.size > 0 && blank(data[span.start + span.size - 1]))
        --span.size;
    return span;
}

bool blankFn(char c)
{
    return isBlank(c);
}

bool endBlankFn(char c)
{
    return isEndBlank(c);
}

// The length of the number at the start of text, read as C's atof reads a decimal number, and
// its value; a length of 0 when no number starts there.
qsizetype readDecimal(const char *text, qsizetype size, double *value)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < size && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const qsizetype mantissaStart = i;
    qsizetype digits = 0;
    while (i < size && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < size && text[i] == '.') {
        ++i;
        while (i < size && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    qsizetype end = i;
    bool negativeExponent = false;
    if (i < size && (text[i] == 'e' || text[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < size && (text[j] == '+' || text[j] == '-'))
            negativeExponent = text[j++] == '-';
        if (j < size && isDigit(text[j])) {
            while (j < size && isDigit(text[j]))
                ++j;
            end = j;
        } else {
            negativeExponent = false;
        }
    }
    double magnitude = 0;
    const auto result = std::from_chars(text + mantissaStart, text + end, magnitude,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        magnitude = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
    *value = negative ? -magnitude : magnitude;
    return end;
}

// The text read as C's atoi reads it, within the range of an int; *whole says whether the
// whole text is that number.
long long readInteger(QByteArrayView text, bool *whole)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const qsizetype digitsStart = i;
    long long value = 0;
    while (i < text.size() && isDigit(text[i])) {
        if (value <= INT_MAX)
            value = value * 10 + (text[i] - '0');
        ++i;
    }
    *whole = i > digitsStart && i == text.size();
    if (negative)
        value = -value;
    return std::clamp<long long>(value, INT_MIN, INT_MAX);
}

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
        qsizetype keptSize = std::min(raw.size, KeptLineBytes);
        const void *nul = std::memchr(data + raw.start, '\0', size_t(keptSize));
        if (nul)
            keptSize = static_cast<const char *>(nul) - (data + raw.start);
        line.kept = Span{raw.start, keptSize};
        // What is lost matters only when it holds more than blanks (the carriage return of a
        // line of exactly 199 bytes, say).
        const auto holdsText = [&](qsizetype from, qsizetype to) {
            return std::any_of(data + from, data + to, [](char c) { return !isBlank(c); });
        };
        if (nul && holdsText(raw.start + keptSize + 1, raw.start + std::min(raw.size, KeptLineBytes)))
            addFinding(line, Misreading::CutAtNul);
        if (raw.size > KeptLineBytes && holdsText(raw.start + KeptLineBytes, raw.start + raw.size))
            addFinding(line, Misreading::Cut);

        line.text = trimmed(data, line.kept, endBlankFn);
        if (line.text.size == 0) {
            line.kind = LineKind::Blank;
            return;
        }
        if (data[line.text.start] == ';') {
            line.kind = LineKind::Comment;
            return;
        }

        const qsizetype textEnd = line.text.start + line.text.size;
        qsizetype i = line.text.start;
        while (i < textEnd && !isBlank(data[i]))
            ++i;
        line.timeText = Span{line.text.start, i - line.text.start};
        double time = 0;
        if (readDecimal(data + line.timeText.start, line.timeText.size, &time) == 0)
            addFinding(line, Misreading::TimeNotANumber);
        // A negative time counts frames; a positive one, seconds.
        line.seconds = time < 0 ? -time / FramesPerSecond : time;
        if (line.seconds == 0)
            line.seconds = 0; // no negative zero

        while (i < textEnd && isBlank(data[i]))
            ++i;
        const qsizetype restStart = i;
        const void *comma = std::memchr(data + restStart, ',', size_t(textEnd - restStart));
        const qsizetype commandEnd = comma ? static_cast<const char *>(comma) - data : textEnd;
        line.commandText = trimmed(data, Span{restStart, commandEnd - restStart}, blankFn);
        line.hasComma = comma != nullptr;

        qsizetype nameLength = 0;
        line.command = matchCommand(QByteArrayView(data + restStart, textEnd - restStart),
                                    &nameLength);
        if (line.command == Command::None) {
            line.kind = LineKind::Ignored;
            addFinding(line, Misreading::UnknownCommand);
            return;
        }
        line.kind = LineKind::Command;
        if (line.commandText.size > nameLength)
            addFinding(line, Misreading::CommandRunsOn);
        if (!comma) {
            addFinding(line, Misreading::MissingComma);
            return;
        }
        readArguments(line, commandEnd + 1, textEnd);
        checkArguments(line);
    }

    void readArguments(Line &line, qsizetype from, qsizetype textEnd)
    {
        const char *data = script.bytes.constData();
        qsizetype i = from;
        while (true) {
            while (i < textEnd && isBlank(data[i]))
                ++i;
            const qsizetype start = i;
            bool unclosed = false;
            if (i < textEnd && data[i] == '"') {
                const void *close = std::memchr(data + i + 1, '"', size_t(textEnd - i - 1));
                if (close)
                    i = static_cast<const char *>(close) - data + 1;
                else
                    unclosed = true;
            }
            qsizetype end = textEnd;
            if (!unclosed) {
                const void *comma = std::memchr(data + i, ',', size_t(textEnd - i));
                if (comma)
                    end = static_cast<const char *>(comma) - data;
            }
            Argument argument;
            argument.written = trimmed(data, Span{start, end - start}, blankFn);
            Span text = argument.written;
            if (text.size > 0 && data[text.start] == '"') {
                ++text.start;
                --text.size;
            }
            if (text.size > 0 && data[text.start + text.size - 1] == '"')
                --text.size;
            argument.text = text;
            bool whole = false;
            argument.value = readInteger(script.view(text), &whole);
            const int index = line.argumentCount;
            script.arguments.append(argument);
            ++line.argumentCount;
            if (unclosed)
                addFinding(line, Misreading::UnclosedQuote, index);
            if (script.view(text).contains('"'))
                addFinding(line, Misreading::InnerQuote, index);
            if (end >= textEnd)
                break;
            i = end + 1;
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
