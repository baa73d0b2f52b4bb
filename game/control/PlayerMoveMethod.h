#pragma once

#include <cstdint>

/// How one axis of `PlayerMovePart` moves its object each frame.
enum class PlayerMoveMethod : std::int32_t {
    SetPos = 0,       ///< add the step to the position
    Translate = 1,    ///< move by the step in the object's own axes
    Lerp = 2,         ///< linear interpolation towards the stepped position
    Slerp = 3,        ///< spherical interpolation towards the stepped position
    MoveTowards = 4,  ///< at most a maximum distance towards the stepped position
    SmoothDamp = 5,   ///< one critically damped smoothing step towards the stepped position
    Max = 6,          ///< the count of methods; selects no motion
};
