#pragma once

namespace engine {
class World;
}

namespace game {

/// The crowd's energy during the battle: every press adds energy up to a ceiling, and what is there
/// when the attack lands decides how hard it hits. Reads the tuning values of `GameConfig`.
class VoxelBattle {
public:
    /// Starts the bar at 0 for the figure picked by `attackIndex` (1 to 7) and tells the screen.
    void OnIniti(int attackIndex);
    /// Adds `AddEnergy` on a press of this frame (clamped), and tells the screen. With the player's
    /// hold-to-charge switch on, every later frame the press (the pointer, or the tap key) is still held adds
    /// `HoldTapsPerSecond` x `AddEnergy` per second of game time instead of nothing.
    void OnUpdate();
    /// E × (base + added) ÷ `MaxEnergy`, E the figure's tuning energy; 0 for an index outside 1..7.
    [[nodiscard]] float GetLastEnergy() const;
    [[nodiscard]] float CurEnergy() const { return _addEnergy + _curBaseEnergy; }
    [[nodiscard]] float Progress() const;

    /// The charge rate of a held press, in taps per second. The shipped table fills the bar with
    /// (`MaxEnergy` - `BaseEnergy`) / `AddEnergy` = (100 - 20) / 4 = 20 taps within `EnergyTime` = 5 s,
    /// i.e. 4 taps a second; a person keeps up about 6 to 7 taps a second for those 5 seconds (short
    /// bursts reach 10 and more, but not for a whole battle). 7 is the top of what can be kept up: a
    /// hold fills the bar in 80 / 28 = 2.9 s, exactly as fast as that tapping, never faster.
    static constexpr float HoldTapsPerSecond = 7.0f;

private:
    void Charge(float energy);

    float _curBaseEnergy = 0.0f;
    float _addEnergy = 0.0f;
    float _maxAddEnergy = 0.0f;
    int _attackIndex = 0;
};

}  // namespace game
