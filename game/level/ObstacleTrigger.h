#pragma once

#include "engine/core/Component.h"

namespace game {

/// A hazard that knocks off every ball that touches it, throwing it away; it never breaks.
class ObstacleTrigger final : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
