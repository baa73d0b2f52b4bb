#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>

namespace engine::ui {

/// What a pointer handler learns about the pointer. Positions are screen pixels, y up.
struct PointerEventData {
    glm::vec2 position{0.0f};
    /// Movement since the previous event.
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    /// The object that took the press (its down handler), if any.
    Ref<GameObject> pointerPress;
    /// The object that is being dragged (its drag handler), if any.
    Ref<GameObject> pointerDrag;
    /// The topmost object under the pointer.
    Ref<GameObject> pointerCurrentRaycast;
    bool dragging = false;
    /// False once a drag took over the press: the release is then no click.
    bool eligibleForClick = false;
    /// Set by a handler to stop the event going further (drag handlers of scroll views within
    /// scroll views); otherwise unused.
    bool used = false;
};

}  // namespace engine::ui
