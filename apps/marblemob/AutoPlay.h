#pragma once

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class ScriptedPointerBackend;
}  // namespace engine

namespace game {
class VoxelPlayerMgr;
}  // namespace game

namespace marblemob {

/// One thing on the track ahead, as the bot reads it (defined with the bot).
struct Ahead;

/// How the bot steers: the better door of each pair and around hazards, the worse door, a seeded mix,
/// or one press to start and nothing after. `Mixed` plays best, worst, random and idle in turn, one
/// level each. `Replay` never touches the pointer (a recording does) and only stands in for the
/// screens' buttons.
enum class Policy { Best, Worst, Random, Idle, Mixed, Replay };

[[nodiscard]] std::optional<Policy> ParsePolicy(std::string_view name);
[[nodiscard]] std::string_view PolicyName(Policy policy);

/// The process's resident memory (VmRSS) in kB; none where the system does not tell.
[[nodiscard]] std::optional<long> ResidentKilobytes();
/// Bytes of heap in use (allocated and not yet freed), from the sanitizer's allocator when it runs,
/// else from the C library's; unlike the resident memory, it does not count memory freed but kept.
[[nodiscard]] std::size_t HeapBytesInUse();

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
    ~AutoPlay();
    AutoPlay(const AutoPlay&) = delete;
    AutoPlay& operator=(const AutoPlay&) = delete;

    /// Decides the next frame's pointer steps; call before every frame.
    void BeforeFrame();
    [[nodiscard]] bool Done() const { return _played >= _levels; }
    [[nodiscard]] int Won() const { return _won; }
    /// Prints "memory levels N rss K kB heap H kB" after every `every`-th level played; 0: never.
    void ReportMemoryEvery(int every) { _memoryEvery = every; }
    /// Whether a lost level is played again (the mixed turn does) or the game moves on to the next.
    [[nodiscard]] bool RetriesLostLevels() const { return _retryLost; }
    /// A replay does what the recorded run did.
    void RetryLostLevels(bool retry) { _retryLost = retry; }

    /// A door, number wall or obstacle of the loaded level.
    struct LevelPart {
        engine::Ref<engine::Component> component;
        enum Kind { Door, Wall, Obstacle } kind;
    };

private:
    /// Clicks the start screen's button if it is shown; false when it is not.
    bool ClickStartScreen();
    /// Clicks the centre of `path` below the panel named `panelName` if it is shown; false when not.
    bool Click(std::string_view panelName, std::string_view path);
    void Press(bool down);
    void MoveTo(float x);
    void FindLevelParts(game::VoxelPlayerMgr& crowd);
    [[nodiscard]] float TargetX(game::VoxelPlayerMgr& crowd, float crowdX, float crowdZ, int count);
    void Finish(bool won);

    engine::Engine& _engine;
    engine::ScriptedPointerBackend& _pointer;
    /// The policy of the level being played: under `Mixed`, the next in turn at every level.
    Policy _policy;
    bool _mixed = false;
    bool _retryLost = false;
    engine::Random _random;
    int _levels;
    std::ostream& _out;
    int _played = 0;
    int _won = 0;
    int _memoryEvery = 0;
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
    /// The loaded level's parts, found again when the crowd is another (a level scene was loaded).
    engine::Ref<game::VoxelPlayerMgr> _levelCrowd;
    std::vector<LevelPart> _levelParts;
    std::vector<Ahead> _ahead;  // refilled every frame, kept to keep its storage
};

}  // namespace marblemob
