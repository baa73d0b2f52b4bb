#pragma once

#include "engine/tween/TweenHandle.h"

namespace engine {

/// A handle to one tween of a transform, a colour or a value.
class Tween : public TweenHandle<Tween> {
public:
    /// An empty handle: inactive.
    Tween() = default;

private:
    friend class TweenManager;
    using TweenHandle::TweenHandle;
};

}  // namespace engine
