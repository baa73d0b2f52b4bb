/*
 * Turns a vehicle's bone chains and wheels into ball slots and puts them in the order in which
 * they fill. When authoring, AutoFillRootBone finds the root bones and AutoFill then derives the
 * chains from them, so they run in that order; ReadFields can supply the same lists instead. At
 * level time Initi lays slots along the chains, adds the wheel rings and finally sorts the whole
 * list by vehicle type.
 */
#include "game/crowd/VoxelVehicle.h"
#include "game/flow/Logger.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <glm/geometric.hpp>

#include <nlohmann/json.hpp>
#include <algorithm>

namespace game {
namespace {

// Returns -1, 0 or 1; a NaN on either side compares as equal.
int CompareFloats(float a, float b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

int PositionCompareY::Compare(const BodyPartPos& x, const BodyPartPos& y) {
    return CompareFloats(x.WorldPos.y, y.WorldPos.y);
}

int PositionCompareZ::Compare(const BodyPartPos& x, const BodyPartPos& y) {
    // The arguments are swapped to get descending order: z 5 against z 2 gives -1, so the slot at
    // 5 comes first.
    return CompareFloats(y.WorldPos.z, x.WorldPos.z);
}

void VoxelVehicle::ReadFields(engine::FieldReader& reader) {
    reader.Read("_vehicleType", _vehicleType);
    reader.Read("_circleTransforms", _circleTransforms);
    reader.Read("_rootBones", _rootBones);
    if (const nlohmann::json* lines = reader.Raw("_voxelLines")) {
        // Anything but an array leaves the present chains untouched, since the list is cleared
        // only after this test.
        if (!lines->is_array()) {
            game::Logger::LogError("VoxelVehicle: field '_voxelLines': expected an array of bone chains");
            return;
        }
        _voxelLines.clear();
        for (std::size_t i = 0; i < lines->size(); ++i) {
            VoxelLine line;
            // The nested reader looks fields up by name, so each bare array of ids is wrapped in
            // an object with a single key. The label carries the index to tell the chains apart.
            const nlohmann::json wrapped{{"VoxelBones", (*lines)[i]}};
            auto chain = reader.Nested(wrapped, "VoxelVehicle: _voxelLines[" + std::to_string(i) + "]");
            chain.Read("VoxelBones", line.VoxelBones);
            _voxelLines.push_back(std::move(line));
        }
    }
}

void VoxelVehicle::Initi() {
    BaseVoxelVehicle::Initi();
    FillBodyPartPos();
}

void VoxelVehicle::FillBodyPartPos() {
    for (const VoxelLine& line : _voxelLines) {
        // Writing j + 1 on the left keeps the unsigned arithmetic from wrapping on an empty chain.
        // A chain of n bones has n - 1 segments, so a single bone yields no row.
        for (std::size_t j = 0; j + 1 < line.VoxelBones.size(); ++j) {
            engine::Transform* bone = line.VoxelBones[j].Get();
            engine::Transform* next = line.VoxelBones[j + 1].Get();
            // A missing bone drops both segments that touch it: of A, B, none, D only the row from
            // A to B remains.
            if (bone == nullptr || next == nullptr) {
                continue;
            }
            // The length of the next bone's local position is its distance from this bone only if
            // it is a direct child, as it is in the chains built by Fill.
            auto row = SpawnLine(*bone, glm::length(next->LocalPosition()), {-1.0f, 0.0f, 0.0f}, 0.15f);
            _posList.insert(_posList.end(), row.begin(), row.end());
        }
    }
    for (const auto& wheelRef : _circleTransforms) {
        engine::Transform* wheel = wheelRef.Get();
        if (wheel == nullptr) {
            continue;
        }
        for (const glm::vec3& point : CirclePoints({0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 7, 0.1f)) {
            _posList.push_back({wheel, point, SlotWorldPos(*wheel, point)});
        }
    }
    // Sorting comes after the wheels are added so that their balls rank among those of the bones.
    // It compares the world positions stored in the slots, so the vehicle's later movement does
    // not change the order. Slots at equal height or depth may end up in either order.
    if (_vehicleType == VehicleType::Car) {
        std::sort(_posList.begin(), _posList.end(), [](const BodyPartPos& a, const BodyPartPos& b) {
            return PositionCompareY::Compare(a, b) < 0;
        });
    } else if (_vehicleType == VehicleType::Aircraft) {
        std::sort(_posList.begin(), _posList.end(), [](const BodyPartPos& a, const BodyPartPos& b) {
            return PositionCompareZ::Compare(a, b) < 0;
        });
    }
}

void VoxelVehicle::AutoFillRootBone() {
    _rootBones.clear();
    FillRootBone(GetTransform());
}

void VoxelVehicle::FillRootBone(engine::Transform& parent) {
    for (engine::Transform* child : parent.Children()) {
        if (child->GetGameObject().Name().starts_with("Bone")) {
            // The search does not go below a match, so a bone nested under another bone is not
            // taken as a second root.
            _rootBones.emplace_back(child);
        } else {
            FillRootBone(*child);
        }
    }
}

void VoxelVehicle::AutoFill() {
    _voxelLines.clear();
    for (const auto& rootRef : _rootBones) {
        if (engine::Transform* root = rootRef.Get()) {
            Fill(*root, *root);
        }
    }
}

void VoxelVehicle::Fill(engine::Transform& parent, engine::Transform& root) {
    if (parent.ChildCount() == 0) {
        VoxelLine line;
        line.VoxelBones.emplace_back(&parent);
        engine::Transform* p = parent.Parent();
        // A leaf that is the root itself makes no chain: the walk would never meet the root above it.
        if (&parent == &root) {
            return;
        }
        // The chain is gathered from the leaf upwards and reversed afterwards. For root R with
        // child A and leaves B and C under A, the results are R, A, B and R, A, C.
        while (p != nullptr && p != &root) {
            line.VoxelBones.emplace_back(p);
            p = p->Parent();
        }
        // The walk ran past the top of the hierarchy, so the leaf is not below this root and gets
        // no chain.
        if (p == nullptr) {
            return;
        }
        line.VoxelBones.emplace_back(&root);
        std::reverse(line.VoxelBones.begin(), line.VoxelBones.end());
        _voxelLines.push_back(std::move(line));
        return;
    }
    for (engine::Transform* child : parent.Children()) {
        Fill(*child, root);
    }
}

}  // namespace game
