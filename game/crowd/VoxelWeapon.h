#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/crowd/CrowdTypes.h"

#include <vector>

namespace game {

class BodyPartFly;

/// Ball positions for a weapon held by a figure: a cone of rings along a bone, each ring wider and
/// fuller than the one before, as many rings as a number of balls needs. It keeps the balls handed
/// to it and can burst them like the crowd's final blast.
class VoxelWeapon final : public engine::Component {
public:
    static constexpr float MinRadius = 0.1f;
    static constexpr float MaxRadius = 0.3f;
    static constexpr float MaxLength = 4.0f;
    static constexpr int MinCircleCount = 5;
    static constexpr int MaxCircleCount = 20;
    static constexpr float RadiusSlope = (MaxRadius - MinRadius) / MaxLength;
    static constexpr float CircleSlope = static_cast<float>(MaxCircleCount - MinCircleCount) / MaxLength;

    engine::Ref<engine::Transform> _bone;
    /// Distance between rings along the bone; must be greater than 0.
    float _offset = 0.3f;
    /// Distance of the first ring from the bone.
    float _minDis = 0.2f;

    /// Lays out at least `totalCount` positions, whole rings, at least one.
    void Initi(int totalCount);
    /// The slot (`_bone`, position `index`, world (0, 0, 0)).
    [[nodiscard]] BodyPartPos GetBodyPart(int index) const;
    void AddVoxel(BodyPartFly& bf);
    /// Detaches every ball handed over, 300 a frame; the first 300 fly, the rest go back to the pool.
    void Blast();

    [[nodiscard]] int Count() const { return _count; }
    void SetCount(int count) { _count = count; }
    [[nodiscard]] const std::vector<glm::vec3>& AllPos() const { return _allPos; }
    [[nodiscard]] std::size_t Pending() const { return _bodyPartFlies.size() - _next; }

    /// Fields: "_bone", "_offset", "_minDis".
    void ReadFields(engine::FieldReader& reader) override;
    void Update() override;

private:
    void FlyStep();

    std::vector<glm::vec3> _allPos;
    std::vector<engine::Ref<BodyPartFly>> _bodyPartFlies;
    std::size_t _next = 0;
    bool _flying = false;
    int _count = 0;
};

}  // namespace game
