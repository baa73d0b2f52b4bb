/*
 * Puts the panel and store item classes into the global type registry under string names. Each
 * string spells its class name exactly, "UISucessPanel" included; lookups go by the string, so
 * renaming a class or its string here does not carry over to the templates and panel names that
 * use it.
 */
#include "game/ui/panels/PanelTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui/panels/UIFailPanel.h"
#include "game/ui/panels/UILoadingPanel.h"
#include "game/ui/panels/UIMainPanel.h"
#include "game/ui/panels/UIStartPanel.h"
#include "game/ui/panels/UIStoreItem.h"
#include "game/ui/panels/UIStoreItemGroup.h"
#include "game/ui/panels/UIStorePanel.h"
#include "game/ui/panels/UISucessPanel.h"

namespace game {

void RegisterPanelTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Register<UILoadingPanel>("UILoadingPanel");
    registry.Register<UIStartPanel>("UIStartPanel");
    registry.Register<UIMainPanel>("UIMainPanel");
    registry.Register<UISucessPanel>("UISucessPanel");
    registry.Register<UIFailPanel>("UIFailPanel");
    registry.Register<UIStorePanel>("UIStorePanel");
    registry.Register<UIStoreItemGroup>("UIStoreItemGroup");
    registry.Register<UIStoreItem>("UIStoreItem");
}

}  // namespace game
