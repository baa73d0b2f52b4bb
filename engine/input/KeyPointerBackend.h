#pragma once

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <vector>

#include "engine/input/IPointerBackend.h"
#include "engine/input/PointerEvent.h"

namespace engine {

/// What keys and controller buttons do; devices map onto these (input/sdl: `SdlInputMap`).
enum class InputAction {
    SteerLeft,   ///< held: drag the pointer left
    SteerRight,  ///< held: drag the pointer right
    Tap,         ///< one press and release
    Press,       ///< the pointer stays down while held
};

/// Plays keys and controllers as the primary pointer, so that game code which reads the pointer (drag
/// steering, taps in the battle, screen buttons) needs no other input. Wraps another backend (the
/// mouse, or a script) and adds its own events after that backend's, once per frame:
///
/// - Steering (keys or the stick) holds the pointer down, starting at the steering point (the
///   screen's centre column), and drags it sideways at `kScreensPerSecond` screen widths a second at
///   full deflection; letting go lifts it. Each new steer starts from the centre again, so both sides
///   always have room.
/// - Tap gives a press and a release in the same frame (a re-press if the pointer is held).
/// - Press holds the pointer down at the press point until released.
/// While the wrapped backend holds the pointer (a mouse drag) the keys start no press of their own.
/// Main thread only.
class KeyPointerBackend final : public IPointerBackend {
public:
    static constexpr float kScreensPerSecond = 1.0f;
    /// Stick deflections below this count as centred (worn sticks rest off-centre).
    static constexpr float kStickDeadZone = 0.25f;

    /// `inner` must not be null. The screen size is in the pointer's pixels.
    KeyPointerBackend(std::unique_ptr<IPointerBackend> inner, int width, int height);

    /// An action went down or up. A repeated down of a held action is ignored.
    void SetAction(InputAction action, bool down);
    /// The controller's steering axis, -1 (left) .. 1 (right); the dead zone is applied here.
    void SetSteerAxis(float value);
    void SetScreenSize(int width, int height);
    /// Where taps and presses land (pixels, bottom-left origin): a screen may aim them at its focused
    /// button. None: the centre of the lower third, where a thumb would rest.
    void SetPressPoint(std::optional<glm::vec2> point) { _pressPoint = point; }

    /// Turns the actions since the last call into pointer events for the coming frame; `seconds` is
    /// the real time since the last call. Call once a frame, before the pointer takes its events.
    void Update(float seconds);

    void TakeEvents(std::vector<PointerEvent>& out) override;

    [[nodiscard]] IPointerBackend& Inner() { return *_inner; }
    /// The tap key (Space, a controller's A) is down now. A tap stays one press and release; this
    /// lets what charges while a press is held (the battle's hold to charge) count the held key too.
    [[nodiscard]] bool TapHeld() const { return _tapHeld; }

private:
    [[nodiscard]] float Steering() const;
    [[nodiscard]] glm::vec2 PressPoint() const;
    void Emit(PointerEventKind kind);

    std::unique_ptr<IPointerBackend> _inner;
    std::vector<PointerEvent> _queue;
    glm::vec2 _position{0.0f, 0.0f};
    std::optional<glm::vec2> _pressPoint;
    float _width = 1.0f;
    float _height = 1.0f;
    float _axis = 0.0f;
    bool _tapHeld = false;
    int _pendingTaps = 0;
    bool _left = false;
    bool _right = false;
    bool _pressHeld = false;
    bool _held = false;       // our own press is down
    bool _innerHeld = false;  // the wrapped backend's press is down
};

}  // namespace engine
