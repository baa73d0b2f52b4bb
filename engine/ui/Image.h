#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"

#include <glm/vec2.hpp>

#include <memory>

namespace engine {
class Texture;
}

namespace engine::ui {

class Sprite;

/// How an image lays its sprite into its rectangle.
enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };
/// Filled images: the direction the fill grows in.
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

/// A sprite (or a plain colour without one) in the object's rectangle, tinted by the colour.
/// Sliced: the sprite's borders keep their size (in design units, one per sprite pixel) and the
/// middle stretches. Filled: only `FillAmount` (0..1) of the rectangle and the sprite shows, growing
/// from `FillOrigin` (horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top). Radial fills sweep
/// an angle about a centre, clockwise unless `FillClockwise` is false: radial 90 about the corner
/// `FillOrigin` (0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right), starting from the edge met
/// first clockwise; radial 180 about the middle of the edge (0 bottom, 1 left, 2 top, 3 right);
/// radial 360 about the centre, starting towards that edge (0 bottom, 1 right, 2 top, 3 left).
class Image final : public Graphic {
public:
    [[nodiscard]] const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    [[nodiscard]] ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    [[nodiscard]] FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    [[nodiscard]] int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    [[nodiscard]] bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    [[nodiscard]] float FillAmount() const { return _fillAmount; }
    /// Kept within 0..1.
    void SetFillAmount(float amount);
    /// Simple and filled images keep the sprite's proportions, centred in the rectangle.
    [[nodiscard]] bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

    /// Sizes the rectangle to the sprite's pixels (one design unit each); nothing without a sprite.
    void SetNativeSize();

    void Paint(UIPainter& painter) override;
    void ReadFields(FieldReader& reader) override;

private:
    void PaintSliced(UIPainter& painter, const UIRect& box, const Color& color, float unitsToPixels);
    void PaintRadial(UIPainter& painter, const UIRect& box, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight,
                     const Color& color, const std::shared_ptr<const Texture>& texture) const;

    std::shared_ptr<Sprite> _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
};

}  // namespace engine::ui
