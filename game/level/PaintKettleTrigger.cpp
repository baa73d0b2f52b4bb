/*
 * Reacts to the crowd's touch by passing the kettle's two colours to the registered callback, then
 * lowering the kettle with a tween and switching it off. ReadFields supplies the colours, and
 * Start uses the main one for the mark.
 */
#include "game/level/PaintKettleTrigger.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "game/level/ColourMark.h"
#include "game/level/CrowdContact.h"

namespace game {

void PaintKettleTrigger::ReadFields(engine::FieldReader& reader) {
    reader.Read("_mainColor", _mainColor);
    reader.Read("_shadowColor", _shadowColor);
}

void PaintKettleTrigger::Start() {
    // Above the pot's rim, clear of the crowd's count label at the kettle's height.
    ColourMark::Attach(GetGameObject(), _mainColor, {0.0f, 2.4f, 0.0f}, 1.3f, false);
}

void PaintKettleTrigger::OnTriggerEnter(engine::Collider& other) {
    if (CrowdOf(other) == nullptr) {
        return;
    }
    if (_callAction) {
        _callAction(_mainColor, _shadowColor);
    }
    engine::GameObject& kettle = GetGameObject();
    auto* tweens = GetWorld().GetServices().tweens;
    // Without a tween service the kettle hides at once, with no sinking.
    if (tweens == nullptr) {
        kettle.SetActive(false);
        return;
    }
    // The sequence's callback runs after the 0.5 s move, so it holds a Ref and looks the kettle up
    // again instead of keeping a raw pointer that could dangle.
    const engine::Ref<engine::GameObject> handle(&kettle);
    tweens->NewSequence()
        .Append(tweens->MoveLocalY(kettle.GetTransform(), -2.0f, 0.5f))
        .AppendCallback([handle] {
            if (auto* sunk = handle.Get()) {
                sunk->SetActive(false);
            }
        });
}

}  // namespace game
