#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <functional>

namespace engine {
class Collider;
class GameObject;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace game {

class BallFlights;
class VoxelPlayer;

/// Moves one ball: glides it into its slot, flies it off in the crowd's final burst, and reports a
/// knock-off to its figure. The per-frame motion of every moving ball runs in one contiguous pass of
/// `BallFlights`; this component holds the ball's state between flights and its place in that pass.
class BodyPartFly final : public engine::Component {
public:
    using RemoveAction = std::function<void(engine::GameObject& ball, const glm::vec3& dir, bool isAddForce)>;

    /// The glide rate every glide gets: the share of the remaining way closed per second (capped at
    /// the whole way for a frame of 0.2 s or longer).
    static constexpr float LerpSpeed = 5.0f;
    /// Seconds of free flight before the ball goes back to the pool.
    static constexpr float MaxFlyTime = 5.0f;
    /// Units per second per second of the free flight's fall.
    static constexpr float FallAcceleration = 5.0f;
    /// A glide ends once the ball is this close to its target (the squared distance).
    static constexpr float GlideEnd = 0.0001f;

    /// Glides the ball to `targetPos` in its parent's space; a new glide replaces a running one.
    /// `removeAction` is the figure's one-ball `Sub`, called by `Remove`.
    void Fly(const glm::vec3& targetPos, RemoveAction removeAction);
    /// Free flight with velocity `dir` (units per second) and a growing fall; back to the pool after
    /// 5 seconds. Every free flight starts from a fall speed of 0: a pooled ball that flew before
    /// would otherwise start its next burst already falling fast, and bursts would look different.
    void Fly(const glm::vec3& dir);
    /// A hazard hit the ball: passes the three arguments to the figure's callback, if there is one.
    void Remove(engine::GameObject& obj, const glm::vec3& dir, bool isAddForce);
    /// A curved flight to `targetPos` (local space) over `time` seconds, peaking 1 to 4 units above the
    /// middle. No caller in the game.
    engine::Routine FlyTo(glm::vec3 targetPos, float time);
    /// The quadratic Bézier curve through p0, p1 (control) and p3 at t.
    [[nodiscard]] static glm::vec3 GetBezierPos(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p3,
                                                float t);

    [[nodiscard]] bool IsFly() const { return _isFly; }
    [[nodiscard]] bool IsLerp() const { return _isLerp; }
    [[nodiscard]] const glm::vec3& Target() const { return _targetVector3; }
    [[nodiscard]] float FlyTime() const;
    [[nodiscard]] float DownSpeed() const;
    [[nodiscard]] bool HasRemoveAction() const { return static_cast<bool>(_removeAction); }

    // The figure that holds the ball and the slot it holds it in (none: -1). Kept on the ball so that
    // a figure finds a ball's slot without a look-up table.
    [[nodiscard]] VoxelPlayer* Holder() const { return _holder; }
    [[nodiscard]] int HolderSlot() const { return _holderSlot; }
    /// `localMirror`: where the figure keeps its own copy of the ball's local position (null: none, as
    /// for a ball the figure no longer draws itself). With a copy, the figure steps the ball's glide
    /// over its own arrays and moves that copy alone; the transform lags behind and catches up when
    /// the glide ends, when the holder or copy changes, and on `SyncTransform`. Code that writes the
    /// transform of a ball gliding into a slot must first end the glide (`StopFlying`).
    void SetHolder(VoxelPlayer* holder, int slot, glm::vec3* localMirror = nullptr);
    [[nodiscard]] glm::vec3* LocalMirror() const { return _mirror; }

    // The ball's other parts, found once when it wakes.
    [[nodiscard]] engine::MeshRenderer* Renderer() const { return _renderer; }
    [[nodiscard]] engine::Collider* BallCollider() const { return _collider; }
    [[nodiscard]] engine::Rigidbody* Body() const { return _body; }
    /// Its rigid body, added when it has none.
    engine::Rigidbody& GetOrAddBody();
    /// Removes its rigid body, if any (at the end of the frame).
    void DropBody();

    void Awake() override;
    void OnDisable() override;

    /// Ends a glide or a free flight where the ball is.
    void StopFlying();
    /// Writes a running glide's position into the transform, for a reader of the transform mid-glide.
    void SyncTransform();

private:
    friend class BallFlights;
    friend class VoxelPlayer;
    void BeginFlight(bool lerp);
    /// Puts a running glide in its holder's slot pass when it has a copy there, else in the flights'.
    void StartGlide();
    /// Takes a running glide out of whichever pass steps it, the transform caught up.
    void EndGlide();
    /// Its pass is going away: no longer in it.
    void ForgetFlight();
    /// Its holder is going away with the glide it stepped.
    void ForgetSlotGlide();

    bool _isFly = false;
    bool _isLerp = false;
    glm::vec3 _targetVector3{0.0f};
    glm::vec3 _offset{0.0f};
    glm::vec3 _dirVector3{0.0f};
    RemoveAction _removeAction;
    float _lerpSpeed = LerpSpeed;
    float _flyTime = 0.0f;
    float _downSpeed = 0.0f;
    int _flight = -1;                 // index in the pass's glides (`_isLerp`) or free flights while moving
    BallFlights* _flights = nullptr;  // that pass, while moving
    bool _slotGlide = false;          // gliding in its holder's slot pass instead
    VoxelPlayer* _holder = nullptr;
    int _holderSlot = -1;
    glm::vec3* _mirror = nullptr;
    engine::MeshRenderer* _renderer = nullptr;
    engine::Collider* _collider = nullptr;
    engine::Rigidbody* _body = nullptr;
};

}  // namespace game
