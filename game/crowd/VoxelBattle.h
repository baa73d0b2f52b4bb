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
    /// Adds `AddEnergy` on a press of this frame (clamped), and tells the screen.
    void OnUpdate();
    /// E × (base + added) ÷ `MaxEnergy`, E the figure's tuning energy; 0 for an index outside 1..7.
    [[nodiscard]] float GetLastEnergy() const;
    [[nodiscard]] float CurEnergy() const { return _addEnergy + _curBaseEnergy; }
    [[nodiscard]] float Progress() const;

private:
    float _curBaseEnergy = 0.0f;
    float _addEnergy = 0.0f;
    float _maxAddEnergy = 0.0f;
    int _attackIndex = 0;
};

}  // namespace game
