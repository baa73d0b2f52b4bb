/*
 * Builds the head's slots from a fixed table of rings, each a circle cut from one sphere. Initi
 * runs the base set-up and then CreateVoxel, which turns each table row into a centre and a radius
 * and appends the circle to _posList; without a head bone no ring is added.
 */
#include "game/crowd/VoxelHead.h"

#include "engine/core/FieldReader.h"

#include <array>
#include <cmath>

namespace game {
namespace {

// t is the ring's place along the sphere's diameter, from 0 at the bone to 1 at the far side.
struct HeadRing {
    float t;
    int slots;
};

// Not evenly spaced and not derived from a formula: this is the head's shape.
constexpr std::array<HeadRing, 11> kRings{{{0.0f, 1},
                                           {0.05f, 5},
                                           {0.08f, 11},
                                           {0.2f, 15},
                                           {0.35f, 17},
                                           {0.5f, 19},
                                           {0.65f, 17},
                                           {0.8f, 15},
                                           {0.92f, 11},
                                           {0.95f, 5},
                                           {1.0f, 1}}};

}  // namespace

void VoxelHead::ReadFields(engine::FieldReader& reader) {
    BaseVoxelBody::ReadFields(reader);
    reader.Read("HeadTransform", HeadTransform);
}

void VoxelHead::Initi() {
    BaseVoxelBody::Initi();
    if (auto* head = HeadTransform.Get()) {
        CreateVoxel(*head);
    }
}

void VoxelHead::CreateVoxel(engine::Transform& headTransform) {
    for (int ring = 10; ring >= 0; --ring) {
        const HeadRing& row = kRings[static_cast<std::size_t>(ring)];
        const glm::vec3 centre{-row.t * 0.35f * 2.0f, 0.0f, 0.0f};
        // Distance from the sphere's middle, in radii. For t = 0.2 it is 0.6, so the ring sits at
        // x = -0.14 with radius 0.8 * 0.35 = 0.28. A t outside 0 to 1 would make the root below
        // negative.
        const float away = 2.0f * std::fabs(row.t - 0.5f);
        const float radius = std::sqrt(1.0f - away * away) * 0.35f;
        auto slots = SpawnOneCirclePosList(headTransform, centre, GetBaseAxis(BaseAxis1),
                                           GetBaseAxis(BaseAxis2), row.slots, radius);
        _posList.insert(_posList.end(), slots.begin(), slots.end());
    }
}

}  // namespace game
