#pragma once

#include <vector>

#include "engine/input/PointerEvent.h"

namespace engine {

/// A source of primary-pointer events: a device (SDL), a script, or a recorder wrapped around either.
/// Main thread only.
class IPointerBackend {
public:
    virtual ~IPointerBackend() = default;

    /// Appends to `out`, in order of arrival, the events gathered since the previous call, and forgets them.
    /// `PointerInput` calls this exactly once per frame, so the n-th call (counting from 0) is frame n:
    /// scripted backends and recorders count frames by it.
    virtual void TakeEvents(std::vector<PointerEvent>& out) = 0;
};

}  // namespace engine
