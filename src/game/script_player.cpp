#include "script_player.h"

#include "code_page.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <optional>
#include <utility>
#include <vector>

namespace tarvex::game {

namespace {

// The host slot past the 40: the game reads past its slots there and finds the cinematic
// controller.
constexpr int ControllerSlot = SlotCount;
// Playing orders this many lines or more with a radix sort, which costs no more than linear time.
constexpr size_t RadixSortFrom = 1024;

int clampedSlot(long long slot)
{
    return int(std::clamp<long long>(slot, INT_MIN, INT_MAX));
}

bool inRange(long long slot)
{
    return slot >= 0 && slot < SlotCount;
}

class Player
{
public:
    Player(const Script &script, const GameNames *names) : script(script), names(names)
    {
        slotStates.fill(SlotState{});
        if (names && !names->unavailable().isEmpty()) {
            result.summary.namesNotChecked = names->unavailable();
            this->names = nullptr;
        }
        if (this->names)
            result.namesDirectory = names->gameDirectory();
    }

    Play play()
    {
        std::vector<int> order;
        order.reserve(size_t(script.lines.size()));
        qsizetype creates = 0, attaches = 0;
        for (int i = 0; i < int(script.lines.size()); ++i) {
            const Line &line = script.lines.at(i);
            if (!line.plays())
                continue;
            order.push_back(i);
            creates +=
                line.command == Command::CreateObject || line.command == Command::CreateRealObject;
            attaches += line.command == Command::AttachToBone;
        }
        sortByTime(order);
        // Made to measure: a large script grows no list twice its size.
        result.objects.reserve(creates + 1);
        result.attachments.reserve(attaches);
        openAttachment.reserve(size_t(creates + 1));
        firstHosted.reserve(size_t(creates + 1));
        nextHosted.reserve(size_t(attaches));

        result.steps.reserve(qsizetype(order.size()));
        bool timeSet = false;
        bool lastTimePassed = false;
        for (size_t k = 0; k < order.size(); ++k) {
            const int index = order[k];
            if (k + 2 * FetchAhead < order.size())
                fetchLineEntry(script, order[k + 2 * FetchAhead]);
            if (k + FetchAhead < order.size())
                fetchLineBytes(script, order[k + FetchAhead]);
            const float seconds = script.lines.at(index).seconds;
            if (seconds >= LastSeconds) {
                if (!lastTimePassed) {
                    endFrame();
                    placeBoughtVehicle();
                    lastTimePassed = true;
                }
                Step step;
                step.line = index;
                step.reason = Reason::NeverRuns;
                result.steps.append(step);
                continue;
            }
            if (!timeSet || seconds != now) {
                endFrame();
                // The game hands over the bought vehicle once the lines at time 0 have run.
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
        int keptOnPlane = 0;
        for (const Step &step : std::as_const(result.steps)) {
            summary.objectsCreated += step.effect == Effect::Created;
            summary.commandsDoingNothing += step.doesNothing();
            keptOnPlane += step.effect == Effect::KeptOnPlane;
            summary.modelsMissing +=
                step.effect == Effect::Created && step.reason == Reason::NoModel;
        }
        summary.commands = int(result.steps.size());
        // The clearing run's line keeps the vehicle on the plane as the user chose.
        summary.linesMisread = script.misreadLines() - keptOnPlane;
        summary.endLine = script.endLine;
        summary.unreadLines = script.unreadLines;
        return std::move(result);
    }

private:
    // The lines in the order the game plays them: by time, and lines whose times are equal as
    // the game's floats in file order. Times are never negative, and such floats order as their
    // bits do: a large script is sorted by the bits, 16 at a time, in two stable passes.
    void sortByTime(std::vector<int> &order) const
    {
        const auto earlier = [this](int a, int b) {
            return script.lines.at(a).seconds < script.lines.at(b).seconds;
        };
        if (std::is_sorted(order.begin(), order.end(), earlier))
            return;
        if (order.size() < RadixSortFrom) {
            std::stable_sort(order.begin(), order.end(), earlier);
            return;
        }
        std::vector<int> sorted(order.size());
        std::vector<size_t> starts(size_t(1) << 16);
        for (const int shift : {0, 16}) {
            const auto bucket = [&](int index) {
                return (std::bit_cast<quint32>(script.lines.at(index).seconds) >> shift) & 0xFFFF;
            };
            std::fill(starts.begin(), starts.end(), 0);
            for (const int index : order)
                ++starts[bucket(index)];
            size_t start = 0;
            for (size_t &bucketStart : starts)
                start += std::exchange(bucketStart, start);
            for (const int index : order)
                sorted[starts[bucket(index)]++] = index;
            order.swap(sorted);
        }
    }

    struct SlotState
    {
        int object = -1; // the object the slot names
        int last = -1;   // the object it named last, kept after the object leaves it
        // The line that left it empty since: the Move_Slot that took that object away, or a
        // create that created nothing in it.
        int leftEmptyBy = -1;
        // The destroyed object the slot still names: Destroy_Object leaves it there, where no
        // command reaches it but it keeps the slot taken for the bought vehicle's hand-over.
        int dead = -1;
    };

    // Objects destroyed during the frame leave their slots at its end, and let go of what hangs
    // on them.
    void endFrame()
    {
        for (const int object : pendingDestroys) {
            for (SlotState &slot : slotStates) {
                if (slot.object == object) {
                    slot.object = -1;
                    slot.leftEmptyBy = -1;
                    slot.dead = object;
                }
            }
            const double at = result.objects.at(object).destroyedAt;
            if (const int own = openAttachment[size_t(object)]; own >= 0) {
                result.attachments[own].to = at;
                openAttachment[size_t(object)] = -1;
            }
            for (int i = firstHosted[size_t(object)]; i >= 0; i = nextHosted[size_t(i)]) {
                Attachment &attachment = result.attachments[i];
                if (attachment.to == NeverDestroyed) {
                    attachment.to = at;
                    openAttachment[size_t(attachment.object)] = -1;
                }
            }
            firstHosted[size_t(object)] = -1;
        }
        pendingDestroys.clear();
    }

    int addObject(const GameObject &object)
    {
        result.objects.append(object);
        openAttachment.push_back(-1);
        firstHosted.push_back(-1);
        return int(result.objects.size()) - 1;
    }

    void fill(int slot, int object) { slotStates[size_t(slot)] = SlotState{object, object, -1}; }

    // The game hands the bought vehicle over once, into its slot when that slot is empty: an
    // object destroyed there still takes it.
    void placeBoughtVehicle()
    {
        if (result.boughtVehicle >= 0)
            return;
        GameObject vehicle;
        vehicle.createdAt = 0;
        const SlotState &slot = slotStates[BoughtVehicleSlot];
        const int filledBy = slot.object >= 0 ? slot.object : slot.dead;
        vehicle.slot = filledBy < 0 ? BoughtVehicleSlot : -1;
        result.boughtVehicle = addObject(vehicle);
        if (filledBy < 0) {
            fill(BoughtVehicleSlot, result.boughtVehicle);
            return;
        }
        const GameObject &holder = result.objects.at(filledBy);
        result.summary.vehicleRefusedBy = script.lines.at(holder.line).number;
        if (slot.object < 0)
            result.summary.vehicleRefusedDestroyedBy = script.lines.at(holder.destroyedBy).number;
    }

    // Checks that the slot is one of the 40 and names an object; fills in the step if not.
    int objectIn(long long slot, Step &step, Reason emptyReason)
    {
        step.slot = clampedSlot(slot);
        if (!inRange(slot)) {
            step.reason = Reason::SlotOutOfRange;
            return -1;
        }
        const SlotState &state = slotStates[size_t(slot)];
        if (state.object < 0) {
            step.reason = emptyReason;
            step.emptiedBy = state.last;
            step.leftEmptyBy = state.leftEmptyBy;
        }
        return state.object;
    }

    // The host of a command: its object, or -1 with the step filled in with why there is none.
    int hostIn(long long slot, Step &step)
    {
        Step check;
        const int host = objectIn(slot, check, Reason::HostEmpty);
        if (host < 0) {
            step.reason = check.reason;
            step.slot = check.slot;
            step.emptiedBy = check.emptiedBy;
            step.leftEmptyBy = check.leftEmptyBy;
        } else {
            step.host = host;
            step.hostSlot = check.slot;
        }
        return host;
    }

    void create(const Line &line, int index, Step &step, int host)
    {
        const int slot = step.slot;
        GameObject object;
        object.slot = inRange(slot) ? slot : -1;
        object.line = index;
        object.createdBy = line.command;
        object.createdAt = now;
        object.host = host;
        step.effect = Effect::Created; // with Reason::NoModel kept when its model is missing
        step.object = addObject(object);
        // A slot outside the 40 is the game's "keep it in no slot".
        if (inRange(slot)) {
            step.forgotten = slotStates[size_t(slot)].object;
            fill(slot, step.object);
        }
    }

    void closeAttachment(int object, int releasedBy)
    {
        const int open = openAttachment[size_t(object)];
        if (open < 0)
            return;
        Attachment &attachment = result.attachments[open];
        attachment.to = now;
        attachment.releasedBy = releasedBy;
        openAttachment[size_t(object)] = -1;
    }

    void attach(int object, int host, int index)
    {
        Attachment attachment;
        attachment.object = object;
        attachment.host = host;
        attachment.line = index;
        attachment.from = now;
        const int added = int(result.attachments.size());
        result.attachments.append(attachment);
        openAttachment[size_t(object)] = added;
        nextHosted.push_back(firstHosted[size_t(host)]);
        firstHosted[size_t(host)] = added;
    }

    // Without a comma the command runs with empty arguments: every number reads as 0.
    long long value(const Line &line, int argument) const
    {
        return script.argumentValue(line, argument);
    }

    bool given(const Line &line, int argument) const
    {
        return !script.argumentText(line, argument).isEmpty();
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
        switch (line.command) {
        case Command::CreateObject:
        case Command::CreateRealObject:
            createObject(line, index, step);
            break;
        case Command::DestroyObject:
            destroyObject(line, index, step);
            break;
        case Command::PlayAnimation:
            playAnimation(line, step);
            break;
        case Command::PlayAudio:
            playAudio(line, step);
            break;
        case Command::AttachToBone:
            attachToBone(line, index, step);
            break;
        case Command::AttachScript:
            attachScript(line, step);
            break;
        case Command::MoveSlot:
            moveSlot(line, index, step);
            break;
        default:
            step.effect = Effect::NotFollowed;
            break;
        }
        return step;
    }

    // Create_Object, slot, model; Create_Real_Object, slot, preset[, host slot, bone].
    void createObject(const Line &line, int index, Step &step)
    {
        step.slot = clampedSlot(value(line, 0));
        const int slot = step.slot;
        // A cinematic object without a model is still created; a real object needs its preset.
        if (line.command == Command::CreateRealObject && !given(line, 1)) {
            step.reason = Reason::NoName;
            createdNothing(slot, index);
            return;
        }
        int host = -1;
        if (line.command == Command::CreateRealObject && given(line, 2)) {
            if (value(line, 2) == ControllerSlot) {
                step.atController = true;
            } else {
                host = hostIn(value(line, 2), step);
                if (host < 0) {
                    createdNothing(slot, index);
                    return;
                }
            }
        }
        step.slot = slot;
        if (names && !namesKnown(line, step)) {
            createdNothing(slot, index);
            return;
        }
        create(line, index, step, host);
    }

    // A create that created nothing leaves its slot as it was; an empty one now waits for the
    // object of that line, which never comes.
    void createdNothing(int slot, int index)
    {
        if (inRange(slot) && slotStates[size_t(slot)].object < 0)
            slotStates[size_t(slot)].leftEmptyBy = index;
    }

    // Whether the game has what the create line names; fills in the step if not. A model the game
    // lacks still creates the object, without its model.
    bool namesKnown(const Line &line, Step &step)
    {
        const QByteArrayView name = script.argumentText(line, 1);
        if (line.command == Command::CreateRealObject) {
            if (!known(result.presetFaults, knownPresets, name,
                       [this](const QString &text) { return names->preset(text); })) {
                step.reason = Reason::NoPreset;
                return false;
            }
            return true;
        }
        if (!genericCinematic)
            genericCinematic = names->hasGenericCinematic();
        if (!*genericCinematic) {
            step.reason = Reason::NoGeneric;
            return false;
        }
        // A cinematic object without a model is the game's own choice, not a name it lacks.
        if (!name.isEmpty() && !known(result.modelFaults, knownModels, name,
                                      [this](const QString &text) { return names->model(text); }))
            step.reason = Reason::NoModel;
        return true;
    }

    // Asks once for each name, keeping the faults.
    template <typename Ask>
    bool known(QHash<QByteArray, NameFault> &faults, QSet<QByteArray> &knownNames,
               QByteArrayView name, const Ask &ask)
    {
        const QByteArray bytes = name.toByteArray();
        if (faults.contains(bytes))
            return false;
        if (knownNames.contains(bytes))
            return true;
        NameFault fault = ask(decodeScriptText(name));
        if (fault.ok()) {
            knownNames.insert(bytes);
            return true;
        }
        faults.insert(bytes, std::move(fault));
        return false;
    }

    // Destroy_Object, slot: the object leaves its slot at the end of the frame.
    void destroyObject(const Line &line, int index, Step &step)
    {
        const int object = objectIn(value(line, 0), step, Reason::SlotEmpty);
        if (object < 0)
            return;
        step.effect = Effect::Destroyed;
        step.object = object;
        GameObject &target = result.objects[object];
        if (target.destroyedBy < 0) {
            target.destroyedAt = now;
            target.destroyedBy = index;
            pendingDestroys.push_back(object);
        }
    }

    // Play_Animation, slot, animation[, looping flag].
    void playAnimation(const Line &line, Step &step)
    {
        step.object = objectIn(value(line, 0), step, Reason::SlotEmpty);
        if (step.object >= 0)
            step.effect = Effect::Played;
    }

    // Play_Audio, sound[, host slot, bone].
    void playAudio(const Line &line, Step &step)
    {
        // A host outside the 40 slots plays the sound without one: a 2D sound.
        if (given(line, 1) && inRange(value(line, 1))) {
            if (hostIn(value(line, 1), step) < 0)
                return;
        } else if (given(line, 1)) {
            step.hostSlot = clampedSlot(value(line, 1));
        }
        step.effect = Effect::Played;
    }

    // Attach_To_Bone, slot, host slot, bone: a host outside the 40 slots releases the object.
    void attachToBone(const Line &line, int index, Step &step)
    {
        const int object = objectIn(value(line, 0), step, Reason::SlotEmpty);
        if (object < 0)
            return;
        step.object = object;
        const long long hostSlot = value(line, 1);
        if (!inRange(hostSlot)) {
            step.effect = Effect::Released;
            closeAttachment(object, index);
            return;
        }
        const int host = hostIn(hostSlot, step);
        if (host < 0) {
            // The clearing run's release line reads its host as slot 0, which holds nothing:
            // the bought vehicle stays on the plane, as the user chose.
            if (line.clearingRun && step.reason == Reason::HostEmpty &&
                object == result.boughtVehicle) {
                step.reason = Reason::None;
                step.effect = Effect::KeptOnPlane;
                step.slot = BoughtVehicleSlot;
            }
            return;
        }
        closeAttachment(object, index);
        step.effect = Effect::Attached;
        attach(object, host, index);
    }

    // Attach_Script, slot, script[, parameters].
    void attachScript(const Line &line, Step &step)
    {
        step.object = objectIn(value(line, 0), step, Reason::SlotEmpty);
        if (step.object >= 0)
            step.effect = Effect::ScriptAttached;
    }

    // Move_Slot, new, old: the object of the old slot goes into the new one, and the old slot is
    // emptied.
    void moveSlot(const Line &line, int index, Step &step)
    {
        const long long to = value(line, 0);
        const long long from = value(line, 1);
        if (!inRange(to) || !inRange(from)) {
            step.slot = clampedSlot(inRange(to) ? from : to);
            step.reason = Reason::SlotOutOfRange;
            return;
        }
        step.slot = int(to);
        step.hostSlot = int(from);
        if (to == from) {
            step.reason = Reason::SameSlot;
            return;
        }
        SlotState &source = slotStates[size_t(from)];
        SlotState &target = slotStates[size_t(to)];
        step.object = source.object;
        step.forgotten = target.object;
        if (step.object < 0 && step.forgotten < 0) {
            // Nothing to move, nothing to forget.
            step.reason = Reason::SlotEmpty;
            step.slot = int(from);
            step.emptiedBy = source.last;
            step.leftEmptyBy = source.leftEmptyBy;
            return;
        }
        step.effect = Effect::Moved;
        if (step.object >= 0) {
            target = SlotState{step.object, step.object, -1};
            source = SlotState{-1, step.object, index};
        } else {
            target = SlotState{-1, target.object, index};
        }
    }

    const Script &script;
    const GameNames *names = nullptr; // null: names are not checked
    QSet<QByteArray> knownPresets;
    QSet<QByteArray> knownModels;
    std::optional<bool> genericCinematic;
    Play result;
    std::array<SlotState, SlotCount> slotStates;
    // Per object: the attachment it hangs by, -1 for none, and the first attachment on it as a
    // host; per attachment, the next on the same host. Closing one costs no walk of them all.
    std::vector<int> openAttachment;
    std::vector<int> firstHosted;
    std::vector<int> nextHosted;
    std::vector<int> pendingDestroys;
    float now = 0;
};

} // namespace

Play playScript(const Script &script, const GameNames *names)
{
    return Player(script, names).play();
}

} // namespace tarvex::game
