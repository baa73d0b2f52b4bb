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
#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count (g++ ships no header for its allocator interface).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace marblemob {

/// One thing on the track ahead: its x range, its z, and what it does to a count running into it.
struct Ahead {
    float minX;
    float maxX;
    float z;
    enum Kind { Door, Wall, Obstacle } kind;
    game::MathOperate operate = game::MathOperate::加法;
    int value = 0;
};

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

/// What lies within the look-ahead past `fromZ`, nearest first, from the level's parts that are still
/// there and active.
void Collect(const std::vector<AutoPlay::LevelPart>& parts, float fromZ, std::vector<Ahead>& out) {
    out.clear();
    for (const AutoPlay::LevelPart& part : parts) {
        engine::Component* component = part.component.Get();
        if (component == nullptr || component->GetGameObject().IsDestroying() ||
            !component->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        auto* box = component->GetGameObject().GetComponent<engine::BoxCollider>();
        if (box == nullptr) {
            continue;
        }
        const engine::Transform& transform = component->GetTransform();
        const glm::vec3 center = transform.TransformPoint(box->Center());
        const float half = std::abs(box->Size().x * transform.LossyScale().x) * 0.5f;
        if (center.z <= fromZ || center.z >= fromZ + kLookAhead) {
            continue;
        }
        Ahead item{center.x - half, center.x + half, center.z, Ahead::Obstacle};
        if (part.kind == AutoPlay::LevelPart::Door) {
            const auto& door = static_cast<const game::MathDoor&>(*component);
            item.kind = Ahead::Door;
            item.operate = door.CurMathOperate();
            item.value = door.Value();
        } else if (part.kind == AutoPlay::LevelPart::Wall) {
            item.kind = Ahead::Wall;
            item.operate = game::MathOperate::减法;
            item.value = static_cast<const game::NumberWallTirgger&>(*component).CurNumber();
        } else {
            item.operate = game::MathOperate::减法;
        }
        out.push_back(item);
    }
    std::sort(out.begin(), out.end(), [](const Ahead& a, const Ahead& b) { return a.z < b.z; });
}

/// The turn of `Mixed`, level by level.
constexpr std::array<Policy, 4> kMixedTurn{Policy::Best, Policy::Worst, Policy::Random, Policy::Idle};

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
    if (name == "mixed")
        return Policy::Mixed;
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
        case Policy::Mixed:
            return "mixed";
        case Policy::Replay:
            return "replay";
    }
    return "?";
}

std::optional<long> ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            long kilobytes = 0;
            if (fields >> kilobytes) {
                return kilobytes;
            }
        }
    }
    return std::nullopt;
}

std::size_t HeapBytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

AutoPlay::AutoPlay(engine::Engine& engine, engine::ScriptedPointerBackend& pointer, Policy policy,
                   std::uint64_t seed, int levels, std::ostream& out)
    : _engine(engine),
      _pointer(pointer),
      _policy(policy == Policy::Mixed ? kMixedTurn.front() : policy),
      _mixed(policy == Policy::Mixed),
      _retryLost(policy == Policy::Mixed),
      _random(seed ^ 0x5bd1e995u),
      _levels(levels),
      _out(out) {
}

AutoPlay::~AutoPlay() = default;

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

void AutoPlay::FindLevelParts(game::VoxelPlayerMgr& crowd) {
    // The doors, walls and obstacles come with the level scene and none is made later, so they are
    // found once per loaded level (a new crowd means a new scene), not by a search of every frame.
    _levelCrowd = &crowd;
    _levelParts.clear();
    const engine::World& world = _engine.GetWorld();
    for (auto* door : world.FindObjectsOfType<game::MathDoor>(true)) {
        _levelParts.push_back({door, LevelPart::Door});
    }
    for (auto* wall : world.FindObjectsOfType<game::NumberWallTirgger>(true)) {
        _levelParts.push_back({wall, LevelPart::Wall});
    }
    for (auto* obstacle : world.FindObjectsOfType<game::ObstacleTrigger>(true)) {
        _levelParts.push_back({obstacle, LevelPart::Obstacle});
    }
}

float AutoPlay::TargetX(game::VoxelPlayerMgr& crowd, float crowdX, float crowdZ, int count) {
    if (_levelCrowd.Get() != &crowd) {
        FindLevelParts(crowd);
    }
    std::vector<Ahead>& ahead = _ahead;
    Collect(_levelParts, crowdZ + 0.5f, ahead);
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
    {
        const float centre = crowd.Move() != nullptr && crowd.Move()->HorizontalMoveTr() != nullptr
                                 ? crowd.Move()->HorizontalMoveTr()->Position().x
                                 : crowdX;
        for (auto* ball : crowd.GetGameObject().GetComponentsInChildren<game::BodyPartFly>()) {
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
    // The manager lives as long as the main scene: asked of its singleton, not searched for.
    auto* mgr = game::GameMgr::HasInstance() ? game::GameMgr::Instance()
                                             : _engine.GetWorld().FindObjectOfType<game::GameMgr>();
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
            const float target = TargetX(*crowd, curX, crowd->GetTransform().Position().z, crowd->Count());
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
                if (!Done() && !won && !_retryLost) {
                    // One policy moves on after a lost level too, so that a run covers N levels. The
                    // mixed turn tries a lost level again, as a player would; the best policy's wins
                    // move it on.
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
    _out << fmt::format("level {} policy {} outcome {} count {} seconds {:.2f} enemy {:.1f} scene {}\n",
                        game::GameDataAdapter::GetRealLevel(), PolicyName(_policy), won ? "win" : "fail",
                        won ? _endCount : 0, seconds, won ? distance : 0.0f,
                        game::GameDataAdapter::GetLevel());
    _out.flush();
    ++_played;
    _won += won ? 1 : 0;
    _started = false;
    if (_mixed) {
        _policy = kMixedTurn[static_cast<std::size_t>(_played) % kMixedTurn.size()];
    }
    if (_memoryEvery > 0 && _played % _memoryEvery == 0) {
        _out << fmt::format("memory levels {} rss {} kB heap {} kB\n", _played,
                            ResidentKilobytes().value_or(-1), HeapBytesInUse() / 1024);
        _out.flush();
    }
}

}  // namespace marblemob
