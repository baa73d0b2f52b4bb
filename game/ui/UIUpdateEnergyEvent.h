#pragma once

namespace game {

/// The battle energy bar's fill fraction, 0 to 1.
struct UIUpdateEnergyEvent {
    explicit UIUpdateEnergyEvent(float progress) : Progress(progress) {}

    float Progress;
};

}  // namespace game
