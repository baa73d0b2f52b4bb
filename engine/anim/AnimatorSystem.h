#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/FrameLoop.h"

namespace engine {

class Animator;
class World;

/// Updates every enabled animator of one world once per frame, after Update and the routines, by
/// the frame's game time (so the time scale slows or pauses them). Animators join when they are
/// enabled and leave when disabled or destroyed; those enabled before the system existed are adopted
/// when it is made. One system per world; destroying it detaches its animators, which then move only
/// through `Animator::Advance`.
class AnimatorSystem final : public System {
public:
    explicit AnimatorSystem(World& world);
    ~AnimatorSystem() override;
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    /// The system serving `world`, or null.
    [[nodiscard]] static AnimatorSystem* For(const World& world);

    void AfterUpdate(World& world) override;
    /// Advances every member by `seconds`, in the order they joined.
    void Advance(float seconds);

    void Add(Animator& animator);
    void Remove(Animator& animator);
    [[nodiscard]] std::size_t AnimatorCount() const;

private:
    World& _world;
    std::vector<Animator*> _animators;  // null where one left during an update; compacted after it
    bool _updating = false;
};

}  // namespace engine
