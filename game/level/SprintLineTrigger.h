#pragma once

#include "engine/core/Component.h"

namespace game {

/// From here on the finger no longer steers the crowd, and the score boards show.
class SprintLineTrigger final : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
