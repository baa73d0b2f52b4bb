/*
 * Runs a controller's state machine and writes the current clip's pose to the bones. `Advance` is
 * the path of one update: bind if needed, enter the default state if there is none, take at most
 * one transition, move time while firing events, then apply the pose. Events and listeners may
 * call back into `Play` or `SetController` in the middle of this. Such a switch changes
 * `_stateGeneration`, and the outer loops compare it with a saved value to know when to stop.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Animator::~Animator() {
    if (_system != nullptr) {
        _system->Remove(*this);
    }
}

// Only resets; finding bones and entering the default state wait for the next `Advance`. No exit
// listener runs for the state that is dropped.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _state = -1;
    _time = 0.0f;
    _passes = 0;
    _nextEvent = 0;
    _finished = false;
    // Stops a notification round or event walk that is running now, since its state index belongs
    // to the old controller.
    ++_stateGeneration;
    // One flag per trigger, at the controller's own index, so the list must be resized together
    // with the controller.
    _triggers.assign(_controller ? _controller->Triggers().size() : 0, 0);
    _bound = false;
}

// `action` serves the warning text alone. A missing controller is treated like an unknown name.
int Animator::TriggerIndex(std::string_view name, const char* action) const {
    const int index = _controller ? _controller->FindTrigger(name) : -1;
    if (index < 0) {
        Log::Warning("Animator on '{}': {} '{}': the controller has no such trigger", GetGameObject().Name(),
                     action, name);
    }
    return index;
}

void Animator::SetTrigger(std::string_view name) {
    if (const int index = TriggerIndex(name, "SetTrigger"); index >= 0) {
        _triggers[static_cast<std::size_t>(index)] = 1;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int index = TriggerIndex(name, "ResetTrigger"); index >= 0) {
        _triggers[static_cast<std::size_t>(index)] = 0;
    }
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const int index = _controller ? _controller->FindTrigger(name) : -1;
    return index >= 0 && _triggers[static_cast<std::size_t>(index)] != 0;
}

// Playing the state that is already current restarts it, with exit and enter listeners called
// again.
void Animator::Play(std::string_view stateName) {
    const int state = _controller ? _controller->FindState(stateName) : -1;
    if (state < 0) {
        Log::Error("Animator on '{}': Play '{}': the controller has no such state", GetGameObject().Name(),
                   stateName);
        return;
    }
    EnterState(state);
}

const AnimatorState* Animator::CurrentState() const {
    if (!_controller || _state < 0) {
        return nullptr;
    }
    return &_controller->States()[static_cast<std::size_t>(_state)];
}

// Two completed passes and 0.5 s into a 2 s clip give 2.25. Without a clip, or with a length of
// zero, there is no fraction to add and the division is skipped.
float Animator::NormalizedTime() const {
    const AnimatorState* state = CurrentState();
    if (state == nullptr || !state->clip || state->clip->Length() <= 0.0f) {
        return static_cast<float>(_passes);
    }
    return static_cast<float>(_passes) + _time / state->clip->Length();
}

Animator::ListenerId Animator::AddStateEnteredListener(StateListener listener) {
    _listeners.push_back({_nextListenerId, true, std::move(listener)});
    return _nextListenerId++;
}

Animator::ListenerId Animator::AddStateExitedListener(StateListener listener) {
    _listeners.push_back({_nextListenerId, false, std::move(listener)});
    return _nextListenerId++;
}

void Animator::RemoveStateListener(ListenerId id) {
    for (auto& listener : _listeners) {
        if (listener.id == id) {
            listener.call = nullptr;  // erased once no notification walks the list
        }
    }
    if (_notifying == 0) {
        std::erase_if(_listeners, [](const Listener& listener) { return !listener.call; });
    }
}

void Animator::Notify(bool onEnter, int state) {
    const std::uint32_t generation = _stateGeneration;
    const AnimatorState& info = _controller->States()[static_cast<std::size_t>(state)];
    // A depth count, because a listener that switches state starts another round inside this one.
    // Removed entries are erased when the outermost round ends, so indices stay valid in every
    // round.
    ++_notifying;
    // Index loop: a listener may add listeners. One that switches state ends this round.
    for (std::size_t i = 0; i < _listeners.size() && generation == _stateGeneration; ++i) {
        if (_listeners[i].onEnter == onEnter && _listeners[i].call) {
            auto call = _listeners[i].call;  // the listener may remove itself while running
            call(info);
        }
    }
    if (--_notifying == 0) {
        std::erase_if(_listeners, [](const Listener& listener) { return !listener.call; });
    }
}

// Exit listeners run while `_state` still names the old state. Enter listeners run after the
// playback fields are reset, so they see the new state at time 0.
void Animator::EnterState(int state) {
    const int previous = _state;
    const std::uint32_t generation = ++_stateGeneration;
    if (previous >= 0) {
        Notify(false, previous);
        if (generation != _stateGeneration) {
            return;  // an exit listener already switched elsewhere
        }
    }
    _state = state;
    _time = 0.0f;
    _passes = 0;
    _nextEvent = 0;
    _finished = false;
    ++_stateGeneration;
    Notify(true, state);
}

void Animator::EvaluateTransitions() {
    const auto takeFirst = [this](const std::vector<AnimatorTransition>& transitions) {
        for (const auto& transition : transitions) {
            // `kAtClipEnd` is a marker and not an index, so it must be tested before `_triggers`
            // is accessed. `_finished` was set by an earlier update, so this transition follows
            // one update after the clip ends. A looping clip of non-zero length never sets it.
            if (transition.trigger == AnimatorTransition::kAtClipEnd) {
                if (!_finished) {
                    continue;
                }
            } else if (_triggers[static_cast<std::size_t>(transition.trigger)] == 0) {
                continue;
            } else {
                // Cleared before the switch, so a listener that sets the same trigger again keeps
                // it for a later update.
                _triggers[static_cast<std::size_t>(transition.trigger)] = 0;
            }
            EnterState(transition.to);
            return true;
        }
        return false;
    };
    // List order is priority, and the current state's own transitions are tried only if no
    // any-state transition was taken.
    if (!takeFirst(_controller->AnyStateTransitions())) {
        takeFirst(_controller->TransitionsFrom(_state));
    }
}

void Animator::Advance(float seconds) {
    if (!_controller || _controller->States().empty()) {
        return;
    }
    // Held for this update: an event or listener may swap the controller while its states are in use.
    const std::shared_ptr<const AnimatorController> playing = _controller;
    if (!_bound) {
        Bind();
    }
    if (_state < 0) {
        EnterState(_controller->DefaultState());
    }
    // Entering the default state runs listeners, which may have replaced the controller or reset
    // the state. The same check follows the transitions, before `_state` is used as an index.
    if (_controller == playing && _state >= 0) {
        EvaluateTransitions();
    }
    if (_controller != playing || _state < 0) {
        return;
    }
    const AnimatorState& state = _controller->States()[static_cast<std::size_t>(_state)];
    // Negative time counts as zero: 0.1 s at speed 2 in a state of speed 1.5 is a step of 0.3. A
    // step of zero still goes on, so events at the current time fire.
    const float step = std::max(seconds, 0.0f) * _speed * state.speed;
    AdvanceTime(step);
    ApplyPose();
}

void Animator::AdvanceTime(float seconds) {
    const AnimatorState& state = _controller->States()[static_cast<std::size_t>(_state)];
    if (!state.clip || _finished) {
        return;
    }
    const AnimationClip& clip = *state.clip;
    const float length = clip.Length();
    float target = _time + seconds;
    // One-shot playback stops at the end and marks the state finished, unless an event switched
    // state on the way. A zero length is handled here even for a looping state, as the loop below
    // would never end with it.
    if (!state.loop || length <= 0.0f) {
        _time = std::min(target, length);
        if (FireEventsUpTo(_time) && _time >= length) {
            _finished = true;
        }
        return;
    }
    // With no events to fire, whole passes are skipped in one step: length 1 and target 3.25 add 3
    // passes and leave 0.25.
    if (clip.Events().empty() && target >= length) {
        const float passes = std::floor(target / length);
        _passes += static_cast<int>(passes);
        target -= passes * length;
    }
    // With events, passes are walked one by one. For length 1, target 2.5 and an event at 0.5, the
    // loop fires it twice and the call after the loop a third time. A target exactly at the end
    // wraps to 0, so events at 0 fire in the same update.
    while (target >= length) {
        // On a switch the time fields already belong to the new state and must not be overwritten.
        if (!FireEventsUpTo(length)) {
            return;
        }
        target -= length;
        ++_passes;
        _time = 0.0f;
        _nextEvent = 0;
    }
    _time = target;
    FireEventsUpTo(_time);
}

bool Animator::FireEventsUpTo(float seconds) {
    const AnimationClip& clip = *_controller->States()[static_cast<std::size_t>(_state)].clip;
    const auto& events = clip.Events();
    const std::uint32_t generation = _stateGeneration;
    while (_nextEvent < events.size() && events[_nextEvent].time <= seconds) {
        // The index moves on before the call. A switch during the call resets it to 0, and a later
        // increment would skip the new state's first event.
        const ClipEvent& event = events[_nextEvent++];
        Dispatch(event.function, event.data);
        if (generation != _stateGeneration) {
            return false;
        }
    }
    return true;
}

void Animator::Dispatch(const std::string& function, const std::string& data) {
    bool handled = false;
    // A copy of the list (events are rare): a receiver may add components while it runs.
    for (auto* receiver : GetGameObject().GetComponents<IAnimationEventReceiver>()) {
        // The call stands left of `||`, so every receiver gets the event even after one has
        // handled it.
        handled = receiver->OnAnimationEventWithData(function, data) || handled;
    }
    if (!handled &&
        std::find(_reportedEvents.begin(), _reportedEvents.end(), function) == _reportedEvents.end()) {
        _reportedEvents.push_back(function);
        Log::Warning("Animator on '{}': no component handles the animation event '{}'",
                     GetGameObject().Name(), function);
    }
}

// Flattens the curves of all states into one list of bone indices. States with 2 curves, no clip
// and 3 curves get the starts 0, 2 and 2, with five entries in total. Curves with the same path
// share one bone handle.
void Animator::Bind() {
    _bones.clear();
    _curveBones.clear();
    _stateCurveStart.clear();
    std::unordered_map<std::string, int> byPath;
    for (const auto& state : _controller->States()) {
        // Recorded before the clip check, so states without a clip have an entry too and state
        // indices stay aligned.
        _stateCurveStart.push_back(_curveBones.size());
        if (!state.clip) {
            continue;
        }
        for (const auto& curve : state.clip->Curves()) {
            auto known = byPath.find(curve.path);
            if (known == byPath.end()) {
                Transform* bone = GetTransform().Find(curve.path);
                if (bone == nullptr) {
                    Log::Warning("Animator on '{}': clip '{}' animates '{}', which is not below it",
                                 GetGameObject().Name(), state.clip->Name(), curve.path);
                }
                // A missing bone is stored as -1, which keeps later entries in place and limits
                // the warning to one per path and bind.
                int index = -1;
                if (bone != nullptr) {
                    index = static_cast<int>(_bones.size());
                    _bones.emplace_back(bone);
                }
                known = byPath.emplace(curve.path, index).first;
            }
            _curveBones.push_back(known->second);
        }
    }
    _bound = true;
}

void Animator::ApplyPose() {
    if (!_controller || _state < 0 || !_bound) {
        return;  // an event set another controller; it binds and poses at the next update
    }
    const AnimatorState& state = _controller->States()[static_cast<std::size_t>(_state)];
    if (!state.clip) {
        return;
    }
    const auto& curves = state.clip->Curves();
    const std::size_t start = _stateCurveStart[static_cast<std::size_t>(_state)];
    // `start + i` pairs a curve with its bone, so this loop must follow the same curve order as
    // `Bind`.
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const int bone = _curveBones[start + i];
        if (bone < 0) {
            continue;
        }
        Transform* transform = _bones[static_cast<std::size_t>(bone)].Get();
        if (transform == nullptr) {
            continue;  // the bone was destroyed; the rest of the rig still plays
        }
        const BoneCurve& curve = curves[i];
        const bool moves = !curve.positions.empty();
        const bool turns = !curve.rotations.empty();
        // A curve with both parts writes them in one call and passes the current scale back
        // unchanged. Otherwise the part without keys is left as it is.
        if (moves && turns) {
            transform->SetLocalPose(curve.SamplePosition(_time), curve.SampleRotation(_time),
                                    transform->LocalScale());
        } else if (moves) {
            transform->SetLocalPosition(curve.SamplePosition(_time));
        } else if (turns) {
            transform->SetLocalRotation(curve.SampleRotation(_time));
        }
    }
}

// A controller that is absent or null leaves the present one in place. The speed defaults to its
// current value and goes through `SetSpeed`, which raises negative values to 0.
void Animator::ReadFields(FieldReader& reader) {
    std::shared_ptr<AnimatorController> controller;
    reader.Read("controller", controller);
    if (controller) {
        SetController(std::move(controller));
    }
    float speed = _speed;
    reader.Read("speed", speed);
    SetSpeed(speed);
}

void Animator::OnEnable() {
    // Without a system for this world the animator is not registered, but it can still be stepped
    // through `Advance`.
    if (auto* system = AnimatorSystem::For(GetWorld())) {
        system->Add(*this);
    }
}

// State, time and triggers are not reset here, so playback can go on from the same place after
// enabling.
void Animator::OnDisable() {
    if (_system != nullptr) {
        _system->Remove(*this);
    }
}

}  // namespace engine
