/*
 * Boxes are plain values: each operation returns a new one, and cutting two that do not meet gives
 * an empty box instead of one with swapped edges.
 */
#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include <algorithm>

namespace engine::ui {

/// An axis-aligned rectangle, y up: `min` is the bottom-left corner, `max` the top-right.
struct UIRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    [[nodiscard]] static UIRect FromPosSize(glm::vec2 position, glm::vec2 size) {
        return {position, position + size};
    }
    [[nodiscard]] float Width() const { return max.x - min.x; }
    [[nodiscard]] float Height() const { return max.y - min.y; }
    [[nodiscard]] glm::vec2 Size() const { return max - min; }
    [[nodiscard]] glm::vec2 Center() const { return (min + max) * 0.5f; }
    // Swapped edges count as empty, as does a box with no width or no height.
    [[nodiscard]] bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    /// Edges count as inside.
    [[nodiscard]] bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    [[nodiscard]] UIRect Intersect(const UIRect& other) const {
        UIRect out{glm::max(min, other.min), glm::min(max, other.max)};
        // For x ranges 0..10 and 20..30 the cut gives min 20 and max 10; raising max to 20 leaves
        // width 0.
        out.max = glm::max(out.max, out.min);
        return out;
    }
    bool operator==(const UIRect&) const = default;
};

}  // namespace engine::ui
