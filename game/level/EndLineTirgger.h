#pragma once

#include "engine/core/Component.h"

namespace game {

/// The crowd reaching it starts the battle against the enemy.
class EndLineTirgger final : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
