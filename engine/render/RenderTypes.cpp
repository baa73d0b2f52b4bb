/*
 * Connects the render classes to two core tables: component types go into the process-wide
 * TypeRegistry by string name, asset types go into the given Resources object by file extension.
 * The two calls do not depend on each other.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"

namespace engine {

// The string is the key the type is registered under, so renaming one affects whatever looks the
// component up by name.
void RegisterRenderTypes() {
    auto& registry = TypeRegistry::Global();
    registry.Register<Camera>("Camera");
    registry.Register<DirectionalLight>("DirectionalLight");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<TextMesh>("TextMesh");
    registry.Register<ParticleEmitter>("ParticleEmitter");
    registry.Register<RenderEnvironment>("RenderEnvironment");
    registry.Register<BlobShadow>("BlobShadow");
}

void RegisterRenderAssetKinds(Resources& resources) {
    resources.RegisterKind<Material>(
        {".mat"},
        [](const std::filesystem::path& file) -> std::shared_ptr<Asset> { return Material::LoadFile(file); });
    resources.RegisterKind<Font>({".ttf"}, [](const std::filesystem::path& file) -> std::shared_ptr<Asset> {
        return Font::LoadFile(file);
    });
    // The declared return type turns the loader's shared_ptr<Texture> into a shared_ptr<Asset>; a
    // null from a failed load passes through unchanged.
    resources.RegisterKind<Texture>(
        {".png"},
        [](const std::filesystem::path& file) -> std::shared_ptr<Asset> { return Texture::LoadFile(file); });
}

}  // namespace engine
