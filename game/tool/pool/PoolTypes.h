#pragma once

namespace game {

/// Registers the pools' components ("Pools", "ObjPools", "EffectPools", "ExplosionPools") for scene
/// files. Safe to call again.
void RegisterPoolTypes();

}  // namespace game
