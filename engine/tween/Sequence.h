#pragma once

#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

/// A handle to a timeline of tweens, waits and callbacks that plays as one tween. Build it before its
/// first frame: a sequence that has begun refuses new steps with an error line. Tweens added to it
/// stop running on their own and die with it; the sequence dies, silently, as soon as the target of
/// any of its tweens (or its link) is destroyed. Its tweens follow its clock (their own real-time
/// setting does not count), and each one's completion callback runs whenever the timeline completes it
/// playing forwards, so once per round. Callbacks run in the order the steps were added.
class Sequence : public TweenHandle<Sequence> {
public:
    /// An empty handle: inactive.
    Sequence() = default;

    /// Adds `tween` at the current end of the timeline.
    Sequence& Append(const Tween& tween);
    /// Adds `tween` at the start time of the step added last, so that both play together.
    Sequence& Join(const Tween& tween);
    /// Adds `tween` at `atSeconds` from the start of the timeline.
    Sequence& Insert(float atSeconds, const Tween& tween);
    /// Extends the timeline by a wait of `seconds`.
    Sequence& AppendInterval(float seconds);
    /// Adds a call at the current end of the timeline; it runs each round when the timeline reaches it
    /// playing forwards.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
    /// Seconds of one round.
    [[nodiscard]] float Duration() const;

private:
    friend class TweenManager;
    using TweenHandle::TweenHandle;
};

}  // namespace engine
