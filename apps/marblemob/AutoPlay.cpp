#include "apps/marblemob/AutoPlay.h"

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedPointerBackend.h"
#include "engine/physics/BoxCollider.h"
#include "game/crowd/VoxelMove.h"
#include "game/crowd/VoxelPlayerMgr.h"
#include "game/data/GameDataAdapter.h"
#include "game/flow/GameMgr.h"
#include "game/level/Enemy.h"
#include "game/level/MathDoor.h"
#include "game/level/NumberWallTirgger.h"
#include "game/level/ObstacleTrigger.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace marblemob {
namespace {

/// Where the bot may steer to; the crowd's borders clamp anything further out.
constexpr std::array<float, 7> kLanes{-3.6f, -2.4f, -1.2f, 0.0f, 1.2f, 2.4f, 3.6f};
/// Units ahead of the crowd that the bot reads.
constexpr float kLookAhead = 30.0f;
/// Half the width of the crowd, for what it touches.
constexpr float kCrowdHalfWidth = 1.0f;
/// Pixels of finger travel per frame at most, and per unit of sideways target (0.5 × 1/60 s).
constexpr float kMaxPixelsPerFrame = 100.0f;
constexpr float kPixelsPerUnit = 120.0f;

/// One thing on the track ahead: its x range, its z, and what it does to a count running into it.
struct Ahead {
    float minX;
    float maxX;
    float z;
    enum Kind { Door, Wall, Obstacle } kind;
    game::MathOperate operate = game::MathOperate::加法;
    int value = 0;
};

void Collect(engine::World& world, float fromZ, std::vector<Ahead>& out) {
    const auto add = [&](engine::Component& part, Ahead::Kind kind, game::MathOperate operate, int value) {
        auto* box = part.GetGameObject().GetComponent<engine::BoxCollider>();
        if (box == nullptr) {
            return;
        }
        const engine::Transform& transform = part.GetTransform();
        const glm::vec3 center = transform.TransformPoint(box->Center());
        const float half = std::abs(box->Size().x * transform.LossyScale().x) * 0.5f;
        if (center.z > fromZ && center.z < fromZ + kLookAhead) {
            out.push_back({center.x - half, center.x + half, center.z, kind, operate, value});
        }
    };
    for (auto* door : world.FindObjectsOfType<game::MathDoor>()) {
        add(*door, Ahead::Door, door->CurMathOperate(), door->Value());
    }
    for (auto* wall : world.FindObjectsOfType<game::NumberWallTirgger>()) {
        add(*wall, Ahead::Wall, game::MathOperate::减法, wall->CurNumber());
    }
    for (auto* obstacle : world.FindObjectsOfType<game::ObstacleTrigger>()) {
        add(*obstacle, Ahead::Obstacle, game::MathOperate::减法, 0);
    }
    std::sort(out.begin(), out.end(), [](const Ahead& a, const Ahead& b) { return a.z < b.z; });
}

/// The count after running down lane `x` through what lies ahead.
int CountThrough(const std::vector<Ahead>& ahead, float x, int count) {
    float lastDoorZ = -1000.0f;
    for (const Ahead& item : ahead) {
        if (item.maxX < x - kCrowdHalfWidth || item.minX > x + kCrowdHalfWidth) {
            continue;
        }
        switch (item.kind) {
            case Ahead::Door:
                if (std::abs(item.z - lastDoorZ) > 2.0f) {
                    count = game::MathDoor::Apply(item.operate, item.value, count);
                    lastDoorZ = item.z;
                }
                break;
            case Ahead::Wall: count -= std::min(count, item.value); break;
            case Ahead::Obstacle: count -= (count + 1) / 2; break;
        }
    }
    return count;
}

}  // namespace

std::optional<Policy> ParsePolicy(std::string_view name) {
    if (name == "best") return Policy::Best;
    if (name == "worst") return Policy::Worst;
    if (name == "random") return Policy::Random;
    if (name == "idle") return Policy::Idle;
    return std::nullopt;
}

std::string_view PolicyName(Policy policy) {
    switch (policy) {
        case Policy::Best: return "best";
        case Policy::Worst: return "worst";
        case Policy::Random: return "random";
        case Policy::Idle: return "idle";
    }
    return "?";
}

AutoPlay::AutoPlay(engine::Engine& engine, engine::ScriptedPointerBackend& pointer, Policy policy,
                   std::uint64_t seed, int levels, std::ostream& out)
    : _engine(engine), _pointer(pointer), _policy(policy), _random(seed ^ 0x5bd1e995u), _levels(levels), _out(out) {}

void AutoPlay::Press(bool down) {
    if (down == _down) {
        return;
    }
    _down = down;
    (void)_pointer.Add({_pointer.NextFrame(), {down ? engine::PointerEventKind::Down : engine::PointerEventKind::Up, _at}});
}

void AutoPlay::MoveTo(float x) {
    if (x == _at.x) {
        return;
    }
    _at.x = x;
    (void)_pointer.Add({_pointer.NextFrame(), {engine::PointerEventKind::Move, _at}});
}

float AutoPlay::TargetX(float crowdX, float crowdZ, int count) {
    std::vector<Ahead> ahead;
    Collect(_engine.GetWorld(), crowdZ + 0.5f, ahead);
    if (_policy == Policy::Random) {
        // A fresh seeded pick for each thing ahead, held until the crowd has passed it.
        if (!ahead.empty() && ahead.front().z != _randomPickZ) {
            _randomPickZ = ahead.front().z;
            _randomPick = kLanes[static_cast<std::size_t>(_random.Range(0, static_cast<int>(kLanes.size())))];
        }
        return _randomPick;
    }
    float chosen = crowdX;
    int chosenScore = std::numeric_limits<int>::min();
    for (const float lane : kLanes) {
        const int after = CountThrough(ahead, lane, count);
        const int score = _policy == Policy::Best ? after : -after;
        // Ties go to the lane nearest the crowd, so it does not wander.
        if (score > chosenScore || (score == chosenScore && std::abs(lane - crowdX) < std::abs(chosen - crowdX))) {
            chosen = lane;
            chosenScore = score;
        }
    }
    return chosen;
}

void AutoPlay::BeforeFrame() {
    if (Done()) {
        return;
    }
    auto* mgr = _engine.GetWorld().FindObjectOfType<game::GameMgr>();
    if (mgr == nullptr || !mgr->CurGameState()) {
        return;
    }
    const game::GameState state = *mgr->CurGameState();
    auto& time = _engine.GetWorld().GetTime();
    game::VoxelPlayerMgr* crowd = mgr->Crowd();
    switch (state) {
        case game::GameState::LevelStart:
            _resultShown = false;
            if (crowd != nullptr && mgr->GetEnemy() != nullptr && !_started) {
                // The start screen's press.
                _started = true;
                _startTime = time.GameTime();
                _endCount = 0;
                _enemyStartZ = mgr->GetEnemy()->BattleTransform() ? mgr->GetEnemy()->BattleTransform()->Position().z : 0.0f;
                mgr->ChangeState(game::GameState::LevelPlaying);
            }
            return;
        case game::GameState::LevelPlaying: {
            if (crowd == nullptr) {
                return;
            }
            if (!_down) {
                Press(true);
                return;
            }
            if (_policy == Policy::Idle) {
                return;
            }
            const game::VoxelMove* move = crowd->Move();
            if (time.FrameCount() % 60 == 0) {
                engine::Log::Info("autoplay: crowd at z {:.1f}, x {:.2f}, pointer {:.0f}, count {}", crowd->GetTransform().Position().z,
                                   move != nullptr ? move->CurX() : 0.0f, _at.x, crowd->Count());
            }
            const float curX = move != nullptr ? move->CurX() : 0.0f;
            const float target = TargetX(curX, crowd->GetTransform().Position().z, crowd->Count());
            const float pixels = std::clamp((target - curX) * kPixelsPerUnit, -kMaxPixelsPerFrame, kMaxPixelsPerFrame);
            MoveTo(_at.x + pixels);
            return;
        }
        case game::GameState::Battle:
            if (crowd != nullptr && _endCount == 0) {
                _endCount = crowd->Count();
            }
            // Taps: a press every other frame.
            Press(!_down);
            return;
        case game::GameState::LevelWin:
        case game::GameState::LevelFail:
            if (!_resultShown) {
                _resultShown = true;
                Press(false);
                Finish(state == game::GameState::LevelWin);
            }
            return;
        default:
            return;
    }
}

void AutoPlay::Finish(bool won) {
    auto* mgr = game::GameMgr::Instance();
    float distance = 0.0f;
    if (auto* enemy = mgr->GetEnemy(); enemy != nullptr && enemy->BattleTransform() != nullptr) {
        distance = enemy->BattleTransform()->Position().z - _enemyStartZ;
    }
    const double seconds = _engine.GetWorld().GetTime().GameTime() - _startTime;
    _out << fmt::format("level {} policy {} outcome {} count {} seconds {:.2f} enemy {:.1f}\n",
                        game::GameDataAdapter::GetRealLevel(), PolicyName(_policy), won ? "win" : "fail",
                        won ? _endCount : 0, seconds, won ? distance : 0.0f);
    _out.flush();
    ++_played;
    _won += won ? 1 : 0;
    _started = false;
    if (!Done()) {
        // The result screen's continue button: the next level, won or not, so that a run covers N levels.
        game::GameDataAdapter::UpgradeLevel();
        mgr->ChangeState(game::GameState::LevelStart);
    }
}

}  // namespace marblemob
