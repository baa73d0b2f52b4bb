#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace game {

/// Shuffles a group when the level starts: each active direct child, in order, takes a random unused
/// value of `PosXList` as its local x and one of `PosZList` as its local z (while values are left).
class ColliderEntityRandom final : public engine::Component {
public:
    std::vector<float> PosXList;
    std::vector<float> PosZList;

    void ReadFields(engine::FieldReader& reader) override;

protected:
    void Awake() override;
};

}  // namespace game
