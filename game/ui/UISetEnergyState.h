#pragma once

namespace game {

/// True when the battle starts, false when its timer has run out.
struct UISetEnergyState {
    explicit UISetEnergyState(bool isShow) : IsShow(isShow) {}

    bool IsShow;
};

}  // namespace game
