#pragma once

namespace game {

/// Registers the panel framework's component types by their class names.
void RegisterUITypes();

}  // namespace game
