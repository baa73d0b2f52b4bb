#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class AnimatorSystem;

/// Plays an `AnimatorController` on the bones below its object. Each update, in this order: the
/// first transition whose trigger is set (from any state first, then from the current state) switches
/// state at once and consumes its trigger; time advances by the frame's game time times `Speed()`
/// times the state's speed; clip events reached on the way call `IAnimationEventReceiver` components
/// of this object; the bones take the clip's pose at the new time.
///
/// Bones are found by their paths once, at the first update after `SetController` (or `Rebind`), and
/// written through cached handles; an update allocates nothing and looks nothing up by name.
/// An event fires once per pass of the clip, when playback reaches its time (one at 0 s at the start
/// of each pass, even at speed 0); a frame that jumps past several passes fires it once for each.
/// An event that no component handles is logged once per animator and event name. Events and state
/// listeners may call `SetTrigger`, `Play` or `SetController`; a switch ends the update's advance.
/// The `AnimatorSystem` of the world updates every enabled animator; `Advance` steps one by hand.
class Animator final : public Component {
public:
    using StateListener = std::function<void(const AnimatorState& state)>;
    using ListenerId = std::uint32_t;

    Animator() = default;
    ~Animator() override;

    /// Starts over in the controller's default state at the next update, with no trigger set.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    [[nodiscard]] const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }

    /// Sets a trigger; it stays set until a transition consumes it or `ResetTrigger` clears it.
    /// An unknown name gets a warning line.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    [[nodiscard]] bool IsTriggerSet(std::string_view name) const;

    /// Playback speed, multiplying game time; 1 is normal, 0 holds the pose. Values below 0 count as 0.
    [[nodiscard]] float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed < 0.0f ? 0.0f : speed; }

    /// Switches to the named state from its start now (exit and enter listeners run before this
    /// returns). An unknown name gets an error line and changes nothing.
    void Play(std::string_view stateName);

    /// Runs one update of `seconds` of game time (the system passes the frame's scaled delta).
    void Advance(float seconds);
    /// Finds the bones again at the next update, after the hierarchy below the object changed.
    void Rebind() { _bound = false; }

    /// The current state, or null before the first update.
    [[nodiscard]] const AnimatorState* CurrentState() const;
    /// Seconds into the current pass of the state's clip.
    [[nodiscard]] float StateTime() const { return _time; }
    /// Completed passes plus the fraction of the current one.
    [[nodiscard]] float NormalizedTime() const;

    /// Called after the state machine enters / leaves a state (entering the default state included),
    /// in registration order. Listeners may call `Play` or `SetTrigger`.
    ListenerId AddStateEnteredListener(StateListener listener);
    ListenerId AddStateExitedListener(StateListener listener);
    void RemoveStateListener(ListenerId id);

    void ReadFields(FieldReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;

    struct Listener {
        ListenerId id = 0;
        bool onEnter = true;
        StateListener call;
    };

    void Bind();
    void EnterState(int state);
    void Notify(bool onEnter, int state);
    void EvaluateTransitions();
    void AdvanceTime(float seconds);
    /// False when an event switched the state, which ends this update's advance.
    bool FireEventsUpTo(float seconds);
    void Dispatch(const std::string& function, const std::string& data);
    void ApplyPose();
    [[nodiscard]] int TriggerIndex(std::string_view name, const char* action) const;

    std::shared_ptr<const AnimatorController> _controller;
    float _speed = 1.0f;
    int _state = -1;
    float _time = 0.0f;
    int _passes = 0;
    std::size_t _nextEvent = 0;
    bool _finished = false;
    std::uint32_t _stateGeneration = 0;  // bumped on every switch, so nested switches stop outer work
    std::vector<unsigned char> _triggers;

    bool _bound = false;
    std::vector<Ref<Transform>> _bones;
    std::vector<int> _curveBones;               // per state and curve: index into _bones, or -1
    std::vector<std::size_t> _stateCurveStart;  // per state: its first entry in _curveBones

    std::vector<Listener> _listeners;
    ListenerId _nextListenerId = 1;
    int _notifying = 0;
    std::vector<std::string> _reportedEvents;
    AnimatorSystem* _system = nullptr;
};

}  // namespace engine
