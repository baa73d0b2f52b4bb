#pragma once

#include "game/flow/EnumTraits.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace StateMachine {

/// What a state handler does.
enum class FSMActionName : std::int32_t {
    Enter = 0,    ///< runs when the state is entered; plain or timed routine
    Exit = 1,     ///< runs when the state is left; plain or timed routine
    Finally = 2,  ///< plain; runs after Exit has finished
    Update = 3,   ///< plain; runs every frame while the state is current
};

template <>
struct EnumTraits<FSMActionName> {
    static constexpr std::array<std::pair<FSMActionName, std::string_view>, 4> Values{{
        {FSMActionName::Enter, "Enter"},
        {FSMActionName::Exit, "Exit"},
        {FSMActionName::Finally, "Finally"},
        {FSMActionName::Update, "Update"},
    }};
};

}  // namespace StateMachine
