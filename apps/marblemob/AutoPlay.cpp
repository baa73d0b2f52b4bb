#include "apps/marblemob/AutoPlay.h"

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedPointerBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "game/crowd/BodyPartFly.h"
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
constexpr std::array<float, 9> kLanes{-4.2f, -3.2f, -2.1f, -1.0f, 0.0f, 1.0f, 2.1f, 3.2f, 4.2f};
/// Units ahead of the crowd that the bot reads.
constexpr float kLookAhead = 30.0f;
/// Half the width of the crowd at least, for what it touches.
constexpr float kMinHalfWidth = 0.8f;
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

/// Units the crowd can move sideways per unit it runs forward, with room for the steering's easing.
constexpr float kSideways = 0.8f;

/// The count after steering from `fromX` (at track position `fromZ`) towards lane `lane` through what
/// lies ahead: the crowd sweeps across on its way, so a hazard in between counts too.
int CountThrough(const std::vector<Ahead>& ahead, float fromX, float fromZ, float lane, float halfWidth,
                 int count) {
    float lastDoorZ = -1000.0f;
    for (const Ahead& item : ahead) {
        const float reach = std::max(0.0f, item.z - fromZ) * kSideways;
        const float x = fromX + std::clamp(lane - fromX, -reach, reach);
        if (item.maxX < x - halfWidth || item.minX > x + halfWidth) {
            continue;
        }
        switch (item.kind) {
            case Ahead::Door:
                if (std::abs(item.z - lastDoorZ) > 2.0f) {
                    count = game::MathDoor::Apply(item.operate, item.value, count);
                    lastDoorZ = item.z;
                }
                break;
            case Ahead::Wall:
                count -= std::min(count, item.value);
                break;
            case Ahead::Obstacle:
                count -= (count + 1) / 2;
                break;
        }
    }
    return count;
}

}  // namespace

std::optional<Policy> ParsePolicy(std::string_view name) {
    if (name == "best")
        return Policy::Best;
    if (name == "worst")
        return Policy::Worst;
    if (name == "random")
        return Policy::Random;
    if (name == "idle")
        return Policy::Idle;
    return std::nullopt;
}

std::string_view PolicyName(Policy policy) {
    switch (policy) {
        case Policy::Best:
            return "best";
        case Policy::Worst:
            return "worst";
        case Policy::Random:
            return "random";
        case Policy::Idle:
            return "idle";
        case Policy::Replay:
            return "replay";
    }
    return "?";
}

AutoPlay::AutoPlay(engine::Engine& engine, engine::ScriptedPointerBackend& pointer, Policy policy,
                   std::uint64_t seed, int levels, std::ostream& out)
    : _engine(engine),
      _pointer(pointer),
      _policy(policy),
      _random(seed ^ 0x5bd1e995u),
      _levels(levels),
      _out(out) {
}

void AutoPlay::Press(bool down) {
    if (down == _down || _policy == Policy::Replay) {
        return;
    }
    _down = down;
    (void)_pointer.Add(
        {_pointer.NextFrame(), {down ? engine::PointerEventKind::Down : engine::PointerEventKind::Up, _at}});
}

void AutoPlay::MoveTo(float x) {
    if (x == _at.x || _policy == Policy::Replay) {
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
    // How far the figure's balls reach to either side of its centre: bigger figures are wider.
    float halfWidth = kMinHalfWidth;
    if (auto* crowd = _engine.GetWorld().FindObjectOfType<game::VoxelPlayerMgr>()) {
        const float centre = crowd->Move() != nullptr && crowd->Move()->HorizontalMoveTr() != nullptr
                                 ? crowd->Move()->HorizontalMoveTr()->Position().x
                                 : crowdX;
        for (auto* ball : crowd->GetGameObject().GetComponentsInChildren<game::BodyPartFly>()) {
            if (!ball->IsFly()) {
                halfWidth = std::max(halfWidth, std::abs(ball->GetTransform().Position().x - centre) + 0.5f);
            }
        }
        halfWidth = std::min(halfWidth, 2.5f);
    }
    // The clearance of a lane: how far its nearest hazard ahead stays from the crowd's edge.
    const auto clearance = [&](float lane) {
        float nearest = 10.0f;
        for (const Ahead& item : ahead) {
            if (item.kind != Ahead::Door) {
                const float gap = std::max(item.minX - (lane + halfWidth), (lane - halfWidth) - item.maxX);
                nearest = std::min(nearest, gap);
            }
        }
        return nearest;
    };
    float chosen = crowdX;
    int chosenScore = std::numeric_limits<int>::min();
    float chosenClearance = -1000.0f;
    for (const float lane : kLanes) {
        const int after = CountThrough(ahead, crowdX, crowdZ, lane, halfWidth, count);
        const int score = _policy == Policy::Best ? after : -after;
        const float room = _policy == Policy::Best ? clearance(lane) : 0.0f;
        // Equal counts: the best bot keeps the most room from hazards; then the lane nearest the crowd,
        // so that it does not wander.
        const bool better = score > chosenScore ||
                            (score == chosenScore && (room > chosenClearance + 0.25f ||
                                                      (std::abs(room - chosenClearance) <= 0.25f &&
                                                       std::abs(lane - crowdX) < std::abs(chosen - crowdX))));
        if (better) {
            chosen = lane;
            chosenScore = score;
            chosenClearance = room;
        }
    }
    return chosen;
}

bool AutoPlay::ClickStartScreen() {
    return Click("UIStartPanel", "Active/Logo");
}

bool AutoPlay::Click(std::string_view panelName, std::string_view path) {
    engine::GameObject* panel = _engine.GetWorld().Find(panelName);
    engine::Transform* logo = panel != nullptr ? panel->GetTransform().Find(path) : nullptr;
    if (logo == nullptr || !logo->GetGameObject().ActiveInHierarchy()) {
        return false;
    }
    auto* rect = logo->GetGameObject().GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr || _policy == Policy::Replay) {
        return true;  // a replay's recording holds the press
    }
    const glm::vec2 centre = rect->WorldRect().Center();
    (void)_pointer.Add({_pointer.NextFrame(), {engine::PointerEventKind::Down, centre}});
    (void)_pointer.Add({_pointer.NextFrame(), {engine::PointerEventKind::Up, centre}});
    return true;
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
            if (crowd == nullptr || mgr->GetEnemy() == nullptr) {
                return;
            }
            if (!_started) {
                _started = true;
                _startWait = 0;
                _startTime = time.GameTime();
                _endCount = 0;
                _enemyStartZ = mgr->GetEnemy()->BattleTransform()
                                   ? mgr->GetEnemy()->BattleTransform()->Position().z
                                   : 0.0f;
            }
            // The start screen's press, on its button while the screen is up; without the screen (or
            // when the press does not take) the state change that the press makes.
            if (ClickStartScreen() && ++_startWait < 600) {
                return;
            }
            mgr->ChangeState(game::GameState::LevelPlaying);
            return;
        case game::GameState::LevelPlaying: {
            if (crowd == nullptr) {
                return;
            }
            _endCount = crowd->Count();
            if (!_down) {
                Press(true);
                if (_policy != Policy::Replay) {
                    return;
                }
            }
            if (_policy == Policy::Idle || _policy == Policy::Replay) {
                return;
            }
            const game::VoxelMove* move = crowd->Move();
            const float curX = move != nullptr ? move->CurX() : 0.0f;
            const float target = TargetX(curX, crowd->GetTransform().Position().z, crowd->Count());
            const float pixels =
                std::clamp((target - curX) * kPixelsPerUnit, -kMaxPixelsPerFrame, kMaxPixelsPerFrame);
            MoveTo(_at.x + pixels);
            return;
        }
        case game::GameState::Battle:
            // Taps: a press every other frame.
            Press(!_down);
            return;
        case game::GameState::LevelWin:
        case game::GameState::LevelFail: {
            const bool won = state == game::GameState::LevelWin;
            if (!_resultShown) {
                _resultShown = true;
                _resultWait = 0;
                Press(false);
                Finish(won);
                if (!Done() && !won) {
                    // The bot moves on after a lost level too, so that a run covers N levels.
                    game::GameDataAdapter::UpgradeLevel();
                }
                return;
            }
            if (Done()) {
                return;
            }
            // The result screen's way on: continue after a win, "no thanks" after a loss (it shows
            // after a few seconds); without the screen, the state change that the button makes.
            if (Click(won ? "UISucessPanel" : "UIFailPanel", won ? "Active/Continue" : "Active/NoThanks")) {
                return;
            }
            if (++_resultWait > 600) {
                if (won) {
                    game::GameDataAdapter::UpgradeLevel();
                }
                mgr->ChangeState(game::GameState::LevelStart);
            }
            return;
        }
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
}

}  // namespace marblemob
