#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

#include <memory>

namespace engine {
class Material;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

/// A looping highlight for a button: a light band sweeps across it (the button's image is drawn with
/// the "Flowlight" material while its "_XOffset" runs 0 to 1.08 over 1 s: the band lights the
/// image's own pixels), then the button squeezes, swells with a white flash of its mask and settles;
/// 2.3 s a round, without end.
class UIButtonEffect final : public engine::Component {
public:
    bool IsNeedMask = true;

    /// Starts (or restarts) the loop; with the player's reduced-motion switch on the button stays still.
    void Initi();
    /// The band's offset, 0..1.08, as last written.
    [[nodiscard]] float XOffset() const { return _xOffset; }

    void OnDestroy() override;

private:
    void SetXOffset(float offset);

    static inline std::shared_ptr<engine::Material> _flowlightMat;
    engine::Ref<engine::GameObject> _mask;
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Image> _maskImage;
    engine::Sequence _sequence;
    float _xOffset = 0.0f;
};

}  // namespace game
