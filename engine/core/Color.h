/*
 * A plain colour value, opaque white unless set, that maps red, green, blue and alpha to x, y, z
 * and w of a glm vector.
 */
#pragma once

#include <glm/vec4.hpp>

namespace engine {

/// Linear RGBA, each channel 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    [[nodiscard]] glm::vec4 ToVec4() const { return {r, g, b, a}; }
    [[nodiscard]] static Color FromVec4(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
    // Compares channels exactly, without tolerance for rounding.
    friend bool operator==(const Color&, const Color&) = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
