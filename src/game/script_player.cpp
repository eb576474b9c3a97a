#include "script_player.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tarvex::game {

namespace {

class Player
{
public:
    explicit Player(const Script &script) : script(script)
    {
        held.fill(-1);
        lastObject.fill(-1);
    }

    Play play()
    {
        std::vector<int> order;
        order.reserve(size_t(script.lines.size()));
        for (int i = 0; i < int(script.lines.size()); ++i) {
            if (script.lines.at(i).plays())
                order.push_back(i);
        }
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
            return script.lines.at(a).seconds < script.lines.at(b).seconds;
        });

        result.steps.reserve(qsizetype(order.size()));
        bool timeSet = false;
        for (const int index : order) {
            const double seconds = script.lines.at(index).seconds;
            if (!timeSet || seconds != now) {
                endFrame();
                // The game puts the bought vehicle into slot 3 once the lines at time 0 have run.
                if (seconds > 0)
                    placeBoughtVehicle();
                now = seconds;
                timeSet = true;
            }
            result.steps.append(run(index));
        }
        endFrame();
        placeBoughtVehicle();

        Summary &summary = result.summary;
        for (const Step &step : std::as_const(result.steps)) {
            summary.objectsCreated += step.effect == Effect::Created;
            summary.commandsDoingNothing += step.doesNothing();
        }
        summary.commands = int(result.steps.size());
        summary.linesMisread = script.misreadLines();
        summary.endLine = script.endLine;
        if (script.endLine > 0)
            summary.unreadLines = int(script.lines.size()) - script.endLine;
        return std::move(result);
    }

private:
    // Objects destroyed during the frame leave their slots at its end.
    void endFrame()
    {
        for (const int object : pendingDestroys) {
            for (int &slotObject : held) {
                if (slotObject == object)
                    slotObject = -1;
            }
            for (Attachment &attachment : result.attachments) {
                if ((attachment.object == object || attachment.host == object) &&
                    attachment.to == NeverDestroyed)
                    attachment.to = result.objects.at(object).destroyedAt;
            }
        }
        pendingDestroys.clear();
    }

    void placeBoughtVehicle()
    {
        if (result.boughtVehicle >= 0)
            return;
        GameObject vehicle;
        vehicle.slot = 3;
        vehicle.createdAt = 0;
        result.boughtVehicle = int(result.objects.size());
        result.objects.append(vehicle);
        held[3] = result.boughtVehicle;
        lastObject[3] = result.boughtVehicle;
    }

    // Checks that the slot is one of the 40 and names an object; fills in the step if not.
    int objectIn(long long slot, Step &step, Reason emptyReason)
    {
        step.slot = int(std::clamp<long long>(slot, INT_MIN, INT_MAX));
        if (slot < 0 || slot >= SlotCount) {
            step.reason = Reason::SlotOutOfRange;
            return -1;
        }
        const int object = held[size_t(slot)];
        if (object < 0) {
            step.reason = emptyReason;
            step.emptiedBy = lastObject[size_t(slot)];
        }
        return object;
    }

    void create(const Line &line, int index, Step &step, int host)
    {
        const int slot = step.slot;
        GameObject object;
        object.slot = slot;
        object.line = index;
        object.createdBy = line.command;
        object.createdAt = now;
        object.host = host;
        step.effect = Effect::Created;
        step.object = int(result.objects.size());
        step.forgotten = held[size_t(slot)];
        step.host = host;
        result.objects.append(object);
        held[size_t(slot)] = step.object;
        lastObject[size_t(slot)] = step.object;
    }

    void closeAttachment(int object, int releasedBy)
    {
        for (Attachment &attachment : result.attachments) {
            if (attachment.object == object && attachment.to == NeverDestroyed) {
                attachment.to = now;
                attachment.releasedBy = releasedBy;
            }
        }
    }

    Step run(int index)
    {
        const Line &line = script.lines.at(index);
        Step step;
        step.line = index;
        step.beforeVehicle = now == 0;
        if (line.kind != LineKind::Command) {
            step.reason = Reason::UnknownCommand;
            return step;
        }
        if (!line.hasComma) {
            step.reason = Reason::ArgumentsLost;
            return step;
        }
        const auto value = [&](int argument) { return script.argumentValue(line, argument); };
        const auto given = [&](int argument) {
            return !script.argumentText(line, argument).isEmpty();
        };

        switch (line.command) {
        case Command::CreateObject:
        case Command::CreateRealObject: {
            step.slot = int(std::clamp<long long>(value(0), INT_MIN, INT_MAX));
            if (value(0) < 0 || value(0) >= SlotCount) {
                step.reason = Reason::SlotOutOfRange;
                break;
            }
            if (!given(1)) {
                step.reason = Reason::NoName;
                break;
            }
            int host = -1;
            if (line.command == Command::CreateRealObject && given(2)) {
                Step hostCheck;
                host = objectIn(value(2), hostCheck, Reason::HostEmpty);
                if (host < 0) {
                    step.reason = hostCheck.reason;
                    step.slot = hostCheck.slot;
                    step.emptiedBy = hostCheck.emptiedBy;
                    break;
                }
            }
            create(line, index, step, host);
            break;
        }
        case Command::DestroyObject: {
            const int object = objectIn(value(0), step, Reason::SlotEmpty);
            if (object < 0)
                break;
            step.effect = Effect::Destroyed;
            step.object = object;
            GameObject &target = result.objects[object];
            if (target.destroyedBy < 0) {
                target.destroyedAt = now;
                target.destroyedBy = index;
                pendingDestroys.push_back(object);
            }
            break;
        }
        case Command::PlayAnimation: {
            step.object = objectIn(value(0), step, Reason::SlotEmpty);
            if (step.object >= 0)
                step.effect = Effect::Played;
            break;
        }
        case Command::PlayAudio: {
            if (given(1)) {
                step.host = objectIn(value(1), step, Reason::HostEmpty);
                if (step.host < 0)
                    break;
            }
            step.effect = Effect::Played;
            break;
        }
        case Command::AttachToBone: {
            const int object = objectIn(value(0), step, Reason::SlotEmpty);
            if (object < 0)
                break;
            step.object = object;
            const long long hostSlot = value(1);
            if (hostSlot < 0 || hostSlot >= SlotCount) {
                step.effect = Effect::Released;
                closeAttachment(object, index);
                break;
            }
            Step hostCheck;
            const int host = objectIn(hostSlot, hostCheck, Reason::HostEmpty);
            if (host < 0) {
                step.reason = hostCheck.reason;
                step.slot = hostCheck.slot;
                step.emptiedBy = hostCheck.emptiedBy;
                break;
            }
            closeAttachment(object, index);
            step.effect = Effect::Attached;
            step.host = host;
            Attachment attachment;
            attachment.object = object;
            attachment.host = host;
            attachment.line = index;
            attachment.from = now;
            result.attachments.append(attachment);
            break;
        }
        case Command::AttachScript: {
            step.object = objectIn(value(0), step, Reason::SlotEmpty);
            if (step.object >= 0)
                step.effect = Effect::ScriptAttached;
            break;
        }
        default:
            step.effect = Effect::NotFollowed;
            break;
        }
        return step;
    }

    const Script &script;
    Play result;
    std::array<int, SlotCount> held;       // the object each slot names, -1 for none
    std::array<int, SlotCount> lastObject; // kept after the object leaves the slot
    std::vector<int> pendingDestroys;
    double now = 0;
};

} // namespace

Play playScript(const Script &script)
{
    return Player(script).play();
}

} // namespace tarvex::game
