#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"

#include <memory>

namespace engine::ui {

class Sprite;

/// How an image lays its sprite into its rectangle.
enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };
/// Filled images: the direction the fill grows in.
enum class FillMethod { Horizontal = 0, Vertical = 1 };

/// A sprite (or a plain colour without one) in the object's rectangle, tinted by the colour.
/// Sliced: the sprite's borders keep their size (in design units, one per sprite pixel) and the
/// middle stretches. Filled: only `FillAmount` (0..1) of the rectangle and the sprite shows, growing
/// from `FillOrigin` (horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top).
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

    std::shared_ptr<Sprite> _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
};

}  // namespace engine::ui
