#pragma once

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace engine::detail {

enum class TweenKind : std::uint8_t {
    Position,
    LocalPosition,
    Rotation,
    LocalRotation,
    LocalScale,
    Float,
    Colour,
    Sequence,
};

/// One step of a sequence's timeline: a tween (by slot index) or a callback, at `start` seconds.
struct SequenceItem {
    float start = 0.0f;
    std::uint32_t tween = 0;
    bool isCallback = false;
    bool fired = false;
    std::function<void()> callback;
};

/// The pooled state of one tween or sequence, owned by `TweenManager`. Slots are reused; the
/// generation tells a stale handle from a live one.
struct TweenSlot {
    static constexpr std::uint32_t kNoParent = 0xffffffffu;

    std::uint32_t generation = 0;
    bool inUse = false;
    bool dead = false;
    bool paused = false;
    bool realTime = false;
    bool startCaptured = false;
    bool hasFrom = false;
    bool hasOwner = false;
    bool hasLink = false;
    TweenKind kind = TweenKind::Float;
    /// 0..2 for one axis of a position, -1 for all.
    std::int8_t axis = -1;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    /// -1: without end.
    int loops = 1;
    float delay = 0.0f;
    float duration = 0.0f;
    /// Top level: seconds since the tween began, delay included (infinite loops fold it back).
    float elapsed = 0.0f;
    /// Inside a sequence: seconds into this tween's own span; -1 before the sequence reached it.
    float localTime = -1.0f;
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};

    Ref<Transform> transform;
    Ref<GameObject> owner;
    Ref<GameObject> link;
    std::function<void(float)> setFloat;
    std::function<float()> getFloat;
    std::function<void(const Color&)> setColor;
    std::function<Color()> getColor;
    std::function<void()> onComplete;

    // Sequences.
    std::vector<SequenceItem> items;
    float sequenceDuration = 0.0f;
    float lastStart = 0.0f;
    /// Where the timeline stands within the current round, seconds.
    float position = 0.0f;
    int loopIndex = 0;
    std::uint32_t parent = kNoParent;
};

}  // namespace engine::detail
