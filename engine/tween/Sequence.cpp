/*
 * Builds a timeline by passing each step to the tween manager, which keeps the state in a slot
 * found by index and generation. When the manager is gone a step does nothing and still returns
 * the handle, so a call chain stays valid.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Sequence& Sequence::Append(const Tween& tween) {
    if (TweenManager* manager = _manager.Get()) {
        manager->AddToSequence(_index, _generation, -1.0f, tween, false);
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (TweenManager* manager = _manager.Get()) {
        // Same -1 as Append, meaning no explicit time; the flag selects the last step's start
        // instead of the end.
        manager->AddToSequence(_index, _generation, -1.0f, tween, true);
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (TweenManager* manager = _manager.Get()) {
        // Clamped to 0, as a negative time would read as the -1 above.
        manager->AddToSequence(_index, _generation, atSeconds > 0.0f ? atSeconds : 0.0f, tween, false);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenManager* manager = _manager.Get();
    auto* slot = manager != nullptr ? manager->Find(_index, _generation) : nullptr;
    if (slot != nullptr && seconds > 0.0f) {
        if (slot->startCaptured || slot->elapsed > 0.0f) {
            Log::Error("Sequence step refused: the sequence has already begun");
        } else {
            // The wait counts as a step: after 2 s, a 0.5 s wait gives start 2 and duration 2.5,
            // so a following Join starts at 2.
            slot->lastStart = slot->sequenceDuration;
            slot->sequenceDuration += seconds;
        }
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenManager* manager = _manager.Get()) {
        manager->AddCallback(_index, _generation, -1.0f, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (TweenManager* manager = _manager.Get()) {
        manager->AddCallback(_index, _generation, atSeconds > 0.0f ? atSeconds : 0.0f, std::move(callback));
    }
    return *this;
}

float Sequence::Duration() const {
    const TweenManager* manager = _manager.Get();
    const auto* slot = manager != nullptr ? manager->Find(_index, _generation) : nullptr;
    return slot != nullptr ? slot->sequenceDuration : 0.0f;
}

}  // namespace engine
