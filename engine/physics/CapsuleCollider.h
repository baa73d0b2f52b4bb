#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule along one local axis (`Direction` 0 = x, 1 = y, 2 = z); `Height` includes both caps.
class CapsuleCollider final : public Collider {
public:
    [[nodiscard]] float Radius() const { return _radius; }
    void SetRadius(float radius);
    [[nodiscard]] float Height() const { return _height; }
    void SetHeight(float height);
    [[nodiscard]] int Direction() const { return _direction; }
    /// Values outside 0..2 are refused with an error line.
    void SetDirection(int direction);
    [[nodiscard]] ColliderShape LocalShape() const override;
    void ReadFields(FieldReader& reader) override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
