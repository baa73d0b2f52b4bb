/*
 * Keeps opacity within 0..1 on both ways in: the setter, and the field reader, which writes the
 * member directly and is clamped afterwards.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/FieldReader.h"

#include <algorithm>

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::ReadFields(FieldReader& reader) {
    reader.Read("alpha", _alpha);
    _alpha = std::clamp(_alpha, 0.0f, 1.0f);
    reader.Read("interactable", _interactable);
    reader.Read("blocksRaycasts", _blocksRaycasts);
}

}  // namespace engine::ui
