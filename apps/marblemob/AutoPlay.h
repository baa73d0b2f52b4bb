#pragma once

#include "engine/core/Random.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace engine {
class Engine;
class ScriptedPointerBackend;
}  // namespace engine

namespace marblemob {

/// How the bot steers: the better door of each pair and around hazards, the worse door, a seeded mix,
/// or one press to start and nothing after. `Replay` never touches the pointer (a recording does)
/// and only stands in for the screens' buttons.
enum class Policy { Best, Worst, Random, Idle, Replay };

[[nodiscard]] std::optional<Policy> ParsePolicy(std::string_view name);
[[nodiscard]] std::string_view PolicyName(Policy policy);

/// What one level came to.
struct LevelResult {
    int level = 0;
    bool won = false;
    int endCount = 0;
    double seconds = 0.0;
    float enemyDistance = 0.0f;
};

/// Plays levels through the real pointer input: it queues presses, drags and battle taps on a
/// scripted backend one frame ahead, reading the level as a player sees it (doors, walls, obstacles
/// ahead of the crowd). Until the screens exist, the start press and the result screens' buttons are
/// the game manager's state changes they would make.
class AutoPlay {
public:
    AutoPlay(engine::Engine& engine, engine::ScriptedPointerBackend& pointer, Policy policy,
             std::uint64_t seed, int levels, std::ostream& out);

    /// Decides the next frame's pointer steps; call before every frame.
    void BeforeFrame();
    [[nodiscard]] bool Done() const { return _played >= _levels; }
    [[nodiscard]] int Won() const { return _won; }

private:
    /// Clicks the start screen's button if it is shown; false when it is not.
    bool ClickStartScreen();
    /// Clicks the centre of `path` below the panel named `panelName` if it is shown; false when not.
    bool Click(std::string_view panelName, std::string_view path);
    void Press(bool down);
    void MoveTo(float x);
    [[nodiscard]] float TargetX(float crowdX, float crowdZ, int count);
    void Finish(bool won);

    engine::Engine& _engine;
    engine::ScriptedPointerBackend& _pointer;
    Policy _policy;
    engine::Random _random;
    int _levels;
    std::ostream& _out;
    int _played = 0;
    int _won = 0;
    bool _down = false;
    bool _started = false;
    bool _resultShown = false;
    glm::vec2 _at{270.0f, 200.0f};
    int _startWait = 0;
    int _resultWait = 0;
    double _startTime = 0.0;
    int _endCount = 0;
    float _enemyStartZ = 0.0f;
    float _randomPick = 0.0f;
    float _randomPickZ = -1.0f;
};

}  // namespace marblemob
