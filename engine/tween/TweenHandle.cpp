/*
 * Turns calls on a handle into changes to the slot behind it. Each method first resolves the
 * manager reference, then asks Find for the slot with this index and generation, and does nothing
 * when either is gone. Kill passes on to the manager, while the other setters write slot fields
 * that the manager reads on its next advance. Changes that would upset a sequence's fixed timeline
 * go through InSequence first, which logs the refusal.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {

namespace {

bool InSequence(const detail::TweenSlot& slot, const char* what) {
    if (slot.parent == detail::TweenSlot::kNoParent) {
        return false;
    }
    Log::Error("{} refused: a tween inside a sequence follows its sequence's timeline", what);
    return true;
}

}  // namespace

TweenHandleBase::TweenHandleBase(TweenManager& manager, std::uint32_t index, std::uint32_t generation)
    : _manager(&manager), _index(index), _generation(generation) {
}

bool TweenHandleBase::IsActive() const {
    const TweenManager* manager = _manager.Get();
    return manager != nullptr && manager->Find(_index, _generation) != nullptr;
}

bool TweenHandleBase::IsPlaying() const {
    const TweenManager* manager = _manager.Get();
    const auto* slot = manager != nullptr ? manager->Find(_index, _generation) : nullptr;
    return slot != nullptr && !slot->paused;
}

void TweenHandleBase::Kill(bool complete) {
    // KillSlot itself refuses a tween that belongs to a sequence, so no InSequence test is needed
    // here.
    if (TweenManager* manager = _manager.Get(); manager != nullptr && manager->Find(_index, _generation)) {
        manager->KillSlot(_index, complete);
    }
}

void TweenHandleBase::Pause() {
    TweenManager* manager = _manager.Get();
    if (auto* slot = manager != nullptr ? manager->Find(_index, _generation) : nullptr) {
        if (!InSequence(*slot, "Pause")) {
            slot->paused = true;
        }
    }
}

void TweenHandleBase::Play() {
    TweenManager* manager = _manager.Get();
    if (auto* slot = manager != nullptr ? manager->Find(_index, _generation) : nullptr) {
        slot->paused = false;
    }
}

void TweenHandleBase::DoSetEase(Ease ease) {
    TweenManager* manager = _manager.Get();
    if (auto* slot = manager != nullptr ? manager->Find(_index, _generation) : nullptr) {
        // Allowed inside a sequence too, because an ease changes the path between the ends but not
        // the length.
        slot->ease = ease;
    }
}

void TweenHandleBase::DoSetLoops(int loops, LoopType type) {
    TweenManager* manager = _manager.Get();
    if (auto* slot = manager != nullptr ? manager->Find(_index, _generation) : nullptr) {
        if (!InSequence(*slot, "SetLoops")) {
            // Any negative count becomes -1 and 0 becomes 1, so -5 is stored as -1 while 3 stays
            // 3.
            slot->loops = loops < 0 ? -1 : std::max(loops, 1);
            slot->loopType = type;
        }
    }
}

void TweenHandleBase::DoSetDelay(float seconds) {
    TweenManager* manager = _manager.Get();
    if (auto* slot = manager != nullptr ? manager->Find(_index, _generation) : nullptr) {
        // The sequence added this tween's span, delay included, to its own duration on joining, so
        // a later change would no longer fit.
        if (!InSequence(*slot, "SetDelay")) {
            slot->delay = seconds > 0.0f ? seconds : 0.0f;
        }
    }
}

void TweenHandleBase::DoSetRealTime(bool realTime) {
    TweenManager* manager = _manager.Get();
    if (auto* slot = manager != nullptr ? manager->Find(_index, _generation) : nullptr) {
        slot->realTime = realTime;
    }
}

void TweenHandleBase::DoSetLink(const Ref<GameObject>& owner) {
    TweenManager* manager = _manager.Get();
    if (auto* slot = manager != nullptr ? manager->Find(_index, _generation) : nullptr) {
        if (!owner) {
            Log::Error("SetLink refused: the object is gone");
            return;
        }
        slot->link = owner;
        // Tells a tween that was never linked from one whose linked object has since been
        // destroyed; the reference is empty in both cases.
        slot->hasLink = true;
    }
}

void TweenHandleBase::DoOnComplete(std::function<void()> callback) {
    TweenManager* manager = _manager.Get();
    if (auto* slot = manager != nullptr ? manager->Find(_index, _generation) : nullptr) {
        slot->onComplete = std::move(callback);
    }
}

}  // namespace engine
