#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

/// A control that calls `OnClick` when it is clicked while interactable.
class Button final : public Selectable, public IPointerClickHandler {
public:
    [[nodiscard]] UIEvent<>& OnClick() { return _onClick; }
    void OnPointerClick(PointerEventData& eventData) override;

private:
    UIEvent<> _onClick;
};

}  // namespace engine::ui
