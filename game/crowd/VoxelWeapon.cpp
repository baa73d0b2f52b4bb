/*
 * Lays out rings of ball positions for a weapon and later scatters the balls placed there. Initi
 * computes the positions and forgets earlier balls, GetBodyPart hands out slots by index, and
 * AddVoxel records the balls. Blast starts the burst and Update carries it on in batches, with
 * _next marking the first ball still to be handled.
 */
#include "game/crowd/VoxelWeapon.h"
#include "game/flow/Logger.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/crowd/BallScene.h"
#include "game/crowd/BodyPartFly.h"
#include "game/crowd/CrowdRandom.h"
#include "game/crowd/VoxelPlayerMgr.h"
#include "game/tool/pool/ObjPools.h"

#include <algorithm>

namespace game {

void VoxelWeapon::ReadFields(engine::FieldReader& reader) {
    reader.Read("_bone", _bone);
    reader.Read("_offset", _offset);
    reader.Read("_minDis", _minDis);
}

void VoxelWeapon::Initi(int totalCount) {
    _allPos.clear();
    _bodyPartFlies.clear();
    _next = 0;
    _flying = false;
    // Saved before the loop counts totalCount down; it is the number asked for, not the number of
    // positions.
    _count = totalCount;
    if (!(_offset > 0.0f)) {
        game::Logger::LogError("VoxelWeapon '{}': _offset must be greater than 0; one ring laid out",
                               GetGameObject().Name());
    }
    float d = _minDis;
    while (true) {
        const float u = d - _minDis;
        // The slope is 15 / 4 = 3.75 balls per unit, rounded down. With the default distances, 20
        // balls get rings of 5, 6, 7 and 8, so 26 positions. The maxima only set the slopes: a
        // cone longer than 4 units keeps widening.
        const int n = MinCircleCount + static_cast<int>(u * CircleSlope);
        const float r = MinRadius + u * RadiusSlope;
        auto ring = CirclePoints({-d, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, n, r);
        _allPos.insert(_allPos.end(), ring.begin(), ring.end());
        totalCount -= n;
        // The negated test also catches NaN. Without a positive step the distance would not
        // advance, so one ring is all that is laid out.
        if (totalCount <= 0 || !(_offset > 0.0f)) {
            break;
        }
        d += _offset;
    }
}

BodyPartPos VoxelWeapon::GetBodyPart(int index) const {
    // An index outside the rings still yields a usable slot, at the bone's own origin.
    if (index < 0 || static_cast<std::size_t>(index) >= _allPos.size()) {
        game::Logger::LogError("VoxelWeapon '{}': no position {}", GetGameObject().Name(), index);
        return {_bone.Get(), glm::vec3(0.0f), glm::vec3(0.0f)};
    }
    return {_bone.Get(), _allPos[static_cast<std::size_t>(index)], glm::vec3(0.0f)};
}

void VoxelWeapon::AddVoxel(BodyPartFly& bf) {
    _bodyPartFlies.emplace_back(&bf);
}

void VoxelWeapon::Blast() {
    if (_bodyPartFlies.empty()) {
        return;
    }
    _next = 0;
    _flying = true;
    // The first batch leaves within this call; Update handles the rest.
    FlyStep();
}

void VoxelWeapon::Update() {
    if (_flying) {
        FlyStep();
    }
}

void VoxelWeapon::FlyStep() {
    auto& random = GetWorld().GetRandom();
    auto* pools = ObjPools::Instance();
    const std::size_t end = std::min(_bodyPartFlies.size(), _next + VoxelPlayerMgr::BlastPerFrame);
    for (std::size_t i = _next; i < end; ++i) {
        BodyPartFly* fly = _bodyPartFlies[i].Get();
        if (fly == nullptr) {
            continue;
        }
        DetachToPoolScene(fly->GetGameObject());
        // The index counts from the start of the burst, so only the first batch flies. Of 700
        // balls, 300 fly, then 300 and 100 return to the pool in the next two steps; a missing
        // ball still uses up its index.
        if (i < static_cast<std::size_t>(VoxelPlayerMgr::BlastPerFrame)) {
            fly->Fly(InsideUnitSphereOf(random) * VoxelPlayerMgr::BlastSpeed);
        } else {
            pools->DeSpawn(&fly->GetGameObject(), 0.0f);
        }
    }
    _next = end;
    _flying = _next < _bodyPartFlies.size();
}

}  // namespace game
