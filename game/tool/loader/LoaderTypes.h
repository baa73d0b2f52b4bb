#pragma once

namespace game {

/// Registers the asset loader's component ("AssetManager") for scene files. Safe to call again.
void RegisterLoaderTypes();

}  // namespace game
