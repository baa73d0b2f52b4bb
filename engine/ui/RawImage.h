#pragma once

#include "engine/ui/Graphic.h"

#include <glm/vec4.hpp>

#include <memory>

namespace engine {
class Texture;
}

namespace engine::ui {

/// A whole texture (or the part `UvRect` picks: x, y from the top-left, width, height, as fractions)
/// stretched over the object's rectangle, tinted by the colour.
class RawImage final : public Graphic {
public:
    [[nodiscard]] const std::shared_ptr<const Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<const Texture> texture) { _texture = std::move(texture); }
    [[nodiscard]] glm::vec4 UvRect() const { return _uvRect; }
    void SetUvRect(glm::vec4 uvRect) { _uvRect = uvRect; }
    /// Sizes the rectangle to the texture's pixels (one design unit each).
    void SetNativeSize();

    void Paint(UIPainter& painter) override;
    void ReadFields(FieldReader& reader) override;

private:
    std::shared_ptr<const Texture> _texture;
    glm::vec4 _uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine::ui
