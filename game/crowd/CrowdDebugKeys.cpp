/*
 * Turns typed characters into calls on the player's crowd, to change its size, kind and colours or
 * the game state by hand. A frame with typed text goes to Apply, which looks up the object tagged
 * Player once and then runs the characters in order, so a later key acts on the crowd an earlier
 * one left. The helpers for stepping between figures work out how many balls to add or remove from
 * the section table of the current kind.
 */
#include "game/crowd/CrowdDebugKeys.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/KeyboardInput.h"
#include "game/crowd/BodyPartFly.h"
#include "game/crowd/VoxelPlayer.h"
#include "game/crowd/VoxelPlayerMgr.h"
#include "game/flow/GameMgr.h"

#include <array>
#include <utility>

namespace game {
namespace {

void NextFigure(VoxelPlayerMgr& mgr) {
    const auto* sections = mgr.Sections(mgr.CurVoxelType());
    if (sections == nullptr) {
        return;
    }
    // Entry index + 1 is the showing figure's capacity: reaching it brings the next figure.
    const auto next = static_cast<std::size_t>(mgr.Index()) + 1;
    // With 45 balls and an entry of 60, 15 are added. Past the end of the table the last entry is
    // the target, and at least one ball is added even if the count is already there.
    const int target = next < sections->size() ? (*sections)[next] : sections->back();
    mgr.Add(std::max(target - mgr.Count(), 1));
}

void PreviousFigure(VoxelPlayerMgr& mgr) {
    const auto* sections = mgr.Sections(mgr.CurVoxelType());
    // The first figure has none before it, so the crowd is halved instead: 9 balls lose 4, and a
    // single ball still loses 1.
    if (sections == nullptr || mgr.Index() == 0) {
        mgr.Sub(std::max(mgr.Count() / 2, 1));
        return;
    }
    // One below the previous figure's own capacity keeps that figure.
    const int target = (*sections)[static_cast<std::size_t>(mgr.Index())] - 1;
    // An entry of 60 makes the target 59, so 75 balls lose 16.
    mgr.Sub(std::max(mgr.Count() - target, 1));
}

void KnockOne(VoxelPlayerMgr& mgr) {
    VoxelPlayer* figure = mgr.CurrentFigure();
    if (figure == nullptr) {
        return;
    }
    const auto balls = figure->AllObjects();
    if (balls.empty()) {
        return;
    }
    engine::GameObject& ball = *balls.back();
    if (auto* fly = ball.GetComponent<BodyPartFly>()) {
        // Going through the ball's own Remove leaves the outcome to the figure's callback; without
        // a callback nothing happens.
        fly->Remove(ball, {0.0f, 0.3f, 1.0f}, true);
    }
}

/// `p` and `b` change the game state alone, for a crowd tried without the screens' presses: after
/// `p` the start screen stays up and the crowd stands until the screen is pressed.
void ChangeStateFrom(engine::World& world, GameState from, GameState to) {
    const auto games = world.FindObjectsOfType<GameMgr>();
    // In any other state the key has no effect, so `b` does nothing before play has begun.
    if (!games.empty() && games.front()->CurGameState() == from) {
        games.front()->ChangeState(to);
    }
}

}  // namespace

void CrowdDebugKeys::Apply(engine::World& world, std::string_view text) {
    engine::GameObject* player = world.FindWithTag("Player");
    VoxelPlayerMgr* crowd = player != nullptr ? player->GetComponent<VoxelPlayerMgr>() : nullptr;
    if (crowd == nullptr) {
        return;
    }
    VoxelPlayerMgr& mgr = *crowd;
    static const std::array<std::pair<engine::Color, engine::Color>, 4> colours{{
        {{0.20f, 0.55f, 1.00f, 1.0f}, {0.10f, 0.25f, 0.60f, 1.0f}},
        {{1.00f, 0.35f, 0.30f, 1.0f}, {0.55f, 0.12f, 0.10f, 1.0f}},
        {{0.35f, 0.90f, 0.35f, 1.0f}, {0.12f, 0.45f, 0.15f, 1.0f}},
        {{1.00f, 0.85f, 0.20f, 1.0f}, {0.60f, 0.40f, 0.05f, 1.0f}},
    }};
    for (const char key : text) {
        switch (key) {
            case '+':
            case '=':
                mgr.Add(10);
                break;
            case '-':
                mgr.Sub(10);
                break;
            case ']':
                NextFigure(mgr);
                break;
            case '[':
                PreviousFigure(mgr);
                break;
            case '.':
                KnockOne(mgr);
                break;
            case 'p':
                ChangeStateFrom(world, GameState::LevelStart, GameState::LevelPlaying);
                break;
            case 'b':
                ChangeStateFrom(world, GameState::LevelPlaying, GameState::Battle);
                break;
            case '1':
            case '2':
            case '3':
            case '4':
                // '1' gives 0 (Vehicle) and '4' gives 3 (Animal), so these keys depend on the
                // numbering of VoxelType.
                mgr.ChangeVoxelType(static_cast<VoxelType>(key - '1'));
                break;
            case '5':
            case '6':
            case '7':
            case '8': {
                // '7' gives index 2, the third pair. The case labels keep the index within 0 to 3,
                // so a new key here needs a new pair as well.
                const auto& [main, shadow] = colours[static_cast<std::size_t>(key - '5')];
                mgr.ChangeColor(main, shadow);
                break;
            }
            default:
                break;
        }
    }
}

void CrowdDebugKeys::Update() {
    if (const auto* keyboard = GetWorld().GetServices().keyboard) {
        if (!keyboard->FrameText().empty()) {
            Apply(GetWorld(), keyboard->FrameText());
        }
    }
}

}  // namespace game
