#pragma once

namespace engine {

/// How a looping tween or sequence begins its next round.
enum class LoopType {
    /// Every round runs from the start value to the end value again.
    Restart,
    /// Rounds alternate direction: odd rounds run from the end value back to the start value.
    Yoyo,
};

}  // namespace engine
