#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerSpheres.h"
#include "game/crowd/CrowdTypes.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace engine {
class GameObject;
class SphereSet;
class Transform;
}  // namespace engine

namespace game {

class BodyPartFly;
class VoxelAnimator;
class VoxelPlayerMgr;
class VoxelRole;
class VoxelVehicle;
class VoxelWeapon;

/// One figure of the crowd: a body on foot or a rider on a vehicle, drawn by balls in fixed slots.
/// Keeps which slot holds which ball, spawns balls into its first free slots, takes balls over from
/// another figure and lets them go.
///
/// Slots fill in a fill order and empty in the reverse. A vehicle or beast alone fills in its own
/// slot order (from its lowest slots). A figure with a body spreads its first balls over the whole
/// body (head, trunk, arms and legs alike, farthest point first): filled part by part, as the slot
/// order lists them, any crowd under the head's 117 slots would show as a head and nothing else.
/// A rider fills side by side with its vehicle, each the same share of its slots. Only the crowd's chosen
/// figure shows.
///
/// The figure draws its balls itself: it keeps each slot's ball position in its own arrays (the glide
/// writes them along with the ball's transform, which the physics pass reads), and when the renderer
/// gathers a frame it makes every ball's world sphere in one pass over the bones, then over the
/// slots, which the renderer draws as they are (`engine::SphereSet`). A settled ball costs a matrix product
/// a frame and nothing of its scene object. A ball that leaves its slot is drawn by its own renderer
/// again. The physics trigger pass reads the balls' world spheres the same way
/// (`engine::TriggerSpheres`), so no ball's world matrix is made in a frame.
class VoxelPlayer final : public engine::Component, public engine::TriggerSpheres {
public:
    /// The uniform local scale of every ball the figure places.
    static constexpr float Scale = 0.15f;
    /// The pool template of the balls.
    static constexpr const char* BallTemplate = "BlueSphere";

    engine::Ref<VoxelRole> _voxelRole;
    engine::Ref<VoxelVehicle> _voxelVehicle;
    engine::Ref<VoxelAnimator> _voxelAnimator;
    /// A weapon the figure holds (the Firearm kind), may be empty: a cone of `_weaponCount` or more
    /// slots along its bone, after the role's and the vehicle's. The weapon's balls are the figure's
    /// like any other; the crowd's final burst takes them with the rest.
    engine::Ref<VoxelWeapon> _voxelWeapon;
    int _weaponCount = 0;

    /// Builds the slots (the role's, the vehicle's, then the weapon's); `removeAction` is called once for
    /// every ball a hazard knocks off.
    void Initi(std::function<void()> removeAction);
    /// Shows the figure and spawns up to `count` balls from the pool into its first free slots (in the fill
    /// order); they rise from the ground within 2 units of the figure and glide in.
    void Add(int count);
    /// Takes over up to `count` of `voxelObjects` into the first free slots; each glides from where it
    /// is. Balls beyond the free slots are not touched.
    void Assembly(int count, const std::vector<engine::GameObject*>& voxelObjects);
    /// Lets up to `count` balls go, the last in the fill order first; each tumbles away and goes back
    /// to the pool after 3 seconds.
    void Sub(int count);
    /// A hazard knocked `obj` off: flung with `force` × 200..300 when `isAddForce` (back to the pool
    /// after 3 s), else back to the pool at once; then the remove callback. Ignored for a ball the
    /// figure does not hold.
    void Sub(engine::GameObject& obj, const glm::vec3& force, bool isAddForce);
    /// Forgets every ball (another figure has taken them) and hides the figure.
    void Clear();
    void StartAttack();
    void RefreshAllMat();
    void InitiAttackAction(std::function<void()> attackAction);
    void ResetAniSpeed();

    /// The crowd whose ball material the figure's balls wear; set by the crowd before `Initi`. Without
    /// one, the scene's crowd singleton, if any has been looked up.
    void SetCrowd(VoxelPlayerMgr* crowd);

    [[nodiscard]] const BodyPartPosList& PosList() const { return _posList; }
    [[nodiscard]] int TotalCount() const { return static_cast<int>(_posList.size()); }
    /// The balls held, in ascending slot order (a new list).
    [[nodiscard]] std::vector<engine::GameObject*> AllObjects() const;
    /// As `AllObjects`, into `out` (cleared first), so that a caller can reuse its storage.
    void AllObjectsInto(std::vector<engine::GameObject*>& out) const;
    [[nodiscard]] const std::vector<bool>& SoltBools() const { return _soltBools; }
    [[nodiscard]] int HeldCount() const { return _held; }
    [[nodiscard]] engine::GameObject* BallAt(int slot) const;
    /// The height of the figure's highest ball top above the figure's parent, as built (0 without
    /// slots).
    [[nodiscard]] float Top() const { return _top; }
    /// The slots in the order they fill (and, backwards, empty).
    [[nodiscard]] const std::vector<int>& FillOrder() const { return _order; }

    /// The world spheres of the balls the figure draws (centre, world radius), as of the last
    /// `UpdateSpheres`; in ascending slot order.
    [[nodiscard]] std::span<const glm::vec4> Spheres() const { return _spheres; }
    /// Makes the world spheres from the bones' poses and the slots' positions: one pass over the
    /// bones, one over the slots. The renderer calls it once a frame through the figure's sphere set.
    void UpdateSpheres();
    /// Steps the glides of balls into this figure's slots over its own arrays (the frame's `Update`
    /// does; a benchmark or test may call it directly).
    void StepGlides(float seconds);
    [[nodiscard]] int GlidingCount() const { return _glideCount; }
    void Update() override;
    /// The ball in `slot` left its bone (the final burst): its own renderer draws it from now on.
    void StopDrawing(int slot);
    /// The balls' world positions and scales for the trigger pass, from the bones' poses and the
    /// slots' positions, as their transforms would give them; the physics world calls it each step.
    void UpdateTriggerSpheres() override;

    void OnDestroy() override;

    /// Fields: "_voxelRole", "_voxelVehicle", "_voxelAnimator", "_voxelWeapon", "_weaponCount".
    void ReadFields(engine::FieldReader& reader) override;

private:
    /// The rank (in the fill order) of the next free slot at or after rank `from`, or -1.
    [[nodiscard]] int NextFree(int from) const;
    /// Slots `first` to `first + count - 1` in an order in which every prefix spreads over them all.
    [[nodiscard]] static std::vector<int> SpreadOrder(const BodyPartPosList& slots, int first, int count);
    void BuildFillOrder(int roleSlots, int vehicleSlots);
    void Occupy(int slot, engine::GameObject& ball);
    void Free(int slot);
    void UpdateRun();
    [[nodiscard]] glm::vec3 InsideUnitSphere();
    [[nodiscard]] VoxelPlayerMgr* Crowd() const;

    /// A drawn ball's collider is bound to its slot at once and posed from it once nothing else can
    /// move or turn the ball: its body (a ball that was flung off and comes back from the pool) gone,
    /// its local rotation the identity and its scale the figure's, so that the slot reproduces its
    /// transform's pose exactly. A ball that fails the last two keeps its transform's pose.
    enum Binding : std::uint8_t { Unbound = 0, Posed = 1, Waiting = 2, FromTransform = 3 };

    friend class BodyPartFly;
    void BeginSlotGlide(int slot, BodyPartFly& ball, const glm::vec3& target, float lerpSpeed);
    void EndSlotGlide(int slot);
    void ShowBall(engine::GameObject& ball, int slot);
    void UnshowBall(int slot);

    BodyPartPosList _posList;
    // The order the slots fill in (and empty in, backwards): slot indices by rank.
    std::vector<int> _order;
    // Per slot: the bone, the ball's local position under it, whether the figure draws it.
    std::vector<int> _slotBone;
    // Runs of consecutive slots under one bone, in slot order (slots come grouped by bone).
    struct BoneRun {
        int bone = 0;
        std::size_t first = 0;
        std::size_t end = 0;
    };
    std::vector<BoneRun> _boneRuns;
    std::vector<glm::vec3> _local;
    // Per slot: whether a ball glides there (a byte the pass reads for every slot), the glide's target
    // and rate, and the ball (read only when its glide ends).
    struct SlotGlide {
        glm::vec3 target{0.0f};
        float lerpSpeed = 0.0f;
    };
    std::vector<std::uint8_t> _gliding;
    std::vector<SlotGlide> _glides;
    std::vector<BodyPartFly*> _glideBalls;
    std::vector<std::uint32_t> _glidesEnded;  // scratch of `StepGlides`, one a slot
    int _glideCount = 0;
    std::vector<std::uint8_t> _drawn;
    // Per slot: how the ball's collider is posed in the trigger pass (`Binding`).
    std::vector<std::uint8_t> _bound;
    // The distinct bones of the slots and their world matrices of this frame.
    std::vector<engine::Transform*> _bones;
    std::vector<glm::mat4> _boneMatrices;
    std::vector<float> _boneRadii;
    std::vector<glm::mat4> _triggerBones;
    std::vector<float> _triggerScales;
    std::vector<glm::vec4> _spheres;
    engine::Ref<engine::SphereSet> _sphereSet;
    float _meshRadius = 0.5f;
    float _top = 0.0f;
    std::vector<bool> _soltBools;
    std::vector<engine::GameObject*> _allObjects;
    std::function<void()> _removeAction;
    engine::Ref<VoxelPlayerMgr> _crowd;
    int _held = 0;
};

}  // namespace game
