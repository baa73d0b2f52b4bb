/*
 * Keeps each node's local pose as the source and derives world values from it on demand. Local
 * setters write the pose and mark the subtree stale; LocalToWorldMatrix rebuilds stale matrices up
 * the parent chain when read. World setters convert into the parent's space and then use the local
 * setters. A node is listed either in its parent's children or in its scene's roots, and the
 * hierarchy methods must keep that list, the parent pointer and the object's scene in step.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// In a quaternion product the rightmost factor acts first, so this turns about z, then x, then y.
// ToEulerDegrees must take angles out in the same order.
glm::quat FromEulerDegrees(const glm::vec3& degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) * glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
}

float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input, so -450 gives -90 here and 270 after the correction.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // Keep values like 359.9999 from showing instead of 0.
    return (360.0f - wrapped < 1e-4f) ? 0.0f : wrapped;
}

// Extraction yields yaw, pitch, roll, but the vector is x, y, z, hence the reordering. Several
// angle triples describe one rotation, so the angles read back may differ from those that were
// set.
glm::vec3 ToEulerDegrees(const glm::quat& rotation) {
    float yaw = 0;
    float pitch = 0;
    float roll = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), yaw, pitch, roll);
    return {WrapDegrees(glm::degrees(pitch)), WrapDegrees(glm::degrees(yaw)),
            WrapDegrees(glm::degrees(roll))};
}

glm::mat4 Trs(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    glm::mat4 matrix = glm::mat4_cast(rotation);
    // Scaling the columns of the rotation equals rotation times scale: a point is scaled first,
    // then rotated, then moved.
    matrix[0] *= scale.x;
    matrix[1] *= scale.y;
    matrix[2] *= scale.z;
    matrix[3] = glm::vec4(position, 1.0f);
    return matrix;
}

}  // namespace

std::shared_ptr<const LifeToken> Transform::Life() const {
    return _object->Life();
}

// Stopping early is sound because LocalToWorldMatrix refreshes the parent before the child: a node
// with a fresh matrix has only fresh ancestors, so nothing below a stale node can be fresh.
void Transform::MarkWorldDirty() {
    if (_worldDirty) {
        return;  // a stale node's subtree is already stale
    }
    _worldDirty = true;
    if (!_childMaybeFresh) {
        return;  // every child is stale already
    }
    _childMaybeFresh = false;
    for (auto* child : _children) {
        child->MarkWorldDirty();
    }
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    _localPosition = position;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // Normalised because repeated multiplication drifts from unit length, and mat4_cast gives a
    // pure rotation only for a unit quaternion.
    _localRotation = glm::normalize(rotation);
    MarkWorldDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    _localScale = scale;
    MarkWorldDirty();
}

void Transform::SetLocalPose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    _localPosition = position;
    _localRotation = glm::normalize(rotation);
    _localScale = scale;
    MarkWorldDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return ToEulerDegrees(_localRotation);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(FromEulerDegrees(degrees));
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (_worldDirty) {
        const glm::mat4 local = Trs(_localPosition, _localRotation, _localScale);
        if (_parent != nullptr) {
            _localToWorld = _parent->LocalToWorldMatrix() * local;
            // Tells the parent that its next MarkWorldDirty must walk down again; without it this
            // matrix would stay in use after the parent moved.
            _parent->_childMaybeFresh = true;
        } else {
            _localToWorld = local;
        }
        _worldDirty = false;
    }
    return _localToWorld;
}

// The inverse is not cached, so each call pays for a full matrix inversion.
glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorldMatrix()[3]);
}

glm::quat Transform::Rotation() const {
    // Composed from the quaternions up the chain rather than taken from the world matrix, whose
    // columns also carry scale and shear.
    return _parent ? glm::normalize(_parent->Rotation() * _localRotation) : _localRotation;
}

glm::vec3 Transform::LossyScale() const {
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::EulerAngles() const {
    return ToEulerDegrees(Rotation());
}

void Transform::SetPosition(const glm::vec3& position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const glm::quat& rotation) {
    // Chosen so that parent rotation times local rotation gives back the request: under a parent
    // yawed 90 degrees, a world yaw of 120 becomes a local yaw of 30.
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(FromEulerDegrees(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    // Only rotation is applied, so the vector keeps its length whatever the scale or position of
    // the node.
    return Rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

Transform& Transform::Root() {
    Transform* node = this;
    while (node->_parent != nullptr) {
        node = node->_parent;
    }
    return *node;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return _children[static_cast<std::size_t>(index)];
}

// Empty segments are skipped, so "/A//B" means the same as "A/B", and an empty path gives this
// node itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) {
            continue;
        }
        const auto found =
            std::find_if(node->_children.begin(), node->_children.end(),
                         [&](const Transform* child) { return child->_object->Name() == name; });
        if (found == node->_children.end()) {
            return nullptr;
        }
        node = *found;
    }
    return const_cast<Transform*>(
        node);  // NOLINT(cppcoreguidelines-pro-type-const-cast): same tree, callers own it
}

// A node counts as a child of itself here, which SetParent relies on to refuse parenting a node to
// itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node != nullptr; node = node->_parent) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _object->GetScene().Roots();
    const auto found = std::find(siblings.begin(), siblings.end(), this);
    return found == siblings.end() ? 0 : static_cast<int>(found - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = _parent ? _parent->_children : _object->GetScene()._roots;
    // Removed before the index is applied, so the index counts among the other siblings: in A B C,
    // moving A to 1 gives B A C.
    std::erase(siblings, this);
    const auto clamped = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(clamped), this);
}

void Transform::SetAsLastSibling() {
    auto& siblings = _parent ? _parent->_children : _object->GetScene()._roots;
    // The size still includes this node, one more than the last valid place after removal; the
    // clamp in SetSiblingIndex absorbs that.
    SetSiblingIndex(static_cast<int>(siblings.size()));
}

// Leaves the node in no list at all, so AttachTo must follow unless the node is going away.
void Transform::DetachFromParent() {
    if (_parent) {
        std::erase(_parent->_children, this);
        _parent = nullptr;
    } else {
        _object->GetWorld().RemoveRoot(*this);
    }
}

// A negative or too large index appends. The caller handles the scene and the stale mark.
void Transform::AttachTo(Transform* parent, int index) {
    _parent = parent;
    if (parent) {
        auto& siblings = parent->_children;
        const auto at = (index < 0 || static_cast<std::size_t>(index) > siblings.size())
                            ? siblings.size()
                            : static_cast<std::size_t>(index);
        siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
    } else {
        _object->GetWorld().AddRoot(*this, index);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return;
    }
    // A cycle would make the upward walks, such as Root and IsChildOf, run for ever.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("Transform: cannot parent '{}' under itself or its own child '{}'", _object->Name(),
                   parent->_object->Name());
        return;
    }
    // Read before the tree changes, since afterwards these would be computed through the new
    // parent.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();

    // Detaching comes first because a root is looked up in the list of its object's current scene,
    // which MoveToScene changes. Attaching comes last, once both nodes share a scene.
    DetachFromParent();
    if (parent && &parent->_object->GetScene() != &_object->GetScene()) {
        _object->GetWorld().MoveToScene(*_object, parent->_object->GetScene());
    }
    AttachTo(parent, -1);

    if (worldPositionStays) {
        if (parent) {
            const glm::vec3 parentScale = parent->LossyScale();
            _localPosition = parent->InverseTransformPoint(worldPosition);
            _localRotation = glm::normalize(glm::inverse(parent->Rotation()) * worldRotation);
            // World scale 2 under parent scale 4 gives local 0.5. An axis on which the parent is
            // flattened gets 0 instead of a division by zero.
            _localScale = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                                    parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                                    parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
        } else {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        }
    }
    _worldDirty = false;  // force the mark below (children read since go stale with it)
    MarkWorldDirty();
    // Runs last, when the new parent, which may change whether the object is active, is in place.
    _object->RefreshActiveInHierarchy();
}

}  // namespace engine
