/*
 * Holds a capsule's dimensions and axis, and packs them with the inherited center into a
 * ColliderShape on request. The setters store a value first and then call ShapeChanged, since a
 * registered collider has its shape read back during that call.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <cmath>

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    _radius = std::abs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = std::abs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Log::Error("Physics: capsule direction {} on \"{}\" is not 0, 1 or 2", direction,
                   GetGameObject().Name());
        return;
    }
    _direction = direction;
    ShapeChanged();
}

ColliderShape CapsuleCollider::LocalShape() const {
    ColliderShape shape;
    shape.kind = ShapeKind::Capsule;
    shape.center = Center();
    shape.radius = _radius;
    shape.height = _height;
    shape.direction = _direction;
    return shape;
}

void CapsuleCollider::ReadFields(FieldReader& reader) {
    bool isTrigger = IsTrigger();
    glm::vec3 center = Center();
    // Read into a local so that a bad axis number never reaches the field; SetDirection checks it
    // below.
    int direction = _direction;
    reader.Read("isTrigger", isTrigger);
    reader.Read("center", center);
    reader.Read("radius", _radius);
    reader.Read("height", _height);
    reader.Read("direction", direction);
    SetIsTrigger(isTrigger);
    // Reports the radius and height read above as well as the center.
    SetCenter(center);
    // An unchanged direction needs no second shape update.
    if (direction != _direction) {
        SetDirection(direction);
    }
}

}  // namespace engine
