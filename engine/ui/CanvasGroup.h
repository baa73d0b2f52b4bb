#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

/// Settings for an object and everything below it: opacity multiplied into their colours, whether
/// their controls respond, and whether the pointer can hit them at all.
class CanvasGroup final : public Component {
public:
    [[nodiscard]] float Alpha() const { return _alpha; }
    /// Kept within 0..1.
    void SetAlpha(float alpha);
    [[nodiscard]] bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    /// False: ray casts pass through this object and its children.
    [[nodiscard]] bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    void ReadFields(FieldReader& reader) override;

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

}  // namespace engine::ui
