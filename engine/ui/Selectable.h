#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Graphic;

/// Base of the controls (buttons, toggles, text fields, drop-downs): whether it responds, and a
/// colour tint of its target graphic for its state (normal, highlighted under the pointer, pressed,
/// disabled). It responds only while it is interactable and every canvas group above it is too.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    [[nodiscard]] bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    /// Interactable, enabled, active, and not inside a group that turns interaction off.
    [[nodiscard]] bool IsInteractable() const;
    /// The graphic that shows the state; default: the first graphic on the same object.
    [[nodiscard]] Graphic* TargetGraphic();
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = Ref<Graphic>(graphic); }
    [[nodiscard]] bool IsPressed() const { return _pressed; }
    [[nodiscard]] bool IsHighlighted() const { return _hovered; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override {}
    void OnDeselect() override {}

    void ReadFields(FieldReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void ApplyTint();

private:
    bool _interactable = true;
    bool _pressed = false;
    bool _hovered = false;
    Ref<Graphic> _targetGraphic;
    Color _normalColor = Color::White();
    Color _highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace engine::ui
