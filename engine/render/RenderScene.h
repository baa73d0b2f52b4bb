#pragma once

#include <vector>

namespace engine {

class BlobShadow;
class Camera;
class DirectionalLight;
class MeshRenderer;
class ParticleEmitter;
class RenderEnvironment;
class SphereSet;
class TextMesh;
class World;

/// The drawable components of one world that are enabled and active, so that a frame visits them
/// without searching every component. Components enter when enabled and leave when disabled or
/// destroyed (each keeps its place in its list, so both cost O(1)); order within a list is not kept.
/// Main thread only.
class RenderScene {
public:
    /// The lists of `world`, made on first use and dropped when the last component leaves.
    [[nodiscard]] static RenderScene& For(const World& world);
    /// The lists of `world` if any component is registered, else null.
    [[nodiscard]] static RenderScene* Find(const World& world);

    [[nodiscard]] const std::vector<Camera*>& Cameras() const { return _cameras; }
    [[nodiscard]] const std::vector<DirectionalLight*>& Lights() const { return _lights; }
    [[nodiscard]] const std::vector<MeshRenderer*>& MeshRenderers() const { return _meshRenderers; }
    [[nodiscard]] const std::vector<TextMesh*>& Texts() const { return _texts; }
    [[nodiscard]] const std::vector<ParticleEmitter*>& Emitters() const { return _emitters; }
    [[nodiscard]] const std::vector<RenderEnvironment*>& Environments() const { return _environments; }
    [[nodiscard]] const std::vector<BlobShadow*>& Shadows() const { return _shadows; }
    [[nodiscard]] const std::vector<SphereSet*>& SphereSets() const { return _sphereSets; }

    /// Adding twice or removing what is absent does nothing.
    static void Add(const World& world, Camera& camera);
    static void Remove(const World& world, Camera& camera);
    static void Add(const World& world, DirectionalLight& light);
    static void Remove(const World& world, DirectionalLight& light);
    static void Add(const World& world, MeshRenderer& renderer);
    static void Remove(const World& world, MeshRenderer& renderer);
    static void Add(const World& world, TextMesh& text);
    static void Remove(const World& world, TextMesh& text);
    static void Add(const World& world, ParticleEmitter& emitter);
    static void Remove(const World& world, ParticleEmitter& emitter);
    static void Add(const World& world, RenderEnvironment& environment);
    static void Remove(const World& world, RenderEnvironment& environment);
    static void Add(const World& world, BlobShadow& shadow);
    static void Remove(const World& world, BlobShadow& shadow);
    static void Add(const World& world, SphereSet& spheres);
    static void Remove(const World& world, SphereSet& spheres);

private:
    template <class T>
    static void AddTo(const World& world, std::vector<T*> RenderScene::*list, T& item);
    template <class T>
    static void RemoveFrom(const World& world, std::vector<T*> RenderScene::*list, T& item);
    [[nodiscard]] bool Empty() const;

    std::vector<Camera*> _cameras;
    std::vector<DirectionalLight*> _lights;
    std::vector<MeshRenderer*> _meshRenderers;
    std::vector<TextMesh*> _texts;
    std::vector<ParticleEmitter*> _emitters;
    std::vector<RenderEnvironment*> _environments;
    std::vector<BlobShadow*> _shadows;
    std::vector<SphereSet*> _sphereSets;
};

}  // namespace engine
