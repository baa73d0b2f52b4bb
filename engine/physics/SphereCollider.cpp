/*
 * Supplies a sphere's local, unscaled shape on demand and reports radius changes to the base
 * collider.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/FieldReader.h"

#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    _radius = std::abs(radius);
    ShapeChanged();
}

ColliderShape SphereCollider::LocalShape() const {
    ColliderShape shape;
    shape.kind = ShapeKind::Sphere;
    shape.center = Center();
    shape.radius = _radius;
    return shape;
}

void SphereCollider::ReadFields(FieldReader& reader) {
    bool isTrigger = IsTrigger();
    glm::vec3 center = Center();
    reader.Read("isTrigger", isTrigger);
    reader.Read("center", center);
    reader.Read("radius", _radius);
    // The setters run after the radius is stored, so a `LocalShape` call they lead to sees the new
    // one.
    SetIsTrigger(isTrigger);
    SetCenter(center);
}

}  // namespace engine
