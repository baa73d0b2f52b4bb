#pragma once

namespace game {

/// Registers the analytics and ad components that scene files name.
void RegisterSdkTypes();

}  // namespace game
