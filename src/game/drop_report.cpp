#include "drop_report.h"

#include "line_reading.h"
#include "play_texts.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace tarvex::game {

using SlotChange = DropReporter::SlotChange;

namespace {

using namespace reading;

int slotOrNone(QByteArrayView text)
{
    bool whole = false;
    const long long value = readInteger(text, &whole);
    return value >= 0 && value < SlotCount ? int(value) : -1;
}

// Reads the kept bytes of a line (at most 199, no NUL byte) only as far as the slots need.
SlotChange slotChange(QByteArrayView kept)
{
    if (kept.isEmpty())
        return {};
    const char *data = kept.data();
    const LineHead head = readLineHead(data, Span{0, kept.size()});
    if (head.kind != LineKind::Command)
        return {};
    if (head.command != Command::CreateObject && head.command != Command::CreateRealObject &&
        head.command != Command::DestroyObject && head.command != Command::MoveSlot)
        return {};
    SlotChange change;
    change.changesSlots = true;
    // Without a comma the command runs with empty arguments: on slot 0.
    if (!head.hasComma) {
        change.slot = head.command == Command::MoveSlot ? -1 : 0;
        change.changesSlots = change.slot >= 0;
        return change;
    }
    const ArgumentPart slot = readArgument(data, head.argumentsStart, head.textEnd);
    change.slot = slotOrNone(kept.sliced(slot.text.start, slot.text.size));
    if (head.command == Command::MoveSlot) {
        // Both slots of a move decide what the other holds.
        const ArgumentPart from = slot.end >= head.textEnd
                                      ? ArgumentPart{}
                                      : readArgument(data, slot.end + 1, head.textEnd);
        change.host = slotOrNone(kept.sliced(from.text.start, from.text.size));
        change.otherHost = change.slot;
        change.changesSlots = change.slot >= 0 && change.host >= 0 && change.slot != change.host;
        return change;
    }
    if (head.command != Command::CreateRealObject || slot.end >= head.textEnd)
        return change;
    const ArgumentPart preset = readArgument(data, slot.end + 1, head.textEnd);
    if (preset.end >= head.textEnd)
        return change;
    const ArgumentPart host = readArgument(data, preset.end + 1, head.textEnd);
    if (host.text.size > 0)
        change.host = slotOrNone(kept.sliced(host.text.start, host.text.size));
    return change;
}

QString lostWhy(const Script &script, const Play &play, const Step &lost)
{
    // The bought vehicle was refused: a destroyed object still holds its slot.
    if (lost.slot == BoughtVehicleSlot && lost.emptiedBy >= 0 && lost.leftEmptyBy < 0 &&
        play.summary.vehicleRefusedDestroyedBy > 0 &&
        (lost.reason == Reason::HostEmpty || lost.reason == Reason::SlotEmpty))
        return QStringLiteral("slot %1 still holds %2, destroyed at frame %3, so the game refused "
                              "the bought vehicle there")
            .arg(QString::number(BoughtVehicleSlot), objectLabel(script, play, lost.emptiedBy),
                 frameText(play.objects.at(lost.emptiedBy).destroyedAt));
    // A slot that a Move_Slot emptied is said so; the object left, but it is not gone.
    if (lost.emptiedBy >= 0 && lost.leftEmptyBy < 0 &&
        (lost.reason == Reason::HostEmpty || lost.reason == Reason::SlotEmpty)) {
        const GameObject &gone = play.objects.at(lost.emptiedBy);
        return QStringLiteral("%1 is gone after frame %2")
            .arg(objectLabel(script, play, lost.emptiedBy), frameText(gone.destroyedAt));
    }
    return reasonText(script, play, lost);
}

QString warningText(const DropCount &count, const QString &why, bool nameFault = false)
{
    // A name the game lacks says "the game" itself; a question ends the sentence.
    const QString where = nameFault ? QString() : QStringLiteral(" in the game");
    const QString end = why.endsWith(u'?') ? QString() : QStringLiteral(".");
    const QString drops = count.asked == 1 ? QStringLiteral("drop") : QStringLiteral("drops");
    if (count.appear == 0) {
        if (count.asked == 1)
            return QStringLiteral("The drop will not appear%1: %2%3").arg(where, why, end);
        return QStringLiteral("None of the %1 drops will appear%2: %3%4")
            .arg(QString::number(count.asked), where, why, end);
    }
    return QStringLiteral("Only %1 of the %2 %3 will appear%4: %5%6")
        .arg(QString::number(count.appear), QString::number(count.asked), drops, where, why, end);
}

bool isNameFault(const Step &step)
{
    return step.reason == Reason::NoPreset || step.reason == Reason::NoGeneric ||
           step.reason == Reason::NoModel;
}

QString lostWarning(const Script &script, const Play &play, const DropCount &count)
{
    const Step &lost = play.steps.at(count.firstLost);
    return warningText(count, lostWhy(script, play, lost), isNameFault(lost));
}

} // namespace

DropCount countDrops(const Script &script, const Play &play, int firstLine, int lastLine)
{
    DropCount count;
    for (int i = 0; i < int(play.steps.size()); ++i) {
        const Step &step = play.steps.at(i);
        const Line &line = script.lines.at(step.line);
        if (line.number < firstLine || line.number > lastLine)
            continue;
        if (line.command != Command::CreateObject && line.command != Command::CreateRealObject)
            continue;
        ++count.asked;
        // An object without its model is there, but shows nothing.
        if (step.effect == Effect::Created && step.reason != Reason::NoModel)
            ++count.appear;
        else if (count.firstLost < 0)
            count.firstLost = i;
    }
    return count;
}

QString dropWarning(const Script &script, const Play &play, const DropCount &count)
{
    if (count.appear >= count.asked || count.firstLost < 0)
        return {};
    return lostWarning(script, play, count);
}

DropReporter::DropReporter(const QByteArray &written, qsizetype dropsAt)
    : m_written(written), m_dropsAt(std::clamp<qsizetype>(dropsAt, 0, written.size()))
{
    m_line.reserve(KeptLineBytes);
    // The slots the written lines create at, the plane's among them, are known before the bytes
    // before are read.
    const Script script = readScript(m_written);
    for (const Line &line : script.lines) {
        if (line.rawStart >= m_dropsAt)
            m_asked +=
                line.command == Command::CreateObject || line.command == Command::CreateRealObject;
        if (line.kind == LineKind::Unread)
            continue;
        const SlotChange change = slotChange(script.view(line.kept()));
        for (const int host : {change.host, change.otherHost}) {
            if (host >= 0)
                m_hostSlots[size_t(host)] = true;
        }
    }
}

void DropReporter::addBytesBefore(QByteArrayView bytes)
{
    addBytes(bytes, INT_MAX);
}

SlotChange DropReporter::lastLineChange() const
{
    if (!m_lineStarted || m_readingEnded)
        return {};
    QByteArray line = m_line;
    const qsizetype lineFeed = m_written.indexOf('\n');
    line += QByteArrayView(m_written).first(lineFeed < 0 ? m_written.size() : lineFeed);
    line.truncate(KeptLineBytes);
    if (line.front() == '\0')
        return {};
    if (const qsizetype nul = line.indexOf('\0'); nul >= 0)
        line.truncate(nul);
    return slotChange(line);
}

bool DropReporter::needsBytesAgain() const
{
    if (m_passedOverHost)
        return true;
    const SlotChange change = lastLineChange();
    for (const int host : {change.host, change.otherHost}) {
        if (host >= 0 && !m_hostSlots[size_t(host)] && m_passedOver[size_t(host)])
            return true;
    }
    return false;
}

void DropReporter::startAgain()
{
    const SlotChange change = lastLineChange();
    for (const int host : {change.host, change.otherHost}) {
        if (host >= 0)
            m_hostSlots[size_t(host)] = true;
    }
    m_passedOver.fill(false);
    m_passedOverHost = false;
    m_line.resize(0);
    m_lineStarted = false;
    m_lineNumber = 1;
    m_readingEnded = false;
    m_kept.clear();
    m_keptNumbers.clear();
}

void DropReporter::addBytes(QByteArrayView bytes, int keepFrom)
{
    while (!bytes.isEmpty()) {
        if (!m_lineStarted && !m_readingEnded && m_lineNumber < keepFrom && m_lastTail) {
            if (const qsizetype used = repeatedLine(bytes); used > 0) {
                bytes = bytes.sliced(used);
                continue;
            }
        }
        // A long script is read here line by line: memchr, not a search for any byte string.
        const void *feed = std::memchr(bytes.data(), '\n', size_t(bytes.size()));
        const qsizetype lineFeed = feed ? static_cast<const char *>(feed) - bytes.data() : -1;
        const QByteArrayView part = lineFeed < 0 ? bytes : bytes.first(lineFeed);
        // Only the bytes the game keeps are needed; the rest of the line is passed over.
        if (lineFeed >= 0 && !m_lineStarted) {
            endLine(part.first(std::min(KeptLineBytes, part.size())), keepFrom);
        } else {
            if (const qsizetype room = KeptLineBytes - m_line.size(); room > 0)
                m_line.append(part.first(std::min(room, part.size())));
            m_lineStarted = m_lineStarted || !part.isEmpty();
            if (lineFeed < 0)
                return;
            endLine(m_line, keepFrom);
        }
        bytes = bytes.sliced(lineFeed + 1);
    }
}

SlotChange DropReporter::changeOf(QByteArrayView kept)
{
    // Long scripts repeat a line but for its time: what follows the time decides alone.
    const char *data = kept.data();
    const qsizetype size = kept.size();
    qsizetype start = 0;
    while (start < size && isBlank(data[start]))
        ++start;
    if (start == size || data[start] == ';')
        return {};
    qsizetype rest = start;
    while (rest < size && !isBlank(data[rest]))
        ++rest;
    const QByteArrayView tail = kept.sliced(rest);
    if (m_lastTail.has_value() && m_lastTail->size() == tail.size() &&
        std::memcmp(m_lastTail->constData(), tail.data(), size_t(tail.size())) == 0)
        return m_lastChange;
    m_lastTail = tail.toByteArray();
    m_lastChange = slotChange(kept);
    return m_lastChange;
}

void DropReporter::endLine(QByteArrayView line, int keepFrom)
{
    if (!m_readingEnded) {
        if (!line.isEmpty() && line.front() == '\0') {
            // The game reads no further; the drop's lines are then never read.
            keepLine(QByteArrayView("\0", 1));
            m_readingEnded = true;
        } else {
            const void *nul = std::memchr(line.data(), '\0', size_t(line.size()));
            const QByteArrayView kept =
                nul ? line.first(static_cast<const char *>(nul) - line.data()) : line;
            if (m_lineNumber >= keepFrom) {
                keepLine(kept);
            } else if (const SlotChange change = changeOf(kept); change.changesSlots) {
                applyChange(change, kept);
            }
        }
    }
    if (!m_line.isEmpty())
        m_line.resize(0);
    m_lineStarted = false;
    ++m_lineNumber;
}

void DropReporter::applyChange(const SlotChange &change, QByteArrayView kept)
{
    for (const int host : {change.host, change.otherHost}) {
        if (host < 0)
            continue;
        if (!m_hostSlots[size_t(host)] && m_passedOver[size_t(host)])
            m_passedOverHost = true;
        m_hostSlots[size_t(host)] = true;
    }
    if (change.slot >= 0) {
        if (m_hostSlots[size_t(change.slot)])
            keepLine(kept);
        else
            m_passedOver[size_t(change.slot)] = true;
    }
}

qsizetype DropReporter::repeatedLine(QByteArrayView bytes)
{
    // The line as endLine() and changeOf() would read it, for as long as it stays that line: no
    // line feed or NUL byte among its leading blanks, its time, then the last tail and a line
    // feed, all within the bytes the game keeps.
    const char *data = bytes.data();
    const qsizetype size = std::min(bytes.size(), KeptLineBytes + 1);
    qsizetype start = 0;
    for (; start < size && isBlank(data[start]); ++start) {
        if (data[start] == '\n' || data[start] == '\0')
            return 0;
    }
    if (start == size || data[start] == ';')
        return 0;
    qsizetype rest = start;
    while (rest < size && !isBlank(data[rest]))
        ++rest;
    const qsizetype end = rest + m_lastTail->size();
    if (end >= size || data[end] != '\n' ||
        std::memcmp(data + rest, m_lastTail->constData(), size_t(m_lastTail->size())) != 0)
        return 0;
    if (m_lastChange.changesSlots)
        applyChange(m_lastChange, bytes.first(end));
    ++m_lineNumber;
    return end + 1;
}

void DropReporter::keepLine(QByteArrayView kept)
{
    m_kept.append(kept);
    m_kept.append('\n');
    m_keptNumbers.append(m_lineNumber);
}

DropReport DropReporter::report(const GameNames *names) const
{
    DropReport report;
    report.asked = m_asked;
    if (m_asked == 0)
        return report;

    DropReporter reporter = *this;
    // The line on which the drop's first byte stands: the game reads it from the start of the
    // line before when that line has no line feed.
    const int firstDropLine =
        m_lineNumber + int(QByteArrayView(m_written).first(m_dropsAt).count('\n'));
    reporter.addBytes(m_written, firstDropLine);
    if (reporter.m_lineStarted)
        reporter.endLine(reporter.m_line, firstDropLine);

    Script script = readScript(reporter.m_kept);
    for (int i = 0; i < int(script.lines.size()); ++i)
        script.lines[i].number = reporter.m_keptNumbers.at(i);
    Play play = playScript(script, names);
    // The drop's game is the one written to: "the game has no object preset X".
    play.namesDirectory.clear();

    const int readingEnd = script.endLine > 0 ? reporter.m_keptNumbers.at(script.endLine - 1) : 0;
    if (readingEnd > 0 && readingEnd <= firstDropLine) {
        report.warning = warningText(
            DropCount{m_asked, 0, -1},
            QStringLiteral("the game stops reading the script at line %1, which begins with a "
                           "NUL byte")
                .arg(readingEnd));
        return report;
    }
    DropCount count = countDrops(script, play, firstDropLine, INT_MAX);
    count.asked = m_asked;
    count.appear = std::min(count.appear, m_asked);
    report.appear = count.appear;
    if (count.appear >= count.asked)
        return report;
    if (count.firstLost >= 0)
        report.warning = lostWarning(script, play, count);
    else
        report.warning = warningText(
            count, QStringLiteral("line %1 ends without a line feed, so the game reads the "
                                  "first drop line as part of it")
                       .arg(firstDropLine));
    return report;
}

} // namespace tarvex::game
