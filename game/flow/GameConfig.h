#pragma once

#include "game/flow/Singleton.h"

#include <array>

namespace game {

/// The battle's tuning numbers, set on the main scene's `GameConfig` object; code only reads them.
class GameConfig : public Singleton<GameConfig> {
public:
    /// The charge ceiling and the divisor of the final energy. Must exceed `BaseEnergy`.
    [[nodiscard]] float MaxEnergy() const { return _maxEnergy; }
    /// Charge added per tap during the battle.
    [[nodiscard]] float AddEnergy() const { return _addEnergy; }
    /// The charge the battle starts with, as a percentage.
    [[nodiscard]] float BaseEnergy() const { return _baseEnergy; }
    /// The battle's length in seconds of game time.
    [[nodiscard]] float EnergyTime() const { return _energyTime; }
    [[nodiscard]] float Role1Energy() const { return _role1Energy; }
    [[nodiscard]] float Role2Energy() const { return _role2Energy; }
    [[nodiscard]] float Role3Energy() const { return _role3Energy; }
    [[nodiscard]] float SkateEnergy() const { return _skateEnergy; }
    [[nodiscard]] float MotorcycleEnergy() const { return _motorcycleEnergy; }
    [[nodiscard]] float CarEnergy() const { return _carEnergy; }
    [[nodiscard]] float AircraftEnergy() const { return _aircraftEnergy; }
    [[nodiscard]] float SkateSpeed() const { return _skateSpeed; }
    [[nodiscard]] float MotorcycleSpeed() const { return _motorcycleSpeed; }
    [[nodiscard]] float CarSpeed() const { return _carSpeed; }
    [[nodiscard]] float AircraftSpeed() const { return _aircraftSpeed; }

    /// The seven per-kind charges in attack-index order 1..7: person tiers 1-3, skateboard,
    /// motorcycle, car, aircraft.
    [[nodiscard]] std::array<float, 7> KindEnergies() const;
    /// The largest of the seven per-kind charges.
    [[nodiscard]] float FullEnergy() const;

    void ReadFields(engine::FieldReader& reader) override;

private:
    float _maxEnergy = 0;
    float _addEnergy = 0;
    float _baseEnergy = 0;
    float _energyTime = 0;
    float _role1Energy = 0;
    float _role2Energy = 0;
    float _role3Energy = 0;
    float _skateEnergy = 0;
    float _motorcycleEnergy = 0;
    float _carEnergy = 0;
    float _aircraftEnergy = 0;
    float _skateSpeed = 0;
    float _motorcycleSpeed = 0;
    float _carSpeed = 0;
    float _aircraftSpeed = 0;
};

}  // namespace game
