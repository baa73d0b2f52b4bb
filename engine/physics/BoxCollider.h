#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// An oriented box; `Size` is its full edge lengths in local units, scaled per axis.
class BoxCollider final : public Collider {
public:
    [[nodiscard]] const glm::vec3& Size() const { return _size; }
    void SetSize(const glm::vec3& size);
    [[nodiscard]] ColliderShape LocalShape() const override;
    void ReadFields(FieldReader& reader) override;

private:
    glm::vec3 _size{1.0f};
};

}  // namespace engine
