/*
 * Keeps the pressed and hovered flags of a control from pointer events and turns them, with its
 * interactable state, into one tint on a target graphic. The handlers change a flag and then call
 * ApplyTint, which works the colour out afresh, so no colour state has to be undone.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    if (!_interactable || !IsActiveAndEnabled()) {
        return false;
    }
    // The walk starts at this object, so its own group counts too. One enabled group that blocks
    // is enough, and a nearer group cannot lift that; disabled groups are passed over.
    for (const Transform* node = &GetTransform(); node != nullptr; node = node->Parent()) {
        if (const auto* group = node->GetGameObject().GetComponent<CanvasGroup>();
            group != nullptr && group->Enabled() && !group->Interactable()) {
            return false;
        }
    }
    return true;
}

Graphic* Selectable::TargetGraphic() {
    // Found once and kept; while there is none, each call searches again.
    if (!_targetGraphic) {
        _targetGraphic = Ref<Graphic>(GetGameObject().GetComponent<Graphic>());
    }
    return _targetGraphic.Get();
}

void Selectable::ApplyTint() {
    Graphic* graphic = TargetGraphic();
    if (graphic == nullptr) {
        return;
    }
    // The order is the priority: disabled hides pressed, and pressed hides hovered.
    if (!IsInteractable()) {
        graphic->SetTint(_disabledColor);
    } else if (_pressed) {
        graphic->SetTint(_pressedColor);
    } else if (_hovered) {
        graphic->SetTint(_highlightedColor);
    } else {
        graphic->SetTint(_normalColor);
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    (void)eventData;
    if (!IsInteractable()) {
        return;
    }
    _pressed = true;
    // The interface service may be absent; the press still counts then, without a selection.
    if (auto* system = GetWorld().GetServices().ui) {
        system->SetSelected(&GetGameObject());
    }
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    (void)eventData;
    // No interactable check, so a control turned off during a press does not stay pressed.
    _pressed = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData& eventData) {
    (void)eventData;
    // Recorded even while the control is off, so turning it on under the pointer highlights it at
    // once.
    _hovered = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData& eventData) {
    (void)eventData;
    _hovered = false;
    ApplyTint();
}

void Selectable::ReadFields(FieldReader& reader) {
    reader.Read("interactable", _interactable);
    reader.Read("targetGraphic", _targetGraphic);
    reader.Read("normalColor", _normalColor);
    reader.Read("highlightedColor", _highlightedColor);
    reader.Read("pressedColor", _pressedColor);
    reader.Read("disabledColor", _disabledColor);
}

void Selectable::OnEnable() {
    ApplyTint();
}

void Selectable::OnDisable() {
    // Cleared so that OnEnable does not bring back an old press or hover.
    _pressed = false;
    _hovered = false;
}

}  // namespace engine::ui
