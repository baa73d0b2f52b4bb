/*
 * Ties a mesh and a material to an object and keeps the component listed in its world's
 * RenderScene between enabling and disabling. The material starts out shared; GetMaterial swaps it
 * for a private clone and SetSharedMaterial returns to sharing, with one flag telling the two
 * states apart.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/RenderScene.h"

#include <string>

namespace engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
    _ownsMaterial = false;
}

Material& MeshRenderer::GetMaterial() {
    // The flag decides, not the pointer, so later calls return the same clone until
    // SetSharedMaterial replaces it.
    if (!_ownsMaterial) {
        _material = _material ? _material->Clone()
                              : std::make_shared<Material>(ShaderKind::Lit, "Default (Instance)");
        _ownsMaterial = true;
    }
    return *_material;
}

void MeshRenderer::ReadFields(FieldReader& reader) {
    std::string shape;
    reader.Read("mesh", shape);
    // An empty name keeps the current mesh, while an unknown one leaves it null.
    if (!shape.empty()) {
        _mesh = MeshFactory::Builtin(shape);
        if (!_mesh) {
            Log::Error("MeshRenderer: unknown mesh '{}' (Sphere, Box, Cylinder, Capsule, Plane or Quad)",
                       shape);
        }
    }
    std::shared_ptr<Material> material;
    reader.Read("material", material);
    if (material) {
        SetSharedMaterial(std::move(material));
    }
}

void MeshRenderer::OnEnable() {
    RenderScene::Add(GetWorld(), *this);
}
void MeshRenderer::OnDisable() {
    RenderScene::Remove(GetWorld(), *this);
}
MeshRenderer::~MeshRenderer() {
    if (_sceneIndex >= 0) {
        RenderScene::Remove(GetWorld(), *this);
    }
}

}  // namespace engine
