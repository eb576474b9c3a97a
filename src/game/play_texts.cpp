#include "play_texts.h"

#include "code_page.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tarvex::game {

namespace {

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

QString decoded(const Script &script, Span span)
{
    return decodeScriptText(script.view(span));
}

// The name of an argument for messages: "the preset", or "argument 5" past the known ones.
QString argumentName(const Line &line, int index)
{
    if (line.command != Command::None) {
        const auto known = commandInfo(line.command).arguments;
        if (index >= 0 && index < int(known.size()))
            return known[size_t(index)].name;
    }
    return QStringLiteral("argument %1").arg(index + 1);
}

bool isNumberArgument(const Line &line, int index)
{
    if (line.command == Command::None)
        return false;
    const auto known = commandInfo(line.command).arguments;
    return index < int(known.size()) && known[size_t(index)].kind != ArgumentKind::Text;
}

QString slotPhrase(const Script &script, const Play &play, int slot, int object)
{
    QString text = QStringLiteral("slot %1").arg(slot);
    if (object >= 0)
        text += QStringLiteral(" (%1)").arg(objectLabel(script, play, object));
    return text;
}

QString argumentsText(const Script &script, const Line &line)
{
    QString parts;
    const auto arguments = script.argumentsOf(line);
    for (int i = 0; i < int(arguments.size()); ++i) {
        if (i > 0)
            parts += QLatin1StringView(", ");
        const Argument &argument = arguments[size_t(i)];
        const QByteArrayView written = script.view(argument.written(line));
        if (isNumberArgument(line, i) && !written.isEmpty()) {
            const QString value = QString::number(script.argumentValue(line, i));
            const QString shown = decoded(script, argument.written(line));
            if (shown == value)
                parts += value;
            else
                parts += shown + QStringLiteral(" \u2192 ") + value;
        } else if (written.startsWith('"')) {
            parts += u'"';
            parts += decoded(script, argument.text(line));
            parts += u'"';
        } else {
            parts += decoded(script, argument.text(line));
        }
    }
    return parts;
}

QString commandText(const Script &script, const Line &line)
{
    return line.command == Command::None ? decoded(script, line.commandText())
                                         : QString(commandInfo(line.command).name);
}

QString plural(int count, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1StringView(count == 1 ? one : many));
}

} // namespace

QString RowTexts::whatHappens() const
{
    if (misreadings.isEmpty())
        return outcome;
    return outcome + QStringLiteral("; misread: ") + misreadings;
}

QStringList rowHeaders()
{
    return {QStringLiteral("Frame"),   QStringLiteral("Seconds"),   QStringLiteral("Line"),
            QStringLiteral("Command"), QStringLiteral("Arguments"), QStringLiteral("What happens")};
}

QString frameText(double seconds)
{
    const double frame = seconds * FramesPerSecond;
    if (!std::isfinite(frame))
        return QStringLiteral("never");
    if (std::abs(frame) >= 1e12)
        return QString::number(frame, 'g', 6);
    // A time is a float: a frame is whole when it is within the float's precision of it.
    const double whole = std::round(frame);
    if (std::abs(frame - whole) < std::max(1e-6, std::abs(frame) * 1e-6))
        return QString::number(qint64(whole));
    return QString::number(frame, 'f', 2);
}

QString secondsText(double seconds)
{
    if (!std::isfinite(seconds))
        return QStringLiteral("never");
    if (std::abs(seconds) >= 1e12)
        return QString::number(seconds, 'g', 6);
    return QString::number(seconds, 'f', 2);
}

QString objectName(const Script &script, const Play &play, int object)
{
    const GameObject &target = play.objects.at(object);
    if (target.isBoughtVehicle())
        return {};
    return decodeScriptText(script.argumentText(script.lines.at(target.line), 1));
}

QString objectLabel(const Script &script, const Play &play, int object)
{
    const GameObject &target = play.objects.at(object);
    if (target.isBoughtVehicle())
        return QStringLiteral("the bought vehicle");
    if (target.isPlane())
        return QStringLiteral("the plane");
    return quoted(objectName(script, play, object));
}

QString summaryText(const Summary &summary)
{
    QString text =
        plural(summary.objectsCreated, "object created", "objects created") + QStringLiteral(", ") +
        plural(summary.commandsDoingNothing, "command does nothing", "commands do nothing") +
        QStringLiteral(", ") + plural(summary.linesMisread, "line misread", "lines misread");
    if (summary.modelsMissing > 0)
        text += QStringLiteral(", ") + plural(summary.modelsMissing, "object without its model",
                                              "objects without their model");
    if (summary.endLine > 0) {
        text += QStringLiteral("; the reading ends at line %1, which begins with a NUL byte")
                    .arg(summary.endLine);
        if (summary.unreadLines > 0)
            text +=
                QStringLiteral(" (%1 not read)").arg(plural(summary.unreadLines, "line", "lines"));
    }
    if (summary.vehicleRefusedBy > 0)
        text +=
            QStringLiteral("; the bought vehicle is not in slot %1: line %2 filled it first")
                .arg(QString::number(BoughtVehicleSlot), QString::number(summary.vehicleRefusedBy));
    if (summary.vehicleRefusedDestroyedBy > 0)
        text += QStringLiteral(", and its object, destroyed by line %1, still holds the slot")
                    .arg(summary.vehicleRefusedDestroyedBy);
    if (!summary.namesNotChecked.isEmpty())
        text += QStringLiteral("; ") + namesNotCheckedText(summary.namesNotChecked);
    return text;
}

QString misreadingText(const Script &script, const Line &line, const Finding &finding)
{
    const int index = finding.argument;
    switch (finding.what) {
    case Misreading::Cut:
        return QStringLiteral("longer than %1 bytes: the game throws away the other %2 bytes of "
                              "the line")
            .arg(KeptLineBytes)
            .arg(line.raw().size - KeptLineBytes);
    case Misreading::CutAtNul:
        return QStringLiteral("a NUL byte cuts the line: the text after it is lost");
    case Misreading::EndsReading:
        return QStringLiteral("the line begins with a NUL byte: the game stops reading here");
    case Misreading::TimeNotANumber:
        return QStringLiteral("the time %1 is not a number: read as 0")
            .arg(quoted(decoded(script, line.timeText())));
    case Misreading::UnknownCommand:
        return QStringLiteral("no command name matches %1: the line is ignored")
            .arg(quoted(decoded(script, line.commandText())));
    case Misreading::CommandRunsOn:
        return QStringLiteral("%1 is read as %2")
            .arg(quoted(decoded(script, line.commandText())), commandInfo(line.command).name);
    case Misreading::MissingComma:
        return QStringLiteral("no comma after %1: it runs with empty arguments, every number "
                              "read as 0")
            .arg(commandInfo(line.command).name);
    case Misreading::MissingArgument:
        return QStringLiteral("%1 is missing").arg(argumentName(line, index));
    case Misreading::UnclosedQuote:
        return QStringLiteral("the quote of %1 is never closed: it runs to the end of the line")
            .arg(argumentName(line, index));
    case Misreading::InnerQuote:
        return QStringLiteral("%1 holds a quote: read as %2")
            .arg(argumentName(line, index), decodeScriptText(script.argumentText(line, index)));
    case Misreading::NotANumber:
        return QStringLiteral("%1 %2 is not a number: read as %3")
            .arg(argumentName(line, index),
                 quoted(decodeScriptText(script.argumentText(line, index))))
            .arg(script.argumentValue(line, index));
    case Misreading::SlotOutOfRange:
        return QStringLiteral("%1 is %2, outside 0 to %3")
            .arg(argumentName(line, index))
            .arg(script.argumentValue(line, index))
            .arg(SlotCount - 1);
    case Misreading::ReadAsBlank: {
        QStringList bytes;
        for (const char c : bytesReadAsBlanks(script, line))
            bytes << QStringLiteral("0x%1")
                         .arg(uchar(c), 2, 16, QChar(u'0'))
                         .toUpper()
                         .replace(QStringLiteral("0X"), QStringLiteral("0x"));
        return bytes.size() == 1
                   ? QStringLiteral("the byte %1 outside quotes is passed over as a blank")
                         .arg(bytes.constFirst())
                   : QStringLiteral("the bytes %1 outside quotes are passed over as blanks")
                         .arg(bytes.join(QStringLiteral(", ")));
    }
    case Misreading::TabRead:
        return QStringLiteral("a tab in %1 is read as a space: %2")
            .arg(argumentName(line, index),
                 quoted(decodeScriptText(script.argumentText(line, index))));
    }
    return {};
}

QString misreadingsText(const Script &script, const Line &line)
{
    QStringList texts;
    for (const Finding &finding : script.findingsOf(line))
        texts << misreadingText(script, line, finding);
    return texts.join(QStringLiteral("; "));
}

QList<LineProblem> unplayedLineProblems(const Script &script)
{
    QList<LineProblem> problems;
    for (const Line &line : script.lines) {
        if (isUnplayedProblem(line))
            problems.append({line.number, misreadingsText(script, line)});
    }
    return problems;
}

QString reasonText(const Script &script, const Play &play, const Step &step)
{
    const Line &line = script.lines.at(step.line);
    const auto emptyWhy = [&]() -> QString {
        if (step.leftEmptyBy >= 0) {
            const Line &by = script.lines.at(step.leftEmptyBy);
            if (by.command == Command::MoveSlot)
                return QStringLiteral("Move_Slot on line %1 emptied it").arg(by.number);
            // The create meant to fill it created nothing: the row lands on no object.
            return QStringLiteral("the object of line %1 was never created").arg(by.number);
        }
        if (step.emptiedBy >= 0) {
            const GameObject &gone = play.objects.at(step.emptiedBy);
            QString text =
                QStringLiteral("%1 was destroyed at frame %2")
                    .arg(objectLabel(script, play, step.emptiedBy), frameText(gone.destroyedAt));
            // Within a frame (a float a little short of one whole frame counts as one) the
            // server's frame rate decides which runs first.
            if ((double(line.seconds) - gone.destroyedAt) * FramesPerSecond < 0.999)
                text += QStringLiteral(", less than a frame before this line, so the outcome "
                                       "depends on the server's frame rate");
            return text;
        }
        if (step.slot == BoughtVehicleSlot && step.beforeVehicle)
            return QStringLiteral("the bought vehicle is put there only after the lines at time 0");
        return QStringLiteral("nothing was created in it");
    };
    switch (step.reason) {
    case Reason::None:
        return {};
    case Reason::UnknownCommand:
        return QStringLiteral("no command name matches %1")
            .arg(quoted(decoded(script, line.commandText())));
    case Reason::SlotOutOfRange:
        return QStringLiteral("slot %1 is outside 0 to %2").arg(step.slot).arg(SlotCount - 1);
    case Reason::SlotEmpty:
        return QStringLiteral("slot %1 is empty: %2").arg(QString::number(step.slot), emptyWhy());
    case Reason::HostEmpty:
        return QStringLiteral("the host slot %1 is empty: %2")
            .arg(QString::number(step.slot), emptyWhy());
    case Reason::NoName:
        return QStringLiteral("the preset name is empty");
    case Reason::SameSlot:
        return QStringLiteral("it moves slot %1 into itself").arg(step.slot);
    case Reason::NeverRuns:
        return QStringLiteral("the game runs no line at %1 seconds or later")
            .arg(QString::number(double(LastSeconds), 'f', 0));
    case Reason::NoPreset:
    case Reason::NoGeneric:
    case Reason::NoModel:
        return nameText(script, play, step);
    }
    return {};
}

QString nameText(const Script &script, const Play &play, const Step &step)
{
    const Line &line = script.lines.at(step.line);
    const QByteArray name = script.argumentText(line, 1).toByteArray();
    NameFault fault;
    if (step.reason == Reason::NoPreset)
        fault = play.presetFaults.value(name);
    else if (step.reason == Reason::NoModel)
        fault = play.modelFaults.value(name);
    else if (step.reason == Reason::NoGeneric)
        fault.what = NameFault::What::NoGenericCinematic;
    return nameFaultText(fault, play.namesDirectory);
}

QString outcomeText(const Script &script, const Play &play, const Step &step)
{
    const Line &line = script.lines.at(step.line);
    const auto text = [&](int argument) {
        return quoted(decodeScriptText(script.argumentText(line, argument)));
    };
    // The object the step acts on, named by the slot it acts on.
    const QString acted =
        step.object >= 0 ? slotPhrase(script, play, step.slot, step.object) : QString();
    // "at the "Cargo" bone of slot 1 (the plane)"; preposition "at" or "to".
    const auto atBone = [&](const char *preposition, int boneArgument) {
        const QString bone = decodeScriptText(script.argumentText(line, boneArgument));
        const QString host = slotPhrase(script, play, step.hostSlot, step.host);
        const QLatin1StringView word(preposition);
        return bone.isEmpty()
                   ? QStringLiteral("%1 %2").arg(word, host)
                   : QStringLiteral("%1 the %2 bone of %3").arg(word, quoted(bone), host);
    };
    const auto forgets = [&](int slot) {
        const GameObject &old = play.objects.at(step.forgotten);
        return QStringLiteral("slot %1 forgets %2%3, which stays in the world")
            .arg(QString::number(slot), objectLabel(script, play, step.forgotten),
                 old.isBoughtVehicle()
                     ? QString()
                     : QStringLiteral(" of line %1").arg(script.lines.at(old.line).number));
    };

    switch (step.effect) {
    case Effect::Created: {
        const bool inSlot = play.objects.at(step.object).slot >= 0;
        const QString what = script.argumentText(line, 1).isEmpty()
                                 ? QStringLiteral("a cinematic object without a model")
                                 : text(1);
        QString result = inSlot ? QStringLiteral("creates %1 in slot %2").arg(what).arg(step.slot)
                                : QStringLiteral("creates %1").arg(what);
        if (step.atController)
            result += QStringLiteral(" at the cinematic controller (the host slot %1 reads past "
                                     "the %1 slots)")
                          .arg(SlotCount);
        else if (line.command == Command::CreateRealObject)
            result += u' ' + (step.host >= 0 ? atBone("at", 3) : QStringLiteral("at the airstrip"));
        if (!inSlot)
            result += QStringLiteral("; slot %1 is outside 0 to %2, so it is kept in no slot and "
                                     "no line can name it")
                          .arg(step.slot)
                          .arg(SlotCount - 1);
        if (step.forgotten >= 0)
            result += QStringLiteral("; ") + forgets(step.slot);
        if (step.reason == Reason::NoModel)
            result += QStringLiteral("; it shows nothing: ") + nameText(script, play, step);
        return result;
    }
    case Effect::Attached:
        return QStringLiteral("attaches %1 %2").arg(acted, atBone("to", 2));
    case Effect::Released:
        return QStringLiteral("releases %1").arg(acted);
    case Effect::Destroyed:
        return QStringLiteral("destroys %1 at the end of frame %2")
            .arg(acted, frameText(line.seconds));
    case Effect::ScriptAttached:
        return QStringLiteral("attaches the script %1 to %2").arg(text(1), acted);
    case Effect::Played:
        if (line.command == Command::PlayAnimation)
            return QStringLiteral("plays the animation %1 on %2").arg(text(1), acted);
        if (step.host >= 0)
            return QStringLiteral("plays the sound %1 %2").arg(text(0), atBone("at", 2));
        if (!script.argumentText(line, 1).isEmpty())
            return QStringLiteral("plays the sound %1 without a host, as a 2D sound: the host "
                                  "slot %2 is outside 0 to %3")
                .arg(text(0))
                .arg(step.hostSlot)
                .arg(SlotCount - 1);
        return QStringLiteral("plays the sound %1").arg(text(0));
    case Effect::Moved: {
        if (step.object < 0)
            return QStringLiteral("empties slot %1, as slot %2 is empty; %3")
                .arg(step.slot)
                .arg(step.hostSlot)
                .arg(forgets(step.slot));
        QString result = QStringLiteral("moves %1 into slot %2")
                             .arg(slotPhrase(script, play, step.hostSlot, step.object))
                             .arg(step.slot);
        if (step.forgotten >= 0)
            result += QStringLiteral("; ") + forgets(step.slot);
        return result;
    }
    case Effect::KeptOnPlane:
        return QStringLiteral("keeps the bought vehicle on the plane: clearing run");
    case Effect::NotFollowed:
        return QStringLiteral("runs; Tarvex does not follow what %1 does")
            .arg(commandInfo(line.command).name);
    case Effect::Nothing:
        if (step.reason == Reason::NoPreset || step.reason == Reason::NoGeneric)
            return QStringLiteral("creates nothing: %1").arg(reasonText(script, play, step));
        return QStringLiteral("nothing (%1)").arg(reasonText(script, play, step));
    }
    return {};
}

RowTexts leadingRowTexts(const Script &script, const Step &step)
{
    const Line &line = script.lines.at(step.line);
    RowTexts row;
    row.frame = frameText(line.seconds);
    row.seconds = secondsText(line.seconds);
    row.line = QString::number(line.number);
    row.command = commandText(script, line);
    row.arguments = argumentsText(script, line);
    return row;
}

namespace {

// The rest of a row, after its leading texts.
void completeRow(const Script &script, const Play &play, const Step &step, RowTexts &row)
{
    const Line &line = script.lines.at(step.line);
    row.outcome = outcomeText(script, play, step);
    // The clearing run's ";-1" is what the user chose, not a misreading.
    const bool chosen = step.effect == Effect::KeptOnPlane;
    row.misreadings = chosen ? QString() : misreadingsText(script, line);
    // An object without its model shows nothing, as a line that creates nothing.
    row.doesNothing =
        step.doesNothing() || (step.effect == Effect::Created && step.reason == Reason::NoModel);
    row.misread = line.misread() && !chosen;
}

} // namespace

RowTexts rowTexts(const Script &script, const Play &play, const Step &step)
{
    RowTexts row = leadingRowTexts(script, step);
    completeRow(script, play, step, row);
    return row;
}

RowTextMaker::RowTextMaker(const Script &script, const Play &play) : m_script(script), m_play(play)
{
}

RowTexts RowTextMaker::leading(const Step &step)
{
    const Line &line = m_script.lines.at(step.line);
    RowTexts row;
    if (const quint32 bits = std::bit_cast<quint32>(line.seconds); m_timeBits != bits) {
        m_timeBits = bits;
        m_frame = frameText(line.seconds);
        m_seconds = secondsText(line.seconds);
    }
    row.frame = m_frame;
    row.seconds = m_seconds;
    row.line = QString::number(line.number);
    // Everything after the time decides the command and its arguments.
    const qsizetype afterTime = line.timeStart + line.timeSize;
    const QByteArrayView tail =
        m_script.view(line.kept()).sliced(std::min<qsizetype>(afterTime, line.keptSize));
    for (const Repeated &known : m_recent) {
        if (known.made && QByteArrayView(known.tail) == tail) {
            row.command = known.command;
            row.arguments = known.arguments;
            return row;
        }
    }
    row.command = commandText(m_script, line);
    row.arguments = argumentsText(m_script, line);
    Repeated &made = m_recent[m_next];
    m_next = (m_next + 1) % m_recent.size();
    made = {tail.toByteArray(), row.command, row.arguments, true};
    return row;
}

RowTexts RowTextMaker::row(const Step &step)
{
    RowTexts row = leading(step);
    completeRow(m_script, m_play, step, row);
    return row;
}

} // namespace tarvex::game
