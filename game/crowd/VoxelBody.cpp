/*
 * Builds the trunk's slots as ellipses stacked along a chain of bones. Initi walks neighbouring
 * bones, CreateVoxel steps along each pair, and SpawnEllipse makes one cross-section, whose slots
 * are appended to the shared _posList.
 */
#include "game/crowd/VoxelBody.h"

#include "engine/core/FieldReader.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace game {

void VoxelBody::ReadFields(engine::FieldReader& reader) {
    BaseVoxelBody::ReadFields(reader);
    reader.Read("BonesList", BonesList);
    reader.Read("Width", Width);
    reader.Read("Thickness", Thickness);
}

void VoxelBody::Initi() {
    BaseVoxelBody::Initi();
    for (int k = 0; k + 1 < static_cast<int>(BonesList.size()); ++k) {
        CreateVoxel(k, k + 1, 0.15f);
    }
    // Has to follow the loop, as it turns round the whole list, including the order of the slots
    // inside each ellipse.
    std::reverse(_posList.begin(), _posList.end());
}

void VoxelBody::CreateVoxel(int preIndex, int nextIndex, float offset) {
    engine::Transform* parent = BonesList[static_cast<std::size_t>(preIndex)].Get();
    engine::Transform* next = BonesList[static_cast<std::size_t>(nextIndex)].Get();
    if (parent == nullptr || next == nullptr) {
        return;
    }
    // A local position is measured from the bone's own parent, so this is the distance between the
    // two only if next is a direct child of parent.
    const float length = glm::length(next->LocalPosition());
    float s = 0.0f;
    // offset must be above 0 or the loop would not end. A length of 0.4 with steps of 0.15 gives
    // ellipses at 0, 0.15 and 0.3, so 33 slots.
    do {
        auto ellipse = SpawnEllipse(*parent, {-s, 0.0f, 0.0f}, Width, Thickness, GetBaseAxis(BaseAxis1),
                                    GetBaseAxis(BaseAxis2));
        _posList.insert(_posList.end(), ellipse.begin(), ellipse.end());
        s += offset;
    } while (s <= length);
}

BodyPartPosList VoxelBody::SpawnEllipse(engine::Transform& parent, const glm::vec3& startPos, float a,
                                        float b, const glm::vec3& baseAxis1, const glm::vec3& baseAxis2) {
    BodyPartPosList slots;
    slots.reserve(11);
    for (int degrees = 0; degrees <= 360; degrees += 36) {
        const float radians = static_cast<float>(degrees) * 0.017453292f;
        const glm::vec3 point =
            std::cos(radians) * baseAxis1 * a + std::sin(radians) * baseAxis2 * b + startPos;
        slots.push_back({&parent, point, SlotWorldPos(parent, point)});
    }
    return slots;
}

}  // namespace game
