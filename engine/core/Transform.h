#pragma once

#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

/// Position, rotation and scale of a game object within the parent/child tree. Every game object has
/// exactly one, owned by it. World values are computed lazily: moving a node marks its subtree stale
/// and the next read of a world value recomputes only the path it needs.
class Transform {
public:
    explicit Transform(GameObject& owner) : _object(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& GetGameObject() const { return *_object; }
    [[nodiscard]] std::shared_ptr<const LifeToken> Life() const;

    // Local pose, relative to the parent (or to the world for a root).
    [[nodiscard]] const glm::vec3& LocalPosition() const { return _localPosition; }
    [[nodiscard]] const glm::quat& LocalRotation() const { return _localRotation; }
    [[nodiscard]] const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalRotation(const glm::quat& rotation);
    void SetLocalScale(const glm::vec3& scale);
    /// Degrees, applied in the order z, x, y (roll, pitch, yaw) about the parent's axes.
    [[nodiscard]] glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    void SetLocalPose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);

    // World pose.
    [[nodiscard]] glm::vec3 Position() const;
    [[nodiscard]] glm::quat Rotation() const;
    /// World scale, ignoring any shear that rotated non-uniform parents introduce.
    [[nodiscard]] glm::vec3 LossyScale() const;
    [[nodiscard]] glm::vec3 EulerAngles() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    [[nodiscard]] const glm::mat4& LocalToWorldMatrix() const;
    [[nodiscard]] glm::mat4 WorldToLocalMatrix() const;
    [[nodiscard]] glm::vec3 TransformPoint(const glm::vec3& local) const;
    [[nodiscard]] glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    [[nodiscard]] glm::vec3 TransformDirection(const glm::vec3& local) const;
    [[nodiscard]] glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
    [[nodiscard]] glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    [[nodiscard]] glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    [[nodiscard]] glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    /// Moves by `delta` in world space.
    void Translate(const glm::vec3& delta) { SetPosition(Position() + delta); }

    // Hierarchy.
    [[nodiscard]] Transform* Parent() const { return _parent; }
    [[nodiscard]] Transform& Root();
    /// Re-parents under `parent` (null: to the root of the parent's scene, or stays in its own scene).
    /// With `worldPositionStays` the world pose is kept and the local pose recomputed; without it
    /// the local pose is kept. Refused (with an error line) when `parent` is this node or below it.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] int ChildCount() const { return static_cast<int>(_children.size()); }
    [[nodiscard]] Transform* GetChild(int index) const;
    [[nodiscard]] const std::vector<Transform*>& Children() const { return _children; }
    /// A descendant by a relative path of child names ("Continue/Text"); the first match at each
    /// level, inactive children included. Null when any segment is missing.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    friend class GameObject;
    friend class World;

    void MarkWorldDirty();
    void DetachFromParent();
    void AttachTo(Transform* parent, int index);

    GameObject* _object;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable glm::mat4 _localToWorld{1.0f};
    mutable bool _worldDirty = true;
    // Whether a child may hold a fresh world matrix. Only then does marking this node stale walk its
    // children: a bone whose balls nobody reads moves without touching them.
    mutable bool _childMaybeFresh = false;
};

}  // namespace engine
