#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <memory>

namespace engine {
class Material;
}

namespace engine::ui {

class RectTransform;
class UIPainter;

/// Base of everything the interface draws: images, raw images, texts. Has a colour, a tint that
/// buttons set for their states (multiplied in), and whether the pointer can hit it.
class Graphic : public Component {
public:
    [[nodiscard]] const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    /// The colour's opacity alone.
    void SetAlpha(float alpha) { _color.a = alpha; }
    [[nodiscard]] const Color& Tint() const { return _tint; }
    void SetTint(const Color& tint) { _tint = tint; }
    /// Colour times tint.
    [[nodiscard]] Color DrawColor() const;

    /// Hit by pointer ray casts (its rectangle counts, transparent or not).
    [[nodiscard]] bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    /// A material drawn with, or null: the plain look. Images light a band across themselves with a
    /// material that has "_XOffset" (the "Flowlight" effect: "_Width" and "_Slant" shape the band).
    [[nodiscard]] const std::shared_ptr<const Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<const Material> material) { _material = std::move(material); }

    /// The object's rectangle (added with the graphic when missing).
    [[nodiscard]] RectTransform& Rect();

    /// Draws into `painter`; the rectangle is laid out already.
    virtual void Paint(UIPainter& painter) = 0;

    void ReadFields(FieldReader& reader) override;
    void Awake() override;

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
    std::shared_ptr<const Material> _material;
    RectTransform* _rect = nullptr;
};

}  // namespace engine::ui
