/*
 * Enters four component classes into the global type registry. The keys are string literals, so
 * renaming a class leaves its key unchanged until edited here.
 */
#include "game/ui/UITypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui/EventTriggerListener.h"
#include "game/ui/UIButtonEffect.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIText.h"

namespace game {

void RegisterUITypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Register<UIManager>("UIManager");
    registry.Register<UIText>("UIText");
    registry.Register<EventTriggerListener>("EventTriggerListener");
    registry.Register<UIButtonEffect>("UIButtonEffect");
}

}  // namespace game
