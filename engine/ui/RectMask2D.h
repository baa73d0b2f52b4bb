#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

/// Cuts what its children draw to its object's rectangle, and lets the pointer hit them only inside
/// it (scroll views' viewports).
class RectMask2D final : public Component {};

}  // namespace engine::ui
