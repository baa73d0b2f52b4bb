#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <glm/vec3.hpp>

#include <functional>

namespace game {

/// Runs the crowd forward along +z and lets the finger slide it sideways between two borders. On the
/// crowd's root object; the crowd manager ticks it while playing.
class VoxelMove final : public engine::Component {
public:
    /// Tells whether the pointer is over the user interface; none: never. The panel manager sets it.
    using PointerOverUi = std::function<bool()>;

    float _leftBorder = -2.5f;
    float _rightBorder = 2.5f;
    /// World units per second along +z.
    float _verticleSpeed = 30.0f;
    /// Local units per pixel of finger travel per second of frame time.
    float _horizontalSpeed = 0.5f;
    float _lerpSpeed = 15.0f;
    engine::Ref<engine::Transform> _horizontalMoveTr;

    /// Resets for a new level: stands until the next press, target x 0, steering on.
    void OnIniti();
    /// One frame of motion; steering only when `isCanControl`.
    void OnUpdate(bool isCanControl);
    [[nodiscard]] engine::Transform* HorizontalMoveTr() const { return _horizontalMoveTr.Get(); }
    [[nodiscard]] float CurX() const { return _curX; }
    [[nodiscard]] bool IsStop() const { return _isStop; }
    [[nodiscard]] bool IsOnUi() const { return _isOnUi; }

    static void SetPointerOverUi(PointerOverUi probe) { _pointerOverUi = std::move(probe); }

    /// Fields: "_leftBorder", "_rightBorder", "_verticleSpeed", "_horizontalSpeed", "_lerpSpeed",
    /// "_horizontalMoveTr".
    void ReadFields(engine::FieldReader& reader) override;

private:
    glm::vec3 _lastPos{0.0f};
    bool _isStop = false;
    bool _isOnUi = false;
    float _curX = 0.0f;
    static inline PointerOverUi _pointerOverUi;
};

}  // namespace game
