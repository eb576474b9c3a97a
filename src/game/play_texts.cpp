/*
 * Puts what each played line does into English, as the texts of one table row per step. The
 * outcome comes from the effect of the step, with the reason where nothing or less than asked came
 * about, and the misreadings of the line are joined on behind. Helpers whose names begin with add
 * append to a string the caller owns. The free functions make each row afresh; RowTextMaker makes
 * the same texts but keeps those of the last time and of recent commands, so that rows asked for
 * in playing order repeat less work.
 */
#include "play_texts.h"

#include "code_page.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <iterator>

namespace tarvex::game {

namespace {

// The texts of the rows are made by appending to one string, with no pattern to fill in: a long
// script makes hundreds of thousands of them, and a name of the script may hold "%1".
void addNumber(QString &text, long long number)
{
    // A long long takes at most 20 characters with its sign, so to_chars always has room and its
    // error needs no test.
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    text += QLatin1StringView(digits, end);
}

void addQuoted(QString &text, QByteArrayView bytes)
{
    text += u'"';
    appendScriptText(text, bytes);
    text += u'"';
}

QString quoted(QByteArrayView bytes)
{
    QString text;
    addQuoted(text, bytes);
    return text;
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
    // An argument past the known ones counts as text. Only the upper end is tested, so index must
    // not be negative; the cast to size_t relies on it.
    return index < int(known.size()) && known[size_t(index)].kind != ArgumentKind::Text;
}

void addObjectLabel(QString &text, const Script &script, const Play &play, int object)
{
    // The bought vehicle is tested first: the game hands it over, so there is no creating line to
    // look up for it. For the others, argument 1 of the creating line, a preset or a model, is the
    // name. object must be a valid index into play.objects.
    const GameObject &target = play.objects.at(object);
    if (target.isBoughtVehicle())
        text += QLatin1StringView("the bought vehicle");
    else if (target.isPlane())
        text += QLatin1StringView("the plane");
    else
        addQuoted(text, script.argumentText(script.lines.at(target.line), 1));
}

// "slot 1 (the plane)"; the slot alone when it names no object.
void addSlotPhrase(QString &text, const Script &script, const Play &play, int slot, int object)
{
    text += QLatin1StringView("slot ");
    addNumber(text, slot);
    if (object >= 0) {
        text += QLatin1StringView(" (");
        addObjectLabel(text, script, play, object);
        text += u')';
    }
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
        // A number shows as written, with the value the game reads beside it only where the two
        // differ: "3" stays "3", "007" becomes "007 → 7" and "abc" becomes "abc → 0". An empty one
        // is left blank, so that it does not look like a written 0.
        if (isNumberArgument(line, i) && !written.isEmpty()) {
            const QString value = QString::number(script.argumentValue(line, i));
            const QString shown = decoded(script, argument.written(line));
            if (shown == value)
                parts += value;
            else
                parts += shown + QStringLiteral(" \u2192 ") + value;
        } else if (written.startsWith('"')) {
            // The text has lost its outer quotes and addQuoted() puts back both, so an argument
            // whose quote was never closed also shows with two.
            addQuoted(parts, script.view(argument.text(line)));
        } else {
            appendScriptText(parts, script.view(argument.text(line)));
        }
    }
    return parts;
}

// A matched command shows the name from the command table, not what the line says, so a name that
// runs on looks normal here and only its misreading tells of it. commandInfo() is not asked about
// Command::None.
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

// An outcome without misreadings stands alone. RowTextMaker::row() with an index writes the same
// "; misread: " itself, so the two must change together.
QString RowTexts::whatHappens() const
{
    if (misreadings.isEmpty())
        return outcome;
    return outcome + QStringLiteral("; misread: ") + misreadings;
}

// The first five stand in the order in which leadingSizes() returns its sizes; a column that moves
// has to move in both.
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
    // Taken out before the rounding below, whose result is cast to a qint64 and would not fit
    // there for a very large float.
    if (std::abs(frame) >= 1e12)
        return QString::number(frame, 'g', 6);
    // A time is a float: a frame is whole when it is within the float's precision of it.
    const double whole = std::round(frame);
    // The float nearest to 0.1 s gives 3.00000004 frames, within the tolerance of 3e-6, and shows
    // as "3"; 0.05 s gives 1.5 and shows as "1.50". The floor of 1e-6 serves frames near 0, where
    // the relative tolerance shrinks to nothing.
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
    // Empty because no line names the bought vehicle. The plane is not singled out here as it is
    // in the label: it gives the name its line creates it by.
    if (target.isBoughtVehicle())
        return {};
    return decodeScriptText(script.argumentText(script.lines.at(target.line), 1));
}

QString objectLabel(const Script &script, const Play &play, int object)
{
    QString text;
    addObjectLabel(text, script, play, object);
    return text;
}

// The three counts are given even when they are 0, the later clauses only when there is something
// to say: "2 objects created, 0 commands do nothing, 1 line misread". A line number of 0 means
// that there is no such line, as script lines are counted from 1.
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
    // Carries on the sentence about the line that filled the slot: "its object" refers to that
    // line, so this needs vehicleRefusedBy to be set as well.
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
            .arg(quoted(script.view(line.timeText())));
    case Misreading::UnknownCommand:
        return QStringLiteral("no command name matches %1: the line is ignored")
            .arg(quoted(script.view(line.commandText())));
    case Misreading::CommandRunsOn:
        // One arg() call with all the texts fills the places in a single pass, so a "%2" inside
        // the script's own text is not filled in again. A chain of calls would not give that.
        return QStringLiteral("%1 is read as %2")
            .arg(quoted(script.view(line.commandText())), commandInfo(line.command).name);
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
            .arg(argumentName(line, index), quoted(script.argumentText(line, index)),
                 QString::number(script.argumentValue(line, index)));
    case Misreading::SlotOutOfRange:
        return QStringLiteral("%1 is %2, outside 0 to %3")
            .arg(argumentName(line, index))
            .arg(script.argumentValue(line, index))
            .arg(SlotCount - 1);
    case Misreading::ReadAsBlank: {
        QStringList bytes;
        // The cast to uchar keeps a byte from 0x80 up from turning negative where char is signed.
        // toUpper() raises the x as well, so it is set back: the byte 0xE9 goes through "0xe9" and
        // "0XE9" to "0xE9".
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
            .arg(argumentName(line, index), quoted(script.argumentText(line, index)));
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

namespace {

// Why the slot a step acts on is empty.
void addEmptyWhy(QString &text, const Script &script, const Play &play, const Step &step)
{
    const Line &line = script.lines.at(step.line);
    // The first cause that is set wins. leftEmptyBy is an index into script.lines and emptiedBy
    // one into play.objects; below 0 each means none. Only when both are unset does the slot count
    // as never filled or, for slot 3, as still waiting for the bought vehicle.
    if (step.leftEmptyBy >= 0) {
        const Line &by = script.lines.at(step.leftEmptyBy);
        if (by.command == Command::MoveSlot) {
            text += QLatin1StringView("Move_Slot on line ");
            addNumber(text, by.number);
            text += QLatin1StringView(" emptied it");
        } else {
            // The create meant to fill it created nothing: the row lands on no object.
            text += QLatin1StringView("the object of line ");
            addNumber(text, by.number);
            text += QLatin1StringView(" was never created");
        }
    } else if (step.emptiedBy >= 0) {
        const GameObject &gone = play.objects.at(step.emptiedBy);
        addObjectLabel(text, script, play, step.emptiedBy);
        text += QLatin1StringView(" was destroyed at frame ");
        // destroyedAt is in seconds. An object destroyed at 2 s shows frame 60; a line at 2.02 s
        // comes 0.6 of a frame later and gets the note below, one at 2.1 s comes three frames
        // later and does not.
        text += frameText(gone.destroyedAt);
        // Within a frame (a float a little short of one whole frame counts as one) the server's
        // frame rate decides which runs first.
        if ((double(line.seconds) - gone.destroyedAt) * FramesPerSecond < 0.999)
            text += QLatin1StringView(", less than a frame before this line, so the outcome "
                                      "depends on the server's frame rate");
    } else if (step.slot == BoughtVehicleSlot && step.beforeVehicle) {
        text += QLatin1StringView("the bought vehicle is put there only after the lines at time 0");
    } else {
        text += QLatin1StringView("nothing was created in it");
    }
}

// Appends a clause with no capital and no full stop, so that it can follow a colon or stand in
// brackets; Reason::None appends nothing.
void addReason(QString &text, const Script &script, const Play &play, const Step &step)
{
    const Line &line = script.lines.at(step.line);
    switch (step.reason) {
    case Reason::None:
        return;
    case Reason::UnknownCommand:
        text += QLatin1StringView("no command name matches ");
        addQuoted(text, script.view(line.commandText()));
        return;
    case Reason::SlotOutOfRange:
        text += QLatin1StringView("slot ");
        addNumber(text, step.slot);
        text += QLatin1StringView(" is outside 0 to ");
        addNumber(text, SlotCount - 1);
        return;
    case Reason::SlotEmpty:
        text += QLatin1StringView("slot ");
        addNumber(text, step.slot);
        text += QLatin1StringView(" is empty: ");
        addEmptyWhy(text, script, play, step);
        return;
    case Reason::HostEmpty:
        text += QLatin1StringView("the host slot ");
        addNumber(text, step.slot);
        text += QLatin1StringView(" is empty: ");
        addEmptyWhy(text, script, play, step);
        return;
    case Reason::NoName:
        text += QLatin1StringView("the preset name is empty");
        return;
    case Reason::SameSlot:
        text += QLatin1StringView("it moves slot ");
        addNumber(text, step.slot);
        text += QLatin1StringView(" into itself");
        return;
    case Reason::NeverRuns:
        text += QLatin1StringView("the game runs no line at ");
        text += QString::number(double(LastSeconds), 'f', 0);
        text += QLatin1StringView(" seconds or later");
        return;
    case Reason::NoPreset:
    case Reason::NoGeneric:
    case Reason::NoModel:
        text += nameText(script, play, step);
        return;
    }
}

} // namespace

QString reasonText(const Script &script, const Play &play, const Step &step)
{
    QString text;
    addReason(text, script, play, step);
    return text;
}

// Rebuilds the message from the faults the play recorded, looked up by the bytes of argument 1,
// which is the preset or the model. Any other reason, or a name with no recorded fault, leaves the
// fault at None and gives an empty text.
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

namespace {

// Appends the outcome, one case for each effect. What the fields of the step mean depends on the
// effect: for a create, slot is the one the line fills and hostSlot the one it creates at; for a
// move, hostSlot is the slot moved from and slot the one moved into. An object index below 0 means
// none.
void addOutcome(QString &text, const Script &script, const Play &play, const Step &step)
{
    const Line &line = script.lines.at(step.line);
    const auto add = [&text](QLatin1StringView words) { text += words; };
    const auto number = [&text](long long value) { addNumber(text, value); };
    const auto argument = [&](int index) { addQuoted(text, script.argumentText(line, index)); };
    // The object the step acts on, named by the slot it acts on.
    const auto acted = [&] {
        if (step.object >= 0)
            addSlotPhrase(text, script, play, step.slot, step.object);
    };
    // "at the "Cargo" bone of slot 1 (the plane)"; preposition "at" or "to".
    const auto atBone = [&](QLatin1StringView preposition, int boneArgument) {
        const QByteArrayView bone = script.argumentText(line, boneArgument);
        add(preposition);
        // An empty bone name leaves the bone out: "at slot 1 (the plane)".
        if (!bone.isEmpty()) {
            add(QLatin1StringView(" the "));
            addQuoted(text, bone);
            add(QLatin1StringView(" bone of"));
        }
        text += u' ';
        addSlotPhrase(text, script, play, step.hostSlot, step.host);
    };
    // "slot 8 forgets "CnC_GDI_Orca" of line 12, which stays in the world"
    const auto forgets = [&](int slot) {
        // Needs step.forgotten to be a valid index, since the lookup is not guarded here. The line
        // is left out below for the bought vehicle, which no line created.
        const GameObject &old = play.objects.at(step.forgotten);
        add(QLatin1StringView("slot "));
        number(slot);
        add(QLatin1StringView(" forgets "));
        addObjectLabel(text, script, play, step.forgotten);
        if (!old.isBoughtVehicle()) {
            add(QLatin1StringView(" of line "));
            number(script.lines.at(old.line).number);
        }
        add(QLatin1StringView(", which stays in the world"));
    };

    switch (step.effect) {
    case Effect::Created: {
        // A create outside 0 to 39 still makes its object, whose own slot is then negative: with
        // slot 45 the text names no slot at first and explains the 45 after the place.
        const bool inSlot = play.objects.at(step.object).slot >= 0;
        add(QLatin1StringView("creates "));
        if (script.argumentText(line, 1).isEmpty())
            add(QLatin1StringView("a cinematic object without a model"));
        else
            argument(1);
        if (inSlot) {
            add(QLatin1StringView(" in slot "));
            number(step.slot);
        }
        if (step.atController) {
            add(QLatin1StringView(" at the cinematic controller (the host slot "));
            number(SlotCount);
            add(QLatin1StringView(" reads past the "));
            number(SlotCount);
            add(QLatin1StringView(" slots)"));
        } else if (line.command == Command::CreateRealObject) {
            text += u' ';
            if (step.host >= 0)
                atBone(QLatin1StringView("at"), 3);
            else
                add(QLatin1StringView("at the airstrip"));
        }
        if (!inSlot) {
            add(QLatin1StringView("; slot "));
            number(step.slot);
            add(QLatin1StringView(" is outside 0 to "));
            number(SlotCount - 1);
            add(QLatin1StringView(", so it is kept in no slot and no line can name it"));
        }
        if (step.forgotten >= 0) {
            add(QLatin1StringView("; "));
            forgets(step.slot);
        }
        // The object exists all the same, so the row still reads as a create; setRowFlags()
        // nevertheless marks it as doing nothing.
        if (step.reason == Reason::NoModel) {
            add(QLatin1StringView("; it shows nothing: "));
            text += nameText(script, play, step);
        }
        return;
    }
    case Effect::Attached:
        add(QLatin1StringView("attaches "));
        acted();
        text += u' ';
        atBone(QLatin1StringView("to"), 2);
        return;
    case Effect::Released:
        add(QLatin1StringView("releases "));
        acted();
        return;
    case Effect::Destroyed:
        add(QLatin1StringView("destroys "));
        acted();
        add(QLatin1StringView(" at the end of frame "));
        text += frameText(line.seconds);
        return;
    case Effect::ScriptAttached:
        add(QLatin1StringView("attaches the script "));
        argument(1);
        add(QLatin1StringView(" to "));
        acted();
        return;
    case Effect::Played:
        // Two commands share this effect and keep their name in different places: the animation in
        // argument 1, the sound in argument 0, before its host slot.
        if (line.command == Command::PlayAnimation) {
            add(QLatin1StringView("plays the animation "));
            argument(1);
            add(QLatin1StringView(" on "));
            acted();
            return;
        }
        add(QLatin1StringView("plays the sound "));
        argument(0);
        // Three cases: a host gives the bone phrase; no host but a written argument 1 means that
        // its number is outside 0 to 39; an empty argument 1 adds nothing.
        if (step.host >= 0) {
            text += u' ';
            atBone(QLatin1StringView("at"), 2);
        } else if (!script.argumentText(line, 1).isEmpty()) {
            add(QLatin1StringView(" without a host, as a 2D sound: the host slot "));
            number(step.hostSlot);
            add(QLatin1StringView(" is outside 0 to "));
            number(SlotCount - 1);
        }
        return;
    case Effect::Moved:
        // Moving from an empty slot clears the one moved into, so the text is about what that slot
        // forgets. forgets() is called without a test here, so such a step must have forgotten
        // set.
        if (step.object < 0) {
            add(QLatin1StringView("empties slot "));
            number(step.slot);
            add(QLatin1StringView(", as slot "));
            number(step.hostSlot);
            add(QLatin1StringView(" is empty; "));
            forgets(step.slot);
            return;
        }
        add(QLatin1StringView("moves "));
        addSlotPhrase(text, script, play, step.hostSlot, step.object);
        add(QLatin1StringView(" into slot "));
        number(step.slot);
        if (step.forgotten >= 0) {
            add(QLatin1StringView("; "));
            forgets(step.slot);
        }
        return;
    case Effect::KeptOnPlane:
        add(QLatin1StringView("keeps the bought vehicle on the plane: clearing run"));
        return;
    case Effect::NotFollowed:
        add(QLatin1StringView("runs; Tarvex does not follow what "));
        add(commandInfo(line.command).name);
        add(QLatin1StringView(" does"));
        return;
    case Effect::Nothing:
        if (step.reason == Reason::NoPreset || step.reason == Reason::NoGeneric) {
            add(QLatin1StringView("creates nothing: "));
            addReason(text, script, play, step);
            return;
        }
        add(QLatin1StringView("nothing ("));
        addReason(text, script, play, step);
        text += u')';
        return;
    }
}

} // namespace

QString outcomeText(const Script &script, const Play &play, const Step &step)
{
    QString text;
    addOutcome(text, script, play, step);
    return text;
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

// The clearing run's ";-1" is what the user chose, not a misreading.
bool misreadOnPurpose(const Step &step)
{
    return step.effect == Effect::KeptOnPlane;
}

void setRowFlags(const Line &line, const Step &step, RowTexts &row)
{
    // An object without its model shows nothing, as a line that creates nothing.
    row.doesNothing =
        step.doesNothing() || (step.effect == Effect::Created && step.reason == Reason::NoModel);
    // Must agree with completeRow(), which leaves the misreadings empty in the same case, so that
    // no row is marked misread without a text to say why.
    row.misread = line.misread() && !misreadOnPurpose(step);
}

// The rest of a row, after its leading texts.
void completeRow(const Script &script, const Play &play, const Step &step, RowTexts &row)
{
    const Line &line = script.lines.at(step.line);
    row.outcome = outcomeText(script, play, step);
    row.misreadings = misreadOnPurpose(step) ? QString() : misreadingsText(script, line);
    setRowFlags(line, step, row);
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

void RowTextMaker::makeTimeTexts(const Line &line)
{
    // Compares the bits and not the floats, so only an identical time reuses the texts. Rows in
    // playing order that share a time then format it once.
    if (const quint32 bits = std::bit_cast<quint32>(line.seconds); m_timeBits != bits) {
        m_timeBits = bits;
        m_frame = frameText(line.seconds);
        m_seconds = secondsText(line.seconds);
    }
}

const RowTextMaker::Repeated &RowTextMaker::commandTexts(const Line &line)
{
    // Everything after the time decides the command and its arguments.
    const qsizetype afterTime = line.timeStart + line.timeSize;
    // The minimum keeps sliced() from starting past the end of the kept bytes. "5 Destroy_Object,
    // 2" and "6 Destroy_Object, 2" have the same tail, " Destroy_Object, 2", and so share one
    // entry.
    const QByteArrayView tail =
        m_script.view(line.kept()).sliced(std::min<qsizetype>(afterTime, line.keptSize));
    for (const Repeated &known : m_recent) {
        // made tells an entry never filled from one with an empty tail, which would otherwise
        // match and give texts nobody made.
        if (known.made && QByteArrayView(known.tail) == tail)
            return known;
    }
    // The entries are overwritten in turn, oldest first. The reference returned therefore holds
    // only until as many new tails have come as m_recent has entries, so what is needed from it
    // must be taken before further lines are asked for.
    Repeated &made = m_recent[m_next];
    m_next = (m_next + 1) % m_recent.size();
    made = {tail.toByteArray(), commandText(m_script, line), argumentsText(m_script, line), true};
    return made;
}

RowTexts RowTextMaker::leading(const Step &step)
{
    const Line &line = m_script.lines.at(step.line);
    makeTimeTexts(line);
    const Repeated &texts = commandTexts(line);
    RowTexts row;
    row.frame = m_frame;
    row.seconds = m_seconds;
    row.line = QString::number(line.number);
    row.command = texts.command;
    row.arguments = texts.arguments;
    return row;
}

const Step &RowTextMaker::stepInTurn(qsizetype index) const
{
    const QList<Step> &steps = m_play.steps;
    if (index + 2 * FetchAhead < steps.size())
        fetchLineEntry(m_script, steps.at(index + 2 * FetchAhead).line);
    if (index + FetchAhead < steps.size())
        fetchLineBytes(m_script, steps.at(index + FetchAhead).line);
    return steps.at(index);
}

std::array<qsizetype, 5> RowTextMaker::leadingSizes(qsizetype index)
{
    const Line &line = m_script.lines.at(stepInTurn(index).line);
    makeTimeTexts(line);
    const Repeated &texts = commandTexts(line);
    qsizetype digits = 1; // a line number is positive
    // Counts the digits without making the text: 1234 leaves 123, 12 and 1 on the way, three
    // digits more than the first, so 4.
    for (int rest = line.number / 10; rest != 0; rest /= 10)
        ++digits;
    return {m_frame.size(), m_seconds.size(), digits, texts.command.size(), texts.arguments.size()};
}

RowTexts RowTextMaker::row(const Step &step)
{
    RowTexts row = leading(step);
    completeRow(m_script, m_play, step, row);
    return row;
}

// Appends the last column to whatHappens without emptying it first, so a caller that reuses the
// string has to clear it; the other five columns come in the result.
RowTextMaker::RowInTurn RowTextMaker::row(qsizetype index, QString &whatHappens)
{
    const Step &step = stepInTurn(index);
    const Line &line = m_script.lines.at(step.line);
    makeTimeTexts(line);
    const Repeated &texts = commandTexts(line);
    m_lineNumber.resize(0);
    addNumber(m_lineNumber, line.number);
    addOutcome(whatHappens, m_script, m_play, step);
    if (line.misread() && !misreadOnPurpose(step)) {
        whatHappens += QLatin1StringView("; misread: ");
        whatHappens += misreadingsText(m_script, line);
    }
    RowTexts flags;
    setRowFlags(line, step, flags);
    return {{m_frame, m_seconds, m_lineNumber, texts.command, texts.arguments},
            flags.doesNothing,
            flags.misread};
}

} // namespace tarvex::game
