/*
 * Advances a world's animators from the frame loop and keeps the list of members sound while
 * callbacks change it. Membership is recorded on both sides, in `_animators` and in the animator's
 * `_system` pointer, and `Add` and `Remove` change the two together. A registry shared by all
 * worlds lets `For` find a world's system.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Animators find their world's system here when they are enabled. Core's service table has no slot
// for it; entries live exactly as long as their systems.
std::vector<std::pair<const World*, AnimatorSystem*>>& LiveSystems() {
    static std::vector<std::pair<const World*, AnimatorSystem*>> systems;
    return systems;
}

}  // namespace

AnimatorSystem::AnimatorSystem(World& world) : _world(world) {
    if (For(world) != nullptr) {
        Log::Error(
            "AnimatorSystem: the world already has one; this one updates only the animators added to it");
    } else {
        LiveSystems().emplace_back(&world, this);
    }
    for (auto* animator : world.FindObjectsOfType<Animator>()) {
        if (animator->IsActiveAndEnabled()) {
            Add(*animator);
        }
    }
}

AnimatorSystem::~AnimatorSystem() {
    // Clears the back pointers, so that an animator that outlives the system does not call into
    // it.
    for (auto* animator : _animators) {
        if (animator != nullptr) {
            animator->_system = nullptr;
        }
    }
    std::erase_if(LiveSystems(), [this](const auto& entry) { return entry.second == this; });
}

AnimatorSystem* AnimatorSystem::For(const World& world) {
    for (const auto& [owner, system] : LiveSystems()) {
        if (owner == &world) {
            return system;
        }
    }
    return nullptr;
}

void AnimatorSystem::AfterUpdate(World& world) {
    Advance(world.GetTime().DeltaTime());
}

void AnimatorSystem::Advance(float seconds) {
    _updating = true;
    // Index loop over the members at the start: animators enabled by an event or listener join now
    // and play from the next frame.
    const std::size_t count = _animators.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Looked up afresh on each turn: an earlier animator's callback may have blanked or
        // disabled this one, and a join may have moved the vector's storage.
        if (Animator* animator = _animators[i]; animator != nullptr && animator->IsActiveAndEnabled()) {
            animator->Advance(seconds);
        }
    }
    _updating = false;
    std::erase(_animators, nullptr);
}

// Leaving the former system first keeps an animator from being advanced by two. Adding it again is
// a no-op; a duplicate entry would advance it twice a frame.
void AnimatorSystem::Add(Animator& animator) {
    if (animator._system == this) {
        return;
    }
    if (animator._system != nullptr) {
        animator._system->Remove(animator);
    }
    animator._system = this;
    _animators.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    if (animator._system != this) {
        return;
    }
    animator._system = nullptr;
    const auto found = std::find(_animators.begin(), _animators.end(), &animator);
    if (found == _animators.end()) {
        return;
    }
    // Erasing during the loop would make `Advance` skip a member: with A, B, C and A leaving at
    // index 0, index 1 would already be C.
    if (_updating) {
        *found = nullptr;
    } else {
        _animators.erase(found);
    }
}

std::size_t AnimatorSystem::AnimatorCount() const {
    return static_cast<std::size_t>(std::count_if(
        _animators.begin(), _animators.end(), [](const Animator* animator) { return animator != nullptr; }));
}

}  // namespace engine
