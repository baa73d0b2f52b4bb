#pragma once

#include <string>

#include "engine/core/TypeRegistry.h"

namespace game {

/// The game's own component classes by name: the first place a look-up by class name searches
/// (`SceneHelper::GetType`), ahead of the engine's classes, so a game class wins over an engine class
/// of the same name.
[[nodiscard]] engine::TypeRegistry& GameTypeRegistry();

/// Registers the game class `T` as `name` with the engine's registry (for scene files and templates)
/// and with the game's own.
template <class T>
void RegisterGameType(const std::string& name) {
    engine::TypeRegistry::Global().Register<T>(name);
    GameTypeRegistry().Register<T>(name);
}

}  // namespace game
