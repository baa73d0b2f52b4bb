#pragma once

namespace engine {

class Resources;

/// Registers the render components under their class names ("Camera", "DirectionalLight",
/// "MeshRenderer", "TextMesh", "ParticleEmitter"). Safe to call more than once.
void RegisterRenderTypes();
/// Teaches `resources` to load materials (".mat"), fonts (".ttf") and textures (".png").
void RegisterRenderAssetKinds(Resources& resources);

}  // namespace engine
