#pragma once

#include <nlohmann/json_fwd.hpp>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Asset.h"

namespace engine {

/// One state of a controller: a clip played at a speed, once or looping.
struct AnimatorState {
    std::string name;
    /// "Base Layer." + name: the controller has one layer, and hooks address states by full path.
    std::string fullPath;
    std::uint32_t fullPathHash = 0;             ///< `AnimatorController::StringToHash(fullPath)`
    std::shared_ptr<const AnimationClip> clip;  ///< null: the state holds the pose as it is
    float speed = 1.0f;                         ///< multiplies the animator's speed; not negative
    bool loop = false;
};

/// A switch from one state (or from any state) to another.
struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    static constexpr int kAtClipEnd = -1;
    int from = kAnyState;  ///< state index, or `kAnyState`
    int to = 0;            ///< state index
    /// Trigger index, or `kAtClipEnd`: when a non-looping clip has played through.
    int trigger = kAtClipEnd;
};

/// A state machine of clips, shared by every animator that uses it. Immutable once built; states
/// and triggers are addressed by index at run time so that updates do no look-ups by name.
///
/// File format (".controller", JSON):
///   {
///     "defaultState": "Idle",                  optional, default: the first state
///     "states": [ {"name": "Idle", "clip": "Anim/Figure/Idle", "speed": 1.0, "loop": true}, ... ],
///     "transitions": [ {"from": "Idle", "to": "Run_1", "trigger": "Run_1"},
///                      {"from": "*", "to": "Attack", "trigger": "Attack"},     "*": from any state
///                      {"from": "Attack", "to": "Idle"} ],                     no trigger: at clip end
///     "triggers": ["Spare"]                    optional: triggers no transition uses yet
///   }
/// "clip" (a resource path), "speed" (default 1) and "loop" (default: the clip's own) are optional.
/// Transitions from any state are tried before those of the current state, each in file order.
class AnimatorController final : public Asset {
public:
    using ClipSource = std::function<std::shared_ptr<const AnimationClip>(std::string_view path)>;

    AnimatorController(std::vector<AnimatorState> states, std::vector<AnimatorTransition> transitions,
                       std::vector<std::string> triggers, int defaultState);

    /// A controller from a parsed document, its clips found through `clips`; null after an error line
    /// that begins with `context` (also for a clip that `clips` cannot find).
    [[nodiscard]] static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& document,
                                                                      std::string_view context,
                                                                      const ClipSource& clips);
    [[nodiscard]] static std::shared_ptr<AnimatorController> LoadFile(const std::filesystem::path& file,
                                                                      const ClipSource& clips);
    /// 32-bit FNV-1a of the text: the hash of state names and full paths.
    [[nodiscard]] static std::uint32_t StringToHash(std::string_view text);

    [[nodiscard]] const std::vector<AnimatorState>& States() const { return _states; }
    [[nodiscard]] const std::vector<std::string>& Triggers() const { return _triggers; }
    [[nodiscard]] int DefaultState() const { return _defaultState; }
    /// -1 when there is none. Linear in the number of states: for calls from game code, not per frame.
    [[nodiscard]] int FindState(std::string_view name) const;
    [[nodiscard]] int FindTrigger(std::string_view name) const;
    /// Transitions from any state, then those from `state`, in file order.
    [[nodiscard]] const std::vector<AnimatorTransition>& AnyStateTransitions() const { return _anyState; }
    [[nodiscard]] const std::vector<AnimatorTransition>& TransitionsFrom(int state) const;

private:
    std::vector<AnimatorState> _states;
    std::vector<std::string> _triggers;
    std::vector<AnimatorTransition> _anyState;
    std::vector<std::vector<AnimatorTransition>> _fromState;
    int _defaultState;
};

}  // namespace engine
