/*
 * Holds a box's edge lengths and hands them out as a ColliderShape. Setters report through
 * ShapeChanged so that the physics world fetches LocalShape again.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/FieldReader.h"

#include <glm/common.hpp>

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = glm::abs(size);
    ShapeChanged();
}

ColliderShape BoxCollider::LocalShape() const {
    ColliderShape shape;
    shape.kind = ShapeKind::Box;
    shape.center = Center();
    shape.size = _size;
    return shape;
}

void BoxCollider::ReadFields(FieldReader& reader) {
    bool isTrigger = IsTrigger();
    glm::vec3 center = Center();
    reader.Read("isTrigger", isTrigger);
    reader.Read("center", center);
    reader.Read("size", _size);
    SetIsTrigger(isTrigger);
    // Comes after the size is read: SetCenter always reports a change, which publishes the new
    // size too.
    SetCenter(center);
}

}  // namespace engine
