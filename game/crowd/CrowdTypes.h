#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

/// The kind of figure the crowd takes.
enum class VoxelType : std::int32_t { Vehicle = 0, Firearm = 1, Dinosaur = 2, Animal = 3 };

/// The stage of a figure: index 0 of a kind is on foot, 1 to 4 ride these vehicles.
enum class VehicleType : std::int32_t { Role = 0, Skate = 1, Motorcycle = 2, Car = 3, Aircraft = 4 };

/// Which body part of a figure on foot.
enum class BodyType : std::int32_t {
    Head = 0,
    Body = 1,
    LeftArm = 2,
    RightArm = 3,
    LeftLeg = 4,
    RightLeg = 5
};

/// A unit axis of a bone's local space; any value other than Right and Up counts as Forward.
enum class AxisType : std::int32_t { Right = 0, Forward = 1, Up = 2 };

/// One ball position of a figure: a ball in the slot is a child of `Parent` at `LocalPos`.
/// `WorldPos` is where the slot was when it was built; it only orders vehicle slots.
struct BodyPartPos {
    engine::Transform* Parent = nullptr;
    glm::vec3 LocalPos{0.0f};
    glm::vec3 WorldPos{0.0f};
};

using BodyPartPosList = std::vector<BodyPartPos>;

/// Right (1, 0, 0), Up (0, 1, 0), anything else (0, 0, 1).
[[nodiscard]] glm::vec3 GetBaseAxis(AxisType axisType);

/// The world position of `local` in `parent`'s space as the level is built. It goes through the
/// game manager's scratch transform `Ref` when there is a game manager (which then stays under
/// `parent` until play begins), else straight through `parent`.
[[nodiscard]] glm::vec3 SlotWorldPos(engine::Transform& parent, const glm::vec3& local);

/// The ring shared by body parts, vehicles and weapons: n points at angles (2π ÷ n) × i,
/// sin(angle) × a1 × r + cos(angle) × a2 × r + pos. Slot 0 lies at pos + a2 × r. Empty for n < 1.
[[nodiscard]] std::vector<glm::vec3> CirclePoints(const glm::vec3& pos, const glm::vec3& baseAxis1,
                                                  const glm::vec3& baseAxis2, int circleCount, float radius);

/// The same ring as slots on `parent`.
[[nodiscard]] BodyPartPosList SpawnOneCirclePosList(engine::Transform& parent, const glm::vec3& pos,
                                                    const glm::vec3& baseAxis1, const glm::vec3& baseAxis2,
                                                    int circleCount, float radius);

/// Registers the crowd's components by name for scene files and templates.
void RegisterCrowdTypes();

}  // namespace game
