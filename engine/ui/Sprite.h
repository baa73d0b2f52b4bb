#pragma once

#include "engine/core/Asset.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace engine::ui {

/// A picture for interface images: a part of a texture with a pivot and slicing borders.
///
/// Loaded from a ".png" in the resources (the whole picture); a side file of the same name with
/// ".sprite.json" appended to the picture's name ("Button.png.sprite.json") may give
/// `{"rect": [x, y, w, h], "border": [left, bottom, right, top], "pivot": [x, y]}`: the rectangle in
/// pixels from the picture's top-left corner, the borders in pixels that stay unstretched when the
/// image is sliced, the pivot as fractions. A bad side file is reported and ignored.
class Sprite final : public Asset {
public:
    /// The whole of `texture`; null texture: null sprite.
    [[nodiscard]] static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<const Texture> texture);
    /// Null, after an error line, when the picture cannot be read.
    [[nodiscard]] static std::shared_ptr<Sprite> LoadFile(const std::filesystem::path& file);

    Sprite(std::shared_ptr<const Texture> texture, glm::vec4 rect);

    [[nodiscard]] const std::shared_ptr<const Texture>& GetTexture() const { return _texture; }
    /// x, y (from the top-left), width, height in texture pixels.
    [[nodiscard]] glm::vec4 TextureRect() const { return _rect; }
    [[nodiscard]] glm::vec2 Size() const { return {_rect.z, _rect.w}; }
    /// Left, bottom, right, top, in pixels.
    [[nodiscard]] glm::vec4 Border() const { return _border; }
    void SetBorder(glm::vec4 border) { _border = border; }
    [[nodiscard]] glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot) { _pivot = pivot; }
    /// A point of the sprite (pixels from its top-left) as texture coordinates (v down).
    [[nodiscard]] glm::vec2 Uv(glm::vec2 pixelFromTopLeft) const;

private:
    std::shared_ptr<const Texture> _texture;
    glm::vec4 _rect;
    glm::vec4 _border{0.0f};
    glm::vec2 _pivot{0.5f, 0.5f};
};

}  // namespace engine::ui
