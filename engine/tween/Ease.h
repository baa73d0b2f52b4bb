#pragma once

namespace engine {

/// Easing curves: how a tween's progress (0..1 of its time) maps to progress along its value.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    /// Slow start, fast middle, slow end.
    InOutExpo,
};

/// The ease of every tween that sets none: OutQuad, a quick start that settles gently on the end value.
/// Sequences themselves run their timeline linearly unless given an ease.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// `t` (clamped to 0..1) mapped through `ease`. Exactly 0 at 0 and 1 at 1, also for the exponential
/// curves, whose formulas alone miss both ends by about 0.0005.
[[nodiscard]] float EaseValue(Ease ease, float t);

}  // namespace engine
