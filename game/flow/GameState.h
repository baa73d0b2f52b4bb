#pragma once

#include "game/flow/EnumTraits.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace game {

/// The game's states; other code changes them only through `GameMgr::ChangeState`.
enum class GameState : std::int32_t {
    None = 0,
    GameStart = 1,
    Restart = 2,
    LevelStart = 3,
    LevelPlaying = 4,
    Battle = 5,
    LevelWin = 6,
    LevelFail = 7,
};

}  // namespace game

/// The state machine's view of the states: values and names in ascending order.
template <>
struct StateMachine::EnumTraits<game::GameState> {
    static constexpr std::array<std::pair<game::GameState, std::string_view>, 8> Values{{
        {game::GameState::None, "None"},
        {game::GameState::GameStart, "GameStart"},
        {game::GameState::Restart, "Restart"},
        {game::GameState::LevelStart, "LevelStart"},
        {game::GameState::LevelPlaying, "LevelPlaying"},
        {game::GameState::Battle, "Battle"},
        {game::GameState::LevelWin, "LevelWin"},
        {game::GameState::LevelFail, "LevelFail"},
    }};
};
