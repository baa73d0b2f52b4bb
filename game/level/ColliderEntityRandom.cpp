#include "game/level/ColliderEntityRandom.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <cstddef>

namespace game {
namespace {

/// Takes a uniformly drawn element out of `values`.
float TakeRandom(std::vector<float>& values, engine::Random& random) {
    const int index = random.Range(0, static_cast<int>(values.size()));
    const auto at = values.begin() + index;
    const float value = *at;
    values.erase(at);
    return value;
}

}  // namespace

void ColliderEntityRandom::ReadFields(engine::FieldReader& reader) {
    reader.Read("PosXList", PosXList);
    reader.Read("PosZList", PosZList);
}

void ColliderEntityRandom::Awake() {
    std::vector<float> xs = PosXList;
    std::vector<float> zs = PosZList;
    auto& random = GetWorld().GetRandom();
    // A copy of the child list: moving a child does not reorder it, but the loop stays safe anyway.
    const auto children = GetTransform().Children();
    for (engine::Transform* child : children) {
        if (!child->GetGameObject().ActiveSelf()) {
            continue;
        }
        glm::vec3 local = child->LocalPosition();
        if (!xs.empty()) {
            local.x = TakeRandom(xs, random);
        }
        if (!zs.empty()) {
            local.z = TakeRandom(zs, random);
        }
        child->SetLocalPosition(local);
    }
}

}  // namespace game
