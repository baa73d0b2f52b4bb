/*
 * Turns a pointer click into `OnClick` calls while the control is interactable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    if (IsInteractable()) {
        _onClick.Invoke();
    }
}

}  // namespace engine::ui
