#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

#include <cstdint>
#include <functional>

namespace engine {

class TweenManager;

/// What every tween and sequence handle can do. A handle is a cheap value (a manager handle and a
/// slot id); it reads as inactive once its tween has completed or been killed, or its manager is gone,
/// and then every call on it does nothing.
class TweenHandleBase {
public:
    /// Not yet completed nor killed.
    [[nodiscard]] bool IsActive() const;
    /// Active and not paused.
    [[nodiscard]] bool IsPlaying() const;
    /// Stops the tween for good. With `complete` a finite tween first jumps to its end (a sequence runs
    /// its remaining callbacks) and calls its completion callback. A tween inside a sequence is
    /// controlled by its sequence and refuses this with an error line.
    void Kill(bool complete = false);
    void Pause();
    void Play();

protected:
    TweenHandleBase() = default;
    TweenHandleBase(TweenManager& manager, std::uint32_t index, std::uint32_t generation);

    void DoSetEase(Ease ease);
    void DoSetLoops(int loops, LoopType type);
    void DoSetDelay(float seconds);
    void DoSetRealTime(bool realTime);
    void DoSetLink(const Ref<GameObject>& owner);
    void DoOnComplete(std::function<void()> callback);

    friend class Sequence;
    friend class TweenManager;

    Ref<TweenManager> _manager;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

/// The settings shared by `Tween` and `Sequence`, each returning the handle for chaining. Settings
/// that shape the timeline (loops, delay) must be made before the tween joins a sequence.
template <class Derived>
class TweenHandle : public TweenHandleBase {
public:
    Derived& SetEase(Ease ease) {
        DoSetEase(ease);
        return Self();
    }
    /// `loops` rounds in all (-1: without end; 0 counts as 1). An endless tween never completes.
    Derived& SetLoops(int loops, LoopType type = LoopType::Restart) {
        DoSetLoops(loops, type);
        return Self();
    }
    /// Seconds to wait before the first round; the start value is read when the wait ends.
    Derived& SetDelay(float seconds) {
        DoSetDelay(seconds);
        return Self();
    }
    /// Real time ignores the game's time scale (it advances by the unscaled frame time).
    Derived& SetRealTime(bool realTime = true) {
        DoSetRealTime(realTime);
        return Self();
    }
    /// The tween also dies, silently, when `owner` is destroyed.
    Derived& SetLink(const Ref<GameObject>& owner) {
        DoSetLink(owner);
        return Self();
    }
    /// Called once, when the last round ends; never for an endless or killed tween.
    Derived& OnComplete(std::function<void()> callback) {
        DoOnComplete(std::move(callback));
        return Self();
    }

protected:
    using TweenHandleBase::TweenHandleBase;

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
};

}  // namespace engine
