#pragma once

#include "engine/core/Color.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSlot.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// Runs every tween and sequence: a frame-loop system that advances them in `AfterUpdate`, after the
/// components' Update and the timed routines, by the frame's game time (`Time::DeltaTime`, so a time
/// scale of 0 pauses them) or, for real-time tweens, by the unscaled frame time.
///
/// A tween begins at its first advance: in the same frame when it is made in Update or earlier, in the
/// next when made later or by a tween callback. It reads its start value then (after any delay; inside
/// a sequence, when the timeline reaches it) and ends exactly on its end value. A tween of a transform dies,
/// silently, with the transform's object; one through getter and setter functions dies with its
/// `owner`. Tweens of the same property started later win, because they are advanced later.
///
/// Storage is a pool of slots reused after their tweens end: advancing allocates nothing, and
/// creating a tween allocates only while the pool grows past its high-water mark or when a callback's
/// captures exceed `std::function`'s small buffer. Main thread only; callbacks may create and kill
/// tweens. Must outlive the handles that are still used (they read inactive once it is gone).
class TweenManager final : public System {
public:
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    [[nodiscard]] std::shared_ptr<const LifeToken> Life() const { return _life; }

    // Transforms. Durations are seconds; rotations are Euler angles in degrees (Transform's order)
    // and take the shorter way round on each axis, never more than half a turn per axis.
    Tween Move(Transform& target, const glm::vec3& to, float seconds);
    Tween MoveX(Transform& target, float to, float seconds) {
        return MoveAxis(target, 0, to, seconds, false);
    }
    Tween MoveY(Transform& target, float to, float seconds) {
        return MoveAxis(target, 1, to, seconds, false);
    }
    Tween MoveZ(Transform& target, float to, float seconds) {
        return MoveAxis(target, 2, to, seconds, false);
    }
    Tween MoveLocal(Transform& target, const glm::vec3& to, float seconds);
    Tween MoveLocalX(Transform& target, float to, float seconds) {
        return MoveAxis(target, 0, to, seconds, true);
    }
    Tween MoveLocalY(Transform& target, float to, float seconds) {
        return MoveAxis(target, 1, to, seconds, true);
    }
    Tween MoveLocalZ(Transform& target, float to, float seconds) {
        return MoveAxis(target, 2, to, seconds, true);
    }
    Tween Rotate(Transform& target, const glm::vec3& toDegrees, float seconds);
    Tween RotateLocal(Transform& target, const glm::vec3& toDegrees, float seconds);
    /// Local scale.
    Tween Scale(Transform& target, const glm::vec3& to, float seconds);
    Tween Scale(Transform& target, float to, float seconds) { return Scale(target, glm::vec3(to), seconds); }

    // Anything else, through functions: materials, images, canvas groups, fill amounts. An empty
    // `owner` is refused with an error line and yields an inactive handle; the unlinked `Value` form
    // has no owner and runs until it ends or is killed.
    /// From `getter()` at the start to `to`, all four channels.
    Tween TweenColor(const Ref<GameObject>& owner, std::function<Color()> getter,
                     std::function<void(const Color&)> setter, const Color& to, float seconds);
    /// An opacity (or any float with a getter) from `getter()` at the start to `to`.
    Tween Fade(const Ref<GameObject>& owner, std::function<float()> getter, std::function<void(float)> setter,
               float to, float seconds);
    /// A plain value from `from` to `to`, written through `setter` every frame.
    Tween Value(const Ref<GameObject>& owner, float from, float to, float seconds,
                std::function<void(float)> setter);
    Tween Value(float from, float to, float seconds, std::function<void(float)> setter);

    /// An empty sequence; it begins, like a tween, at its first advance (or after its delay).
    Sequence NewSequence();
    /// Calls `callback` once after `seconds` (of game time, or real time with `SetRealTime`).
    Sequence DelayedCall(float seconds, std::function<void()> callback);

    /// Kills the running tweens whose target, owner or link is `object`, and the sequences linked to
    /// it (not those that merely contain a tween of it). Returns how many were killed.
    int Kill(const GameObject& object, bool complete = false);
    void KillAll();
    /// Tweens and sequences running on their own (those inside sequences are not counted).
    [[nodiscard]] std::size_t ActiveCount() const;

    void AfterUpdate(World& world) override;

private:
    friend class TweenHandleBase;
    friend class Sequence;

    using Slot = detail::TweenSlot;
    using Kind = detail::TweenKind;

    Tween MoveAxis(Transform& target, int axis, float to, float seconds, bool local);
    std::uint32_t Allocate(Kind kind, float seconds);
    Tween TransformTween(Kind kind, Transform& target, const glm::vec3& to, float seconds, int axis);
    Tween MakeHandle(std::uint32_t index) { return Tween(*this, index, At(index).generation); }
    [[nodiscard]] Slot& At(std::uint32_t index) { return (*_chunks[index / kChunkSize])[index % kChunkSize]; }
    [[nodiscard]] const Slot& At(std::uint32_t index) const {
        return (*_chunks[index / kChunkSize])[index % kChunkSize];
    }

    /// The slot of a live handle, or null.
    [[nodiscard]] Slot* Find(std::uint32_t index, std::uint32_t generation);
    [[nodiscard]] const Slot* Find(std::uint32_t index, std::uint32_t generation) const;
    void KillSlot(std::uint32_t index, bool complete);
    void AddToSequence(std::uint32_t sequence, std::uint32_t generation, float at,
                       const TweenHandleBase& tween, bool join);
    void AddCallback(std::uint32_t sequence, std::uint32_t generation, float at,
                     std::function<void()> callback);

    // Advancing.
    [[nodiscard]] bool TargetsAlive(std::uint32_t index) const;
    [[nodiscard]] static float Span(const Slot& slot);
    void Advance(std::uint32_t index, float seconds);
    /// Puts a plain tween at `t` seconds into its span. False when its target is gone.
    bool Evaluate(std::uint32_t index, float t);
    void CaptureStart(Slot& slot);
    void Apply(Slot& slot, float progress);
    void AdvanceSequence(std::uint32_t index, float seconds);
    /// Moves a sequence's playhead within its current round; false when the sequence died meanwhile.
    bool GotoInRound(std::uint32_t index, float roundSeconds);
    bool Goto(std::uint32_t index, float from, float to);
    void Rewind(std::uint32_t index);
    void Complete(std::uint32_t index);
    /// Runs `work` on tween `index`; an exception from a user function becomes a log line and kills it.
    template <class Work>
    void Guarded(std::uint32_t index, Work&& work);
    void Compact();
    void Free(std::uint32_t index);

    // Slots live in fixed chunks so that a callback that makes new tweens never moves a running one.
    static constexpr std::uint32_t kChunkSize = 64;
    std::vector<std::unique_ptr<std::array<Slot, kChunkSize>>> _chunks;
    std::uint32_t _slotCount = 0;
    std::vector<std::uint32_t> _freeSlots;
    /// Top-level tweens in creation order, which is also their update order.
    std::vector<std::uint32_t> _running;
    std::shared_ptr<LifeToken> _life = std::make_shared<LifeToken>();
};

}  // namespace engine
