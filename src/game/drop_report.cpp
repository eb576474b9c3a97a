#include "drop_report.h"

#include "play_texts.h"

namespace tarvex::game {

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
        if (step.effect == Effect::Created)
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
    const Step &lost = play.steps.at(count.firstLost);
    QString why;
    if (lost.emptiedBy >= 0 && (lost.reason == Reason::HostEmpty || lost.reason == Reason::SlotEmpty)) {
        const GameObject &gone = play.objects.at(lost.emptiedBy);
        why = QStringLiteral("%1 is gone after frame %2")
                  .arg(objectLabel(script, play, lost.emptiedBy), frameText(gone.destroyedAt));
    } else {
        why = reasonText(script, play, lost);
    }
    const QString drops = count.asked == 1 ? QStringLiteral("drop") : QStringLiteral("drops");
    if (count.appear == 0) {
        if (count.asked == 1)
            return QStringLiteral("The drop will not appear in the game: %1.").arg(why);
        return QStringLiteral("None of the %1 drops will appear in the game: %2.")
            .arg(QString::number(count.asked), why);
    }
    return QStringLiteral("Only %1 of the %2 %3 will appear in the game: %4.")
        .arg(QString::number(count.appear), QString::number(count.asked), drops, why);
}

} // namespace tarvex::game
