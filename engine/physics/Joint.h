#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/detail/PhysicsLinks.h"

#include <glm/vec3.hpp>

namespace engine {

class Rigidbody;

/// Base of the joints: ties the `Rigidbody` on this object to `ConnectedBody` at `Anchor`, with
/// `Axis` as the main axis, both in this object's local space. The two bodies no longer collide with
/// each other. The joint is built at the next physics step once both bodies are in the world, from
/// the pose they have then; changing a field rebuilds it.
class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    [[nodiscard]] Rigidbody* ConnectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);
    [[nodiscard]] const glm::vec3& Anchor() const { return _anchor; }
    void SetAnchor(const glm::vec3& anchor);
    [[nodiscard]] const glm::vec3& Axis() const { return _axis; }
    /// A non-zero local direction; it is normalised.
    void SetAxis(const glm::vec3& axis);

    /// Fields: "connectedBody" ({"component": id} of a Rigidbody), "anchor", "axis".
    void ReadFields(FieldReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;

    /// The physics world's bookkeeping on this joint; engine-internal.
    [[nodiscard]] physics_detail::JointLink& PhysicsLink() { return _link; }

protected:
    void Changed();

private:
    Ref<Rigidbody> _connectedBody;
    glm::vec3 _anchor{0.0f};
    glm::vec3 _axis{1.0f, 0.0f, 0.0f};
    physics_detail::JointLink _link;
};

}  // namespace engine
