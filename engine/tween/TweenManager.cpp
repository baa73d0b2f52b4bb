/*
 * Keeps a pool of tween slots, advances the running ones once per frame and recycles those that
 * ended. Creation fills a slot and appends its index to the running list; AfterUpdate then
 * advances each top-level slot, a plain tween through Evaluate, CaptureStart and Apply, a sequence
 * by moving a playhead that evaluates its children. Ending a tween only sets its dead flag, and
 * Compact frees the slot after the pass, so indices and references stay valid while user callbacks
 * run. A generation number per slot keeps old handles from reaching a slot's next tween.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <glm/common.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

namespace engine {

namespace {

constexpr std::uint32_t kNoParent = detail::TweenSlot::kNoParent;

float NonNegative(float seconds) {
    return seconds > 0.0f ? seconds : 0.0f;
}  // NaN becomes 0 as well

/// The difference `d` in degrees brought into [-180, 180).
float ShortestTurn(float d) {
    // For example 270 gives fmod(450, 360) = 90 and so -90, a quarter turn the other way. Exactly
    // 180 gives -180.
    float wrapped = std::fmod(d + 180.0f, 360.0f);
    // std::fmod keeps the sign of its first argument: -270 gives -90 here, which becomes 270 and
    // then a turn of 90.
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    return wrapped - 180.0f;
}

int Rounds(const detail::TweenSlot& slot) {
    return slot.loops < 0 ? -1 : std::max(slot.loops, 1);
}

}  // namespace

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
    // The token is shared through Life(), so it can outlive the manager and tell its holders that
    // the manager is gone.
    _life->alive = false;
}

// Creation -------------------------------------------------------------------------------------------

std::uint32_t TweenManager::Allocate(Kind kind, float seconds) {
    std::uint32_t index = 0;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        // A chunk is added just before its first index is handed out: with 64 slots in use, the
        // second chunk is created and index 64 is its first slot.
        if (_slotCount % kChunkSize == 0) {
            _chunks.push_back(std::make_unique<std::array<Slot, kChunkSize>>());
        }
        index = _slotCount++;
    }
    Slot& slot = At(index);
    // The step list keeps its capacity, so a reused sequence slot does not allocate again.
    const std::uint32_t generation = slot.generation;
    auto items = std::move(slot.items);
    items.clear();
    // Clears all that the previous tween left behind. The generation is carried over, since Free
    // has already raised it and old handles must keep failing the comparison in Find.
    slot = Slot{};
    slot.generation = generation;
    slot.items = std::move(items);
    slot.inUse = true;
    slot.kind = kind;
    slot.duration = NonNegative(seconds);
    if (kind == Kind::Sequence) {
        // The ease of a sequence bends its whole timeline, so by default the playhead moves at an
        // even speed.
        slot.ease = Ease::Linear;
    }
    // Appending keeps creation order, and with it the rule that the later of two tweens on one
    // property writes last.
    _running.push_back(index);
    return index;
}

Tween TweenManager::TransformTween(Kind kind, Transform& target, const glm::vec3& to, float seconds,
                                   int axis) {
    const std::uint32_t index = Allocate(kind, seconds);
    Slot& slot = At(index);
    slot.transform = &target;
    slot.to = glm::vec4(to, 0.0f);
    // -1 drives all three components; 0, 1 or 2 drives that one alone and leaves the others as
    // they are at each write.
    slot.axis = static_cast<std::int8_t>(axis);
    return MakeHandle(index);
}

Tween TweenManager::Move(Transform& target, const glm::vec3& to, float seconds) {
    return TransformTween(Kind::Position, target, to, seconds, -1);
}

Tween TweenManager::MoveLocal(Transform& target, const glm::vec3& to, float seconds) {
    return TransformTween(Kind::LocalPosition, target, to, seconds, -1);
}

Tween TweenManager::MoveAxis(Transform& target, int axis, float to, float seconds, bool local) {
    // The value is copied to all three components, so Apply finds it at whichever index the axis
    // names.
    return TransformTween(local ? Kind::LocalPosition : Kind::Position, target, glm::vec3(to), seconds, axis);
}

Tween TweenManager::Rotate(Transform& target, const glm::vec3& toDegrees, float seconds) {
    return TransformTween(Kind::Rotation, target, toDegrees, seconds, -1);
}

Tween TweenManager::RotateLocal(Transform& target, const glm::vec3& toDegrees, float seconds) {
    return TransformTween(Kind::LocalRotation, target, toDegrees, seconds, -1);
}

Tween TweenManager::Scale(Transform& target, const glm::vec3& to, float seconds) {
    return TransformTween(Kind::LocalScale, target, to, seconds, -1);
}

Tween TweenManager::TweenColor(const Ref<GameObject>& owner, std::function<Color()> getter,
                               std::function<void(const Color&)> setter, const Color& to, float seconds) {
    if (!owner || !getter || !setter) {
        Log::Error("Colour tween refused: it needs a live owner, a getter and a setter");
        return {};
    }
    const std::uint32_t index = Allocate(Kind::Colour, seconds);
    Slot& slot = At(index);
    slot.owner = owner;
    // Records that an owner was given, so that TargetsAlive can tell a destroyed owner from a
    // tween that never had one.
    slot.hasOwner = true;
    slot.getColor = std::move(getter);
    slot.setColor = std::move(setter);
    slot.to = to.ToVec4();
    return MakeHandle(index);
}

Tween TweenManager::Fade(const Ref<GameObject>& owner, std::function<float()> getter,
                         std::function<void(float)> setter, float to, float seconds) {
    if (!owner || !getter || !setter) {
        Log::Error("Fade refused: it needs a live owner, a getter and a setter");
        return {};
    }
    const std::uint32_t index = Allocate(Kind::Float, seconds);
    Slot& slot = At(index);
    slot.owner = owner;
    slot.hasOwner = true;
    // The getter is not called yet. CaptureStart calls it once, when the delay is over, so the
    // start value is the one current at that moment.
    slot.getFloat = std::move(getter);
    slot.setFloat = std::move(setter);
    slot.to.x = to;
    return MakeHandle(index);
}

Tween TweenManager::Value(const Ref<GameObject>& owner, float from, float to, float seconds,
                          std::function<void(float)> setter) {
    if (!owner) {
        Log::Error("Value tween refused: its owner is gone");
        return {};
    }
    Tween tween = Value(from, to, seconds, std::move(setter));
    if (Slot* slot = Find(tween._index, tween._generation)) {
        slot->owner = owner;
        slot->hasOwner = true;
    }
    return tween;
}

Tween TweenManager::Value(float from, float to, float seconds, std::function<void(float)> setter) {
    if (!setter) {
        Log::Error("Value tween refused: it needs a setter");
        return {};
    }
    const std::uint32_t index = Allocate(Kind::Float, seconds);
    Slot& slot = At(index);
    slot.setFloat = std::move(setter);
    // Marks the start value as given, so CaptureStart does not call getFloat, which is empty for
    // this kind of tween.
    slot.hasFrom = true;
    slot.from.x = from;
    slot.to.x = to;
    return MakeHandle(index);
}

Sequence TweenManager::NewSequence() {
    // The length starts at zero and sequenceDuration grows as steps are added.
    const std::uint32_t index = Allocate(Kind::Sequence, 0.0f);
    return Sequence(*this, index, At(index).generation);
}

Sequence TweenManager::DelayedCall(float seconds, std::function<void()> callback) {
    Sequence sequence = NewSequence();
    sequence.AppendInterval(seconds).AppendCallback(std::move(callback));
    return sequence;
}

// Handles ----------------------------------------------------------------------------------------------

TweenManager::Slot* TweenManager::Find(std::uint32_t index, std::uint32_t generation) {
    // Must come first, because At would index past the chunk list for an unknown index. A dead
    // slot counts as gone at once, even before Compact frees it.
    if (index >= _slotCount) {
        return nullptr;
    }
    Slot& slot = At(index);
    return (slot.inUse && !slot.dead && slot.generation == generation) ? &slot : nullptr;
}

const TweenManager::Slot* TweenManager::Find(std::uint32_t index, std::uint32_t generation) const {
    return const_cast<TweenManager*>(this)->Find(index, generation);  // NOLINT: same lookup, read-only use
}

void TweenManager::KillSlot(std::uint32_t index, bool complete) {
    Slot& slot = At(index);
    if (slot.parent != kNoParent) {
        Log::Error("A tween inside a sequence is controlled by its sequence and cannot be killed alone");
        return;
    }
    // An endless tween has no end to jump to, so `complete` is ignored for it and it just stops.
    if (complete && slot.loops >= 0) {
        const int rounds = Rounds(slot);
        const float round = slot.kind == Kind::Sequence ? slot.sequenceDuration : slot.duration;
        // With a delay of 1, two rounds of 3 seconds and 2.5 seconds elapsed, 4.5 seconds remain.
        // Advancing by that runs the normal path, including the completion callback.
        const float remaining = slot.delay + static_cast<float>(rounds) * round - slot.elapsed;
        // A second beyond the end absorbs rounding; every finite tween clamps to its end value.
        Guarded(index, [&] { Advance(index, std::max(remaining, 0.0f) + 1.0f); });
    }
    // Needed when nothing was advanced; after a completed advance the flag is already set.
    At(index).dead = true;
}

void TweenManager::AddToSequence(std::uint32_t sequence, std::uint32_t generation, float at,
                                 const TweenHandleBase& tween, bool join) {
    Slot* owner = Find(sequence, generation);
    if (owner == nullptr) {
        return;
    }
    // Elapsed time above zero also catches a sequence that is still waiting out its delay and has
    // captured nothing yet.
    if (owner->startCaptured || owner->elapsed > 0.0f) {
        Log::Error("Sequence step refused: the sequence has already begun");
        return;
    }
    // An index means something only within its own manager; with a handle from another one it
    // would name an unrelated slot.
    Slot* child = tween._manager.Get() == this ? Find(tween._index, tween._generation) : nullptr;
    if (child == nullptr) {
        Log::Error("Sequence step refused: the tween is not active");
        return;
    }
    if (child->kind == Kind::Sequence || child->parent != kNoParent || tween._index == sequence) {
        Log::Error("Sequence step refused: sequences do not nest and a tween joins one sequence only");
        return;
    }
    if (child->startCaptured || child->elapsed > 0.0f) {
        Log::Error("Sequence step refused: the tween has already begun");
        return;
    }
    // Span counts one round for an endless tween, and storing 1 makes Evaluate stop after that
    // round as well.
    if (child->loops < 0) {
        Log::Warning("An endless tween inside a sequence plays one round");
        child->loops = 1;
    }
    // A negative `at` appends at the current end, and a join shares the start of the step added
    // last. After appending tweens of 2 and 3 seconds the length is 5 and the last start is 2;
    // joining one of 4 seconds starts it at 2 and extends the length to 6.
    const float start = join ? owner->lastStart : (at < 0.0f ? owner->sequenceDuration : at);
    // From here on AfterUpdate skips the tween, and Compact drops it from the running list.
    child->parent = sequence;
    // -1 means not reached yet. It lies below every span, even a span of zero, so Goto evaluates a
    // zero-length tween exactly once per pass.
    child->localTime = -1.0f;
    owner->items.push_back(
        {.start = start, .tween = tween._index, .isCallback = false, .fired = false, .callback = {}});
    owner->lastStart = start;
    owner->sequenceDuration = std::max(owner->sequenceDuration, start + Span(*child));
}

void TweenManager::AddCallback(std::uint32_t sequence, std::uint32_t generation, float at,
                               std::function<void()> callback) {
    Slot* owner = Find(sequence, generation);
    if (owner == nullptr) {
        return;
    }
    if (owner->startCaptured || owner->elapsed > 0.0f) {
        Log::Error("Sequence step refused: the sequence has already begun");
        return;
    }
    const float start = at < 0.0f ? owner->sequenceDuration : at;
    owner->items.push_back(
        {.start = start, .tween = 0, .isCallback = true, .fired = false, .callback = std::move(callback)});
    // A tween joined next starts together with this callback. The callback itself has no length,
    // so it extends the timeline only when placed beyond its end.
    owner->lastStart = start;
    owner->sequenceDuration = std::max(owner->sequenceDuration, start);
}

int TweenManager::Kill(const GameObject& object, bool complete) {
    int killed = 0;
    const std::size_t count = _running.size();  // completion callbacks may start more
    // Walks by position rather than by iterator, because a completion callback that starts a tween
    // can reallocate the running list.
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t index = _running[k];
        const Slot& slot = At(index);
        if (!slot.inUse || slot.dead || slot.parent != kNoParent) {
            continue;
        }
        const bool matches = (slot.transform && &slot.transform->GetGameObject() == &object) ||
                             (slot.hasOwner && slot.owner.Get() == &object) ||
                             (slot.hasLink && slot.link.Get() == &object);
        if (matches) {
            KillSlot(index, complete);
            ++killed;
        }
    }
    return killed;
}

void TweenManager::KillAll() {
    for (const std::uint32_t index : _running) {
        Slot& slot = At(index);
        // Children are left alone because Free releases them with their sequence. No completion
        // callback runs here.
        if (slot.inUse && slot.parent == kNoParent) {
            slot.dead = true;
        }
    }
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(_running.begin(), _running.end(), [this](std::uint32_t index) {
            const Slot& slot = At(index);
            return slot.inUse && !slot.dead && slot.parent == kNoParent;
        }));
}

// Advancing --------------------------------------------------------------------------------------------

void TweenManager::AfterUpdate(World& world) {
    const Time& time = world.GetTime();
    const float scaled = time.DeltaTime();
    const float real = time.UnscaledDeltaTime();
    // Tweens started by callbacks during this pass wait for the next frame.
    const std::size_t count = _running.size();
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t index = _running[k];
        const Slot& slot = At(index);
        // A callback earlier in this same pass may have killed this tween or put it into a
        // sequence, so the state is read afresh for each one.
        if (!slot.inUse || slot.dead || slot.paused || slot.parent != kNoParent) {
            continue;
        }
        const float seconds = slot.realTime ? real : scaled;
        Guarded(index, [&] { Advance(index, seconds); });
    }
    // Waits until the loop is done, since removing entries earlier would shift the positions it
    // walks by.
    Compact();
}

template <class Work>
void TweenManager::Guarded(std::uint32_t index, Work&& work) {
    try {
        work();
    } catch (const std::exception& error) {
        Log::Exception("A tween's function failed and the tween was killed: {}", error.what());
        // For a sequence, `index` is the sequence's own slot, so a failure in one step's function
        // ends the whole sequence.
        At(index).dead = true;
    } catch (...) {
        Log::Exception("A tween's function failed and the tween was killed");
        At(index).dead = true;
    }
}

bool TweenManager::TargetsAlive(std::uint32_t index) const {
    const Slot& slot = At(index);
    if (slot.hasLink && !slot.link) {
        return false;
    }
    switch (slot.kind) {
        case Kind::Position:
        case Kind::LocalPosition:
        case Kind::Rotation:
        case Kind::LocalRotation:
        case Kind::LocalScale:
            return static_cast<bool>(slot.transform);
        case Kind::Float:
        case Kind::Colour:
            return !slot.hasOwner || static_cast<bool>(slot.owner);
        case Kind::Sequence:
            // One lost target ends the whole sequence, even if that child has already finished or
            // has not been reached. As sequences do not nest, the recursion is one level deep.
            return std::all_of(slot.items.begin(), slot.items.end(),
                               [this](const detail::SequenceItem& item) {
                                   return item.isCallback || TargetsAlive(item.tween);
                               });
    }
    return false;
}

float TweenManager::Span(const Slot& slot) {
    const float round = slot.kind == Kind::Sequence ? slot.sequenceDuration : slot.duration;
    // The delay counts once, not per round: a delay of 0.5 with 3 rounds of 2 seconds gives 6.5.
    // An endless tween counts as one round.
    return slot.delay + static_cast<float>(std::max(slot.loops, 1)) * round;
}

void TweenManager::Advance(std::uint32_t index, float seconds) {
    if (At(index).kind == Kind::Sequence) {
        AdvanceSequence(index, seconds);
        return;
    }
    Slot& slot = At(index);
    slot.elapsed += seconds;
    // False means that the target is gone; the tween then ends without its completion callback.
    if (!Evaluate(index, slot.elapsed)) {
        slot.dead = true;
        return;
    }
    // The getter or setter just called may have killed this very tween, in which case it must not
    // complete.
    if (slot.dead) {
        return;
    }
    // An endless tween of zero length has no round to repeat, so it is treated as finite and
    // completes once its delay has passed.
    const bool endless = slot.loops < 0 && slot.duration > 0.0f;
    if (!endless) {
        if (slot.elapsed >= Span(slot)) {
            Complete(index);
        }
        return;
    }
    // Two rounds at a time keep a yoyo's direction and the clock small.
    const float pair = 2.0f * slot.duration;
    const float since = slot.elapsed - slot.delay;
    // With rounds of 1 second, a delay of 0.5 and 2.75 elapsed, `since` is 2.25; taking off one
    // pair leaves 0.75 elapsed, at the same point of an even round.
    if (since >= pair) {
        slot.elapsed -= std::floor(since / pair) * pair;
    }
}

bool TweenManager::Evaluate(std::uint32_t index, float t) {
    Slot& slot = At(index);
    // Checked before anything is read or written, so no getter, setter or transform is used after
    // its object has gone.
    if (!TargetsAlive(index)) {
        return false;
    }
    // Still alive but waiting: nothing is captured, so changes made to the target during the delay
    // count towards the start value.
    if (t < slot.delay) {
        return true;
    }
    if (!slot.startCaptured) {
        CaptureStart(slot);
    }
    const float u = t - slot.delay;
    const int rounds = slot.duration > 0.0f ? Rounds(slot) : 1;
    int round = 0;
    // Stays 1 for a zero-length tween and for a time at or past the last round, which puts both at
    // the end of their round.
    float fraction = 1.0f;
    if (slot.duration > 0.0f) {
        const float q = u / slot.duration;
        round = static_cast<int>(std::floor(q));
        // With 2 rounds of 2 seconds and u = 4, q is 2, so the round is pulled back to 1 with the
        // fraction left at 1. At u = 3, q is 1.5, giving round 1 and fraction 0.5.
        if (rounds > 0 && round >= rounds) {
            round = rounds - 1;
        } else {
            fraction = q - static_cast<float>(round);
        }
    }
    // Odd yoyo rounds retrace the forward curve instead of easing anew. A yoyo of two rounds
    // therefore finishes on its start value.
    const bool backwards = slot.loopType == LoopType::Yoyo && round % 2 == 1;
    Apply(slot, EaseValue(slot.ease, backwards ? 1.0f - fraction : fraction));
    return true;
}

void TweenManager::CaptureStart(Slot& slot) {
    // Set once and not cleared by Rewind, so later rounds of a sequence replay from the values
    // read in the first.
    slot.startCaptured = true;
    switch (slot.kind) {
        case Kind::Position:
            slot.from = glm::vec4(slot.transform->Position(), 0.0f);
            break;
        case Kind::LocalPosition:
            slot.from = glm::vec4(slot.transform->LocalPosition(), 0.0f);
            break;
        case Kind::LocalScale:
            slot.from = glm::vec4(slot.transform->LocalScale(), 0.0f);
            break;
        case Kind::Rotation:
        case Kind::LocalRotation: {
            const glm::vec3 euler = slot.kind == Kind::Rotation ? slot.transform->EulerAngles()
                                                                : slot.transform->LocalEulerAngles();
            slot.from = glm::vec4(euler, 0.0f);
            for (int axis = 0; axis < 3; ++axis) {
                // Moves the end value next to the start so that plain mixing takes the short way:
                // from 350 to 10 the turn is 20, and the stored end becomes 370.
                slot.to[axis] = euler[axis] + ShortestTurn(slot.to[axis] - euler[axis]);
            }
            break;
        }
        case Kind::Float:
            if (!slot.hasFrom) {
                slot.from.x = slot.getFloat();
            }
            break;
        case Kind::Colour:
            slot.from = slot.getColor().ToVec4();
            break;
        case Kind::Sequence:
            break;
    }
}

void TweenManager::Apply(Slot& slot, float progress) {
    // Exact ends, so that a finished tween sits on its end value to the bit.
    const glm::vec4 value = progress >= 1.0f   ? slot.to
                            : progress <= 0.0f ? slot.from
                                               : glm::mix(slot.from, slot.to, progress);
    // Reads the current vector at each write and replaces one component, so tweens on different
    // axes of the same transform can run side by side.
    const auto withAxis = [&slot, &value](glm::vec3 current) {
        if (slot.axis < 0) {
            return glm::vec3(value);
        }
        current[slot.axis] = value[slot.axis];
        return current;
    };
    switch (slot.kind) {
        case Kind::Position:
            slot.transform->SetPosition(withAxis(slot.transform->Position()));
            break;
        case Kind::LocalPosition:
            slot.transform->SetLocalPosition(withAxis(slot.transform->LocalPosition()));
            break;
        case Kind::Rotation:
            slot.transform->SetEulerAngles(glm::vec3(value));
            break;
        case Kind::LocalRotation:
            slot.transform->SetLocalEulerAngles(glm::vec3(value));
            break;
        case Kind::LocalScale:
            slot.transform->SetLocalScale(glm::vec3(value));
            break;
        case Kind::Float:
            slot.setFloat(value.x);
            break;
        case Kind::Colour:
            slot.setColor(Color::FromVec4(value));
            break;
        case Kind::Sequence:
            break;
    }
}

void TweenManager::AdvanceSequence(std::uint32_t index, float seconds) {
    Slot& slot = At(index);
    slot.elapsed += seconds;
    if (!TargetsAlive(index)) {
        slot.dead = true;
        return;
    }
    if (slot.elapsed < slot.delay) {
        return;
    }
    const float round = slot.sequenceDuration;
    // A sequence of zero length plays one round even when set to endless, since there is no time
    // to divide into rounds.
    const int rounds = round > 0.0f ? Rounds(slot) : 1;
    if (!slot.startCaptured) {
        slot.startCaptured = true;
        slot.position = 0.0f;
        slot.loopIndex = 0;
        // Plays the steps at time zero before the playhead moves on. The move from 0 to 0 counts
        // as forward in Goto.
        if (!Goto(index, 0.0f, 0.0f)) {
            return;
        }
    }
    const float u = slot.elapsed - slot.delay;
    // Each finished round is played to its end in turn, so a long frame skips no callback. With 3
    // rounds of 1 second and u = 2.5, two rounds are finished here and the third is left at 0.5.
    // The last round is never finished here but by the clamped move below.
    while (round > 0.0f && u >= static_cast<float>(slot.loopIndex + 1) * round &&
           (rounds < 0 || slot.loopIndex < rounds - 1)) {
        if (!GotoInRound(index, round)) {
            return;
        }
        ++slot.loopIndex;
        // A yoyo is not rewound: its playhead stays where the round ended and travels back from
        // there.
        if (slot.loopType == LoopType::Restart) {
            Rewind(index);
        }
    }
    const float inRound =
        round > 0.0f ? std::min(u - static_cast<float>(slot.loopIndex) * round, round) : 0.0f;
    if (!GotoInRound(index, inRound)) {
        return;
    }
    // The playhead already sits at the end of the last round, so all steps have been played before
    // the completion callback runs.
    if (rounds > 0 && u >= static_cast<float>(rounds) * round) {
        Complete(index);
    } else if (rounds < 0 && slot.loopIndex >= 2) {
        // Time and round count drop together by two rounds, which leaves both the place in the
        // round and a yoyo's direction unchanged.
        slot.elapsed -= 2.0f * round;
        slot.loopIndex -= 2;
    }
}

bool TweenManager::GotoInRound(std::uint32_t index, float roundSeconds) {
    Slot& slot = At(index);
    const float round = slot.sequenceDuration;
    const bool backwards = slot.loopType == LoopType::Yoyo && slot.loopIndex % 2 == 1;
    const float fraction = round > 0.0f ? roundSeconds / round : 1.0f;
    // The ease bends the playhead, and each child then applies its own ease to the time it
    // receives. In a linear round of 4 seconds, 1 second in is position 1 going forwards and 3
    // going backwards.
    const float target = round * EaseValue(slot.ease, backwards ? 1.0f - fraction : fraction);
    if (!Goto(index, slot.position, target)) {
        slot.dead = true;
        return false;
    }
    slot.position = target;
    // A setter called during a backward move may have killed the sequence, and Goto does not test
    // for that on its way back.
    return !slot.dead;
}

bool TweenManager::Goto(std::uint32_t index, float from, float to) {
    // The step list does not change while the sequence plays (steps are refused once it has begun).
    auto& items = At(index).items;
    if (to >= from) {
        for (auto& item : items) {
            if (item.isCallback) {
                if (!item.fired && to >= item.start) {
                    // Set before the call, so the callback counts as fired even if it throws.
                    item.fired = true;
                    if (item.callback) {
                        item.callback();
                    }
                }
            } else {
                Slot& child = At(item.tween);
                const float span = Span(child);
                // A finished child is not evaluated again, which leaves its property free for
                // later steps. A jump past its end is clamped to the span, so it still lands on
                // its end value.
                if (to >= item.start && child.localTime < span) {
                    child.localTime = std::min(to - item.start, span);
                    if (!Evaluate(item.tween, child.localTime)) {
                        return false;
                    }
                    if (child.localTime >= span && child.onComplete) {
                        child.onComplete();
                    }
                }
            }
            // A step's function may have killed the sequence; the steps after it must then not
            // run.
            if (At(index).dead) {
                return false;
            }
        }
        return true;
    }
    // Undone from last to first, so where several steps drive one property the earliest one writes
    // last.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (item->isCallback) {
            if (to < item->start) {
                // Only re-armed, not called: callbacks run on forward moves, and this one fires
                // again when the playhead next passes it.
                item->fired = false;
            }
            continue;
        }
        Slot& child = At(item->tween);
        // Takes in children that were reached and whose end now lies ahead of the playhead. One
        // with start 2 and span 3 goes to local time 2 when the playhead moves from 6 to 4; before
        // its start it is held at 0.
        if (child.localTime > 0.0f && to < item->start + Span(child)) {
            child.localTime = std::max(to - item->start, 0.0f);
            if (!Evaluate(item->tween, child.localTime)) {
                return false;
            }
        }
    }
    return true;
}

void TweenManager::Rewind(std::uint32_t index) {
    // Back to front, so that where several steps drive one property the earliest one's start wins.
    Slot& slot = At(index);
    for (auto item = slot.items.rbegin(); item != slot.items.rend(); ++item) {
        if (item->isCallback) {
            item->fired = false;
            continue;
        }
        Slot& child = At(item->tween);
        // A child that was never reached has no start value to restore.
        if (child.startCaptured) {
            Apply(child, 0.0f);
        }
        child.localTime = -1.0f;
    }
    slot.position = 0.0f;
}

// Runs for top-level slots only; Goto calls the completion callbacks of children itself.
void TweenManager::Complete(std::uint32_t index) {
    Slot& slot = At(index);
    slot.dead = true;  // first: a completion callback that kills its own tween must find nothing to do
    if (slot.onComplete) {
        slot.onComplete();
    }
}

// Storage ----------------------------------------------------------------------------------------------

void TweenManager::Compact() {
    std::size_t kept = 0;
    for (const std::uint32_t index : _running) {
        Slot& slot = At(index);
        // A child whose sequence was freed earlier in this loop has had its parent reset, so only
        // the inUse test keeps it from being taken for a top-level tween.
        if (!slot.inUse || slot.parent != kNoParent) {
            continue;  // freed with its sequence, or now driven by one
        }
        if (slot.dead) {
            Free(index);
            continue;
        }
        // Packs the survivors forward in their old order, which keeps the update order stable.
        _running[kept++] = index;
    }
    _running.resize(kept);
}

void TweenManager::Free(std::uint32_t index) {
    Slot& slot = At(index);
    // Children are no longer in the running list, so this is where their slots are released, even
    // if they reached their end long before.
    for (const auto& item : slot.items) {
        if (!item.isCallback) {
            Free(item.tween);
        }
    }
    // A handle made with generation 4 stops matching once the slot moves to 5, whatever the slot
    // is used for next.
    const std::uint32_t generation = slot.generation + 1;
    auto items = std::move(slot.items);
    items.clear();
    slot = Slot{};
    slot.generation = generation;
    slot.items = std::move(items);
    _freeSlots.push_back(index);
}

}  // namespace engine
