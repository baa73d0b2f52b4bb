#pragma once

#include <glm/vec2.hpp>
#include <cstdint>

namespace game {

/// A coin count change and the screen position (pixels) it comes from.
struct UIUpdateCoinEvent {
    UIUpdateCoinEvent(glm::vec2 uiPos, std::int32_t count) : Count(count), UiPos(uiPos) {}

    std::int32_t Count;
    glm::vec2 UiPos;
};

}  // namespace game
