#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/crowd/CrowdTypes.h"
#include "game/crowd/VoxelBattle.h"
#include "game/flow/Singleton.h"

#include <glm/vec3.hpp>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class TextMesh;
class Transform;
}  // namespace engine

namespace game {

class BodyPartFly;
class VoxelMove;
class VoxelPlayer;

/// The figures of one kind, smallest first.
struct VoxelPlayerKind {
    game::VoxelType VoxelType = game::VoxelType::Vehicle;
    std::vector<engine::Ref<VoxelPlayer>> VoxelPlayers;
};

/// The crowd: keeps the head-count, picks the figure of the current kind that shows the balls (the
/// balls fly over into the next figure as soon as one is full, and back when the count falls), moves
/// it through its motion component, and runs its battle energy and final burst. On the crowd's root
/// object (tag "Player") in each level scene; gates reach it through `Instance()` or the collider
/// that enters them.
///
/// Choices of ours where the game's rules leave it open:
/// - The forward speed stays the motion component's for every vehicle: the tuning's vehicle speeds
///   are not applied, so that doors and walls placed along the track keep their timing and a
///   bigger vehicle is not harder to steer through them.
/// - After a kind change, balls that do not fit the new figure go back to the pool at once (the count
///   is kept): left where they were they would hang in the air over the track.
class VoxelPlayerMgr final : public Singleton<VoxelPlayerMgr> {
public:
    /// Balls detached per frame by the final burst; only the first this many fly.
    static constexpr int BlastPerFrame = 300;
    /// Speed of a bursting ball: a random point inside the unit sphere times this.
    static constexpr float BlastSpeed = 10.0f;
    /// Seconds from the last knock-off to the recount.
    static constexpr float RecountDelay = 0.1f;
    /// Seconds of invincibility after a revive.
    static constexpr float InvincibleSeconds = 3.0f;
    /// Milliseconds of every vibration of the crowd.
    static constexpr int VibrateMs = 300;
    /// Units between the top of a figure taller than the label's height and the label's centre.
    static constexpr float LabelClearance = 0.6f;

    engine::Ref<engine::TextMesh> _numText;
    engine::Ref<engine::Transform> _numParent;
    std::vector<VoxelPlayerKind> _allKindsVoxelPlayer;
    std::vector<engine::Ref<engine::GameObject>> _effects;
    int _startCount = 10;
    std::shared_ptr<engine::Material> _sphereMaterial;
    VoxelType _curVoxelType = VoxelType::Vehicle;

    [[nodiscard]] int Count() const { return _totalCount; }
    [[nodiscard]] bool Invincible() const { return _invincible; }
    [[nodiscard]] float TriggerZ() const { return _triggerZ; }
    void SetTriggerZ(float z) { _triggerZ = z; }
    [[nodiscard]] bool IsControlHorizontal() const { return _isControlHorizontal; }
    void SetIsControlHorizontal(bool allowed) { _isControlHorizontal = allowed; }
    [[nodiscard]] const std::shared_ptr<engine::Material>& SphereMaterial() const { return _sphereMaterial; }

    /// Level start: builds every figure, shows the start figure with `_startCount` balls, stands
    /// until the first press. `attackAction` runs when the attack lands, before the burst.
    void OnIniti(std::function<void()> attackAction);
    /// Every frame while playing.
    void OnUpdate();
    /// Revive with `count` balls (at least 1) into the figure that shows; 3 s of invincibility.
    void Reiniti(int count);
    void OnBattleEnter();
    void OnBattleUpdate();
    void OnBattleEnd();
    [[nodiscard]] float GetLastEnergy() const { return _voxelBattle.GetLastEnergy(); }
    /// Adds balls (vibrates); nothing for count ≤ 0. The count stops at the kind's largest capacity.
    void Add(int count);
    /// Takes balls away (vibrates, also for count ≤ 0); a count of 0 or less fails the level.
    void Sub(int count);
    /// One ball was knocked off: the count drops now, the figure is chosen again 0.1 s after the
    /// last of a burst of knock-offs.
    void SubOne();
    void ChangeVoxelType(VoxelType voxelType);
    /// Sets "_Color" and "_SColor" of the ball material shared by the whole crowd.
    void ChangeColor(const engine::Color& mainColor, const engine::Color& shadowColor);
    /// Puts on the material of the store's selected skin.
    void RefreshMat();
    /// Gives every ball of the crowd back to the pool before the level scene goes, so that the
    /// pool does not lose them with the scene.
    void ReturnBalls();

    [[nodiscard]] int Index() const { return _index; }
    [[nodiscard]] VoxelType CurVoxelType() const { return _curVoxelType; }
    [[nodiscard]] VoxelPlayer* CurrentFigure() const;
    [[nodiscard]] const std::vector<int>* Sections(VoxelType type) const;
    [[nodiscard]] VoxelMove* Move() const { return _voxelMove; }
    [[nodiscard]] const VoxelBattle& Battle() const { return _voxelBattle; }
    [[nodiscard]] bool IsCount() const { return _isCount; }
    /// Balls of the final burst still to be detached.
    [[nodiscard]] std::size_t BlastPending() const { return _blastList.size() - _blastNext; }
    /// The figure that should show the count, by the current kind's capacity table.
    [[nodiscard]] int ReCalculateCount() const;
    [[nodiscard]] int GetAttackIndex() const;
    void Blast();

    /// Fields: "_numText", "_numParent", "_allKindsVoxelPlayer" (an array of {"VoxelType": n,
    /// "VoxelPlayers": [components]}), "_effects", "_startCount", "_sphereMaterial", "_curVoxelType".
    void ReadFields(engine::FieldReader& reader) override;
    void Awake() override;
    void Update() override;

private:
    void ChangeFigure(int to);
    void ResetBalls();
    void ResetSpeed(int index);
    void ShowCount();
    /// The label at its height (half a unit higher on the last stage), or this far above the top of
    /// the current figure when that is higher.
    void PlaceLabel();
    void FlyStep();
    void Vibrate();
    [[nodiscard]] const std::vector<engine::Ref<VoxelPlayer>>* Kind(VoxelType type) const;

    bool _isControlHorizontal = true;
    float _triggerZ = -1.0f;
    glm::vec3 _numOriginPos{0.0f};
    VoxelMove* _voxelMove = nullptr;
    VoxelBattle _voxelBattle;
    std::array<std::vector<int>, 4> _sections;
    std::array<bool, 4> _hasKind{};
    std::vector<engine::Ref<VoxelPlayer>> _curVoxelPlayers;
    int _index = 0;
    int _totalCount = 0;
    bool _isCount = true;
    bool _invincible = false;
    float _invincibleTime = 0.0f;
    float _countTime = 0.0f;
    std::function<void()> _attackCallback;
    std::vector<engine::GameObject*> _moving;          // reused by figure changes
    std::vector<engine::Ref<BodyPartFly>> _blastList;  // the burst in progress
    std::size_t _blastNext = 0;
};

}  // namespace game
