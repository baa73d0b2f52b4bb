#pragma once

namespace game {

/// Registers the screens' components by name, for their templates and for the panel manager's
/// lookup of a class by a panel's name.
void RegisterPanelTypes();

}  // namespace game
