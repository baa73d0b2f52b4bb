#pragma once

#include "engine/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// A sprite's rectangle in its picture, in pixels.
struct SpriteRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    friend bool operator==(const SpriteRect&, const SpriteRect&) = default;
};

/// One sprite of an atlas and what its description line says about it. Each sprite is a picture
/// file of its own, so `CurSprite` is that picture's texture.
struct SpriteInfo {
    std::string SpName;
    std::shared_ptr<const engine::Texture> CurSprite;
    /// Fields 5 to 8 of the description line; all 0 without one.
    SpriteRect CurRect;
    /// Fields 9 and 10: the pivot as a fraction of the rectangle; (0, 0) without a line.
    glm::vec2 PivotVec{0.0f, 0.0f};
    /// Fields 1 to 4: the pixels a sliced image keeps unscaled (left, bottom, right, top); zero
    /// without a line. The interface toolkit reads them for sliced backgrounds and buttons.
    glm::vec4 Border{0.0f, 0.0f, 0.0f, 0.0f};

    /// Stores `name` and `sp`; parses `str` as a description line when it is given. Fields
    /// separated by ";": a field that is missing or does not parse as a number counts as 0.
    SpriteInfo(std::string name, std::shared_ptr<const engine::Texture> sp,
               std::optional<std::string_view> str);
};

}  // namespace game
