/*
 * Turns taps and holds into the battle's energy and the energy into attack strength. OnIniti has
 * to run first, since it picks the figure and sets the room above the base energy. OnUpdate then
 * feeds Charge, which raises an event with the new Progress on every call, even when the bar is
 * already full. GetLastEnergy only reads that state.
 */
#include "game/crowd/VoxelBattle.h"

#include "engine/core/World.h"
#include "engine/input/KeyPointerBackend.h"
#include "engine/input/PointerInput.h"
#include "game/data/GameDataAdapter.h"
#include "game/flow/GameConfig.h"
#include "game/ui/EventManager.h"
#include "game/ui/UIUpdateEnergyEvent.h"

#include <algorithm>

namespace game {
namespace {

/// A tap key (Space, a controller's A) gives the pointer one press and release however long it is
/// held; the hold itself is read from the keys.
bool TapKeyHeld(engine::World& world) {
    const engine::KeyPointerBackend* keys = world.GetServices().keys;
    return keys != nullptr && keys->TapHeld();
}

}  // namespace

float VoxelBattle::Progress() const {
    // The guard avoids 0 / 0 when MaxEnergy equals BaseEnergy. With 40 added out of 80 the bar
    // stands at 0.5.
    return _maxAddEnergy != 0.0f ? _addEnergy / _maxAddEnergy : 0.0f;
}

void VoxelBattle::OnIniti(int attackIndex) {
    const GameConfig& config = *GameConfig::Instance();
    _attackIndex = attackIndex;
    _curBaseEnergy = config.BaseEnergy();
    _addEnergy = 0.0f;
    _maxAddEnergy = config.MaxEnergy() - config.BaseEnergy();
    Tool::EventManager::TriggerEvent(UIUpdateEnergyEvent(Progress()));
}

void VoxelBattle::OnUpdate() {
    engine::World* world = engine::World::Current();
    const engine::PointerInput* input = world ? world->GetServices().input : nullptr;
    if (input == nullptr) {
        return;
    }
    const float perTap = GameConfig::Instance()->AddEnergy();
    // The press frame adds one whole tap and skips the hold branch, so the same press is not
    // counted twice.
    if (input->Pressed()) {
        Charge(perTap);
    } else if (GameDataAdapter::IsHoldCharge() && (input->Held() || TapKeyHeld(*world))) {
        // Game time: a paused battle does not charge.
        Charge(HoldTapsPerSecond * perTap * world->GetTime().DeltaTime());
    }
}

void VoxelBattle::Charge(float energy) {
    // The inner max keeps the upper bound from dropping below 0 when MaxEnergy is under
    // BaseEnergy; std::clamp needs its bounds in order. With a room of 80, 78 + 4 stops at 80.
    _addEnergy = std::clamp(_addEnergy + energy, 0.0f, std::max(_maxAddEnergy, 0.0f));
    Tool::EventManager::TriggerEvent(UIUpdateEnergyEvent(Progress()));
}

float VoxelBattle::GetLastEnergy() const {
    const GameConfig& config = *GameConfig::Instance();
    float energy = 0.0f;
    switch (_attackIndex) {
        case 1:
            energy = config.Role1Energy();
            break;
        case 2:
            energy = config.Role2Energy();
            break;
        case 3:
            energy = config.Role3Energy();
            break;
        case 4:
            energy = config.SkateEnergy();
            break;
        case 5:
            energy = config.MotorcycleEnergy();
            break;
        case 6:
            energy = config.CarEnergy();
            break;
        case 7:
            energy = config.AircraftEnergy();
            break;
        default:
            return 0.0f;
    }
    if (config.MaxEnergy() == 0.0f) {
        return 0.0f;  // tuning without a ceiling cannot charge
    }
    // The base counts too, so an attack without a tap still has strength: for E = 50, base 20,
    // added 40 and a maximum of 100 this gives 50 * 60 / 100 = 30.
    return energy * (_curBaseEnergy + _addEnergy) / config.MaxEnergy();
}

}  // namespace game
