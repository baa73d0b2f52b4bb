#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

/// Draws a mesh at its object's transform with a material. The material is either shared (the same
/// object as other renderers and the asset: changing it changes them all) or this renderer's own
/// instance, copied from the shared one the first time `GetMaterial` is called.
class MeshRenderer final : public Component {
public:
    [[nodiscard]] const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

    /// The material drawn with: the own instance once there is one, else the shared material.
    [[nodiscard]] const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    /// Uses `material` as it is, shared with whoever else holds it; drops any own instance.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own instance: made on the first call from the shared material (or a plain lit
    /// material when there is none), then the same instance on every call.
    [[nodiscard]] Material& GetMaterial();
    /// True once `GetMaterial` has made an own instance that is still in use.
    [[nodiscard]] bool HasOwnMaterial() const { return _ownsMaterial; }

    /// Fields: "mesh" (a shape name, "Sphere", "Box", ...), "material" ({"resource": "BallMats/Red"}).
    void ReadFields(FieldReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;
    ~MeshRenderer() override;

private:
    friend class RenderScene;

    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
    int _sceneIndex = -1;
};

}  // namespace engine
