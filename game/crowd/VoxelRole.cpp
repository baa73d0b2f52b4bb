/*
 * Joins the slots of six body parts into one list and judges from the balls present how complete
 * each part is. Initi must run first: it stores the first and last index of each part, and the
 * flags passed in later are read by those same indices. GetBodyState turns a range into a filled
 * fraction, GetRunType and GetAttackState turn the limb fractions into small state numbers, and
 * SetPlayerRun passes a changed run state to the animator.
 */
#include "game/crowd/VoxelRole.h"
#include "game/flow/Logger.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/crowd/VoxelAnimator.h"

namespace game {
namespace {

// Strictly more than 0.8: with 10 slots, 8 balls give 0.8 and are not enough, 9 are.
bool Full(float fraction) {
    return fraction > 0.8f;
}

}  // namespace

void VoxelRole::ReadFields(engine::FieldReader& reader) {
    reader.Read("_voxelBodies", _voxelBodies);
}

void VoxelRole::Initi() {
    BaseVoxelVehicle::Initi();
    _bodyInts = {};
    _voxelAnimator = GetGameObject().GetComponent<VoxelAnimator>();
    std::array<BaseVoxelBody*, 6> tempCache{};
    for (const auto& bodyRef : _voxelBodies) {
        BaseVoxelBody* body = bodyRef.Get();
        if (body == nullptr) {
            continue;
        }
        // The cast to an unsigned type makes a negative type value huge, so the one upper-bound
        // test rejects it as well.
        const auto type = static_cast<std::size_t>(body->GetBodyType());
        if (type >= tempCache.size() || tempCache[type] != nullptr) {
            game::Logger::LogError("VoxelRole '{}': body type {} is repeated or unknown",
                                   GetGameObject().Name(), static_cast<int>(type));
            return;
        }
        body->Initi();
        tempCache[type] = body;
    }
    // Parts are joined in order of type, not in the order of _voxelBodies, so the order in the
    // field does not change the slot indices.
    for (std::size_t type = 0; type < tempCache.size(); ++type) {
        if (tempCache[type] == nullptr) {
            game::Logger::LogError("VoxelRole '{}': the rig has no body part of type {}",
                                   GetGameObject().Name(), static_cast<int>(type));
            // Parts before the missing one have already been appended, so slots and ranges are
            // both dropped rather than left half built.
            _posList.clear();
            _bodyInts = {};
            return;
        }
        const int start = static_cast<int>(_posList.size());
        const auto& slots = tempCache[type]->PosList();
        _posList.insert(_posList.end(), slots.begin(), slots.end());
        // Both ends are inclusive. Starting from an empty list, a first part of 10 slots gets (0,
        // 9) and a second of 12 gets (10, 21); a part without slots gets an end one below its
        // start.
        _bodyInts[type] = std::make_pair(start, static_cast<int>(_posList.size()) - 1);
    }
}

std::optional<std::pair<int, int>> VoxelRole::BodyRange(BodyType bodyType) const {
    const auto type = static_cast<std::size_t>(bodyType);
    return type < _bodyInts.size() ? _bodyInts[type] : std::nullopt;
}

float VoxelRole::GetBodyState(BodyType bodyType, const std::vector<bool>& soltBools) const {
    const auto range = BodyRange(bodyType);
    if (!range) {
        return 0.0f;
    }
    const auto [x, y] = *range;
    int occupied = 0;
    for (int k = x; k <= y; ++k) {
        // A slot beyond the end of the flags counts as empty but stays in the divisor, so a short
        // vector lowers the fraction.
        if (k >= 0 && static_cast<std::size_t>(k) < soltBools.size() &&
            soltBools[static_cast<std::size_t>(k)]) {
            ++occupied;
        }
    }
    // An empty body part gives 0 ÷ 0, which is never full.
    return static_cast<float>(occupied) / static_cast<float>(y - x + 1);
}

int VoxelRole::GetRunType(const std::vector<bool>& soltBools) const {
    const bool leftArm = Full(GetBodyState(BodyType::LeftArm, soltBools));
    const bool rightArm = Full(GetBodyState(BodyType::RightArm, soltBools));
    const bool leftLeg = Full(GetBodyState(BodyType::LeftLeg, soltBools));
    const bool rightLeg = Full(GetBodyState(BodyType::RightLeg, soltBools));
    // Legs are tested before arms, so one full leg gives 4 even when both arms are full. Head and
    // trunk have no influence.
    if (rightLeg && leftLeg) {
        return 5;
    }
    if (rightLeg || leftLeg) {
        return 4;
    }
    if (leftArm && rightArm) {
        return 3;
    }
    if (leftArm || rightArm) {
        return 2;
    }
    return 1;
}

int VoxelRole::GetAttackState(const std::vector<bool>& soltBools) const {
    const bool leftLeg = Full(GetBodyState(BodyType::LeftLeg, soltBools));
    const bool rightLeg = Full(GetBodyState(BodyType::RightLeg, soltBools));
    if (leftLeg && rightLeg) {
        return 3;
    }
    return (leftLeg || rightLeg) ? 2 : 1;
}

void VoxelRole::SetPlayerRun(const std::vector<bool>& soltBools) {
    const int state = GetRunType(soltBools);
    // _runState starts at 0, which GetRunType never returns, so the first call gets past this
    // test.
    if (state == _runState) {
        return;
    }
    _runState = state;
    if (_voxelAnimator != nullptr) {
        _voxelAnimator->SetRunState(state);
    }
}

void VoxelRole::Search(engine::Transform& parent) {
    for (engine::Transform* child : parent.Children()) {
        if (auto* body = child->GetGameObject().GetComponent<BaseVoxelBody>()) {
            _voxelBodies.emplace_back(body);
        }
        Search(*child);
    }
}

}  // namespace game
