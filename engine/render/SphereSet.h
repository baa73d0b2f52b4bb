#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <span>

namespace engine {

/// Many balls of one look drawn straight from their owner's array of world spheres (centre in xyz,
/// world radius in w), with no scene object or transform per ball: a crowd keeps thousands of balls
/// in arrays of its own and hands the renderer a view of them. The spheres join the batch of the
/// renderers that draw `Mesh` with `Material`, so they look exactly like balls drawn one object each.
/// The renderer asks the source for the spheres once per frame, as it gathers what to draw, so they
/// are as fresh as the transforms it reads; the span must stay valid while that frame is drawn.
class SphereSet final : public Component {
public:
    [[nodiscard]] const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }
    [[nodiscard]] const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    using Source = std::function<std::span<const glm::vec4>()>;
    /// The spheres to draw now: what the source gives, none without one.
    [[nodiscard]] std::span<const glm::vec4> Spheres() const {
        return _source ? _source() : std::span<const glm::vec4>{};
    }
    void SetSource(Source source) { _source = std::move(source); }

    void OnEnable() override;
    void OnDisable() override;
    ~SphereSet() override;

private:
    friend class RenderScene;

    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<Material> _material;
    Source _source;
    int _sceneIndex = -1;
};

}  // namespace engine
