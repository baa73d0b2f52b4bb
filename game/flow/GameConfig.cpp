/*
 * Fills the battle's tuning numbers from named fields and derives the per-kind charge table and
 * its maximum from them on each call.
 */
#include "game/flow/GameConfig.h"

#include "engine/core/FieldReader.h"

#include <algorithm>

namespace game {

// Position is the attack index minus one: attack index 5, the motorcycle, sits at position 4, so
// reordering this list would hand kinds each other's charges.
std::array<float, 7> GameConfig::KindEnergies() const {
    return {_role1Energy,      _role2Energy, _role3Energy,   _skateEnergy,
            _motorcycleEnergy, _carEnergy,   _aircraftEnergy};
}

float GameConfig::FullEnergy() const {
    const auto energies = KindEnergies();
    // The array has seven entries whatever was read, so the iterator can be dereferenced.
    return *std::max_element(energies.begin(), energies.end());
}

void GameConfig::ReadFields(engine::FieldReader& reader) {
    reader.Read("_maxEnergy", _maxEnergy);
    reader.Read("_addEnergy", _addEnergy);
    reader.Read("_baseEnergy", _baseEnergy);
    reader.Read("_energyTime", _energyTime);
    reader.Read("_role1Energy", _role1Energy);
    reader.Read("_role2Energy", _role2Energy);
    reader.Read("_role3Energy", _role3Energy);
    reader.Read("_skateEnergy", _skateEnergy);
    reader.Read("_motorcycleEnergy", _motorcycleEnergy);
    reader.Read("_carEnergy", _carEnergy);
    reader.Read("_aircraftEnergy", _aircraftEnergy);
    reader.Read("_skateSpeed", _skateSpeed);
    reader.Read("_motorcycleSpeed", _motorcycleSpeed);
    reader.Read("_carSpeed", _carSpeed);
    reader.Read("_aircraftSpeed", _aircraftSpeed);
}

}  // namespace game
