#pragma once

namespace game {

/// Registers every component class of the game with the engine's type registry, so that scene files
/// and templates can name them. Call once before the first scene loads.
void RegisterGameTypes();

}  // namespace game
