#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere; its radius scales with the largest axis of its object's world scale.
class SphereCollider final : public Collider {
public:
    [[nodiscard]] float Radius() const { return _radius; }
    void SetRadius(float radius);
    [[nodiscard]] ColliderShape LocalShape() const override;
    void ReadFields(FieldReader& reader) override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
