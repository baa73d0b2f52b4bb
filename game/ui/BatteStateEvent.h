#pragma once

namespace game {

/// True when the enemy has been knocked away and the camera is to follow it.
struct BatteStateEvent {
    explicit BatteStateEvent(bool isUpdate) : IsUpdate(isUpdate) {}

    bool IsUpdate;
};

}  // namespace game
