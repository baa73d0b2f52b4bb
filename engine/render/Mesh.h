#pragma once

#include "engine/core/Asset.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Which procedural shape a mesh is; the renderer draws `Sphere` meshes of instanced balls as
/// impostors, so it needs to know.
enum class MeshShape { Custom, Sphere, Box, Cylinder, Capsule, Plane, Quad, Cone, Torus, RoundedBox, Arrow };

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

/// Triangles in object space, wound counter-clockwise seen from outside (normal = (b-a)×(c-a)).
/// Immutable once made; the GPU copy is made on first draw and dropped when the mesh dies.
class Mesh final : public Asset {
public:
    Mesh(MeshShape shape, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices,
         float boundingRadius);

    [[nodiscard]] MeshShape Shape() const { return _shape; }
    [[nodiscard]] const std::vector<MeshVertex>& Vertices() const { return _vertices; }
    [[nodiscard]] const std::vector<std::uint32_t>& Indices() const { return _indices; }
    [[nodiscard]] std::size_t TriangleCount() const { return _indices.size() / 3; }
    /// Object-space radius of a sphere about the origin that holds every vertex.
    [[nodiscard]] float BoundingRadius() const { return _boundingRadius; }
    /// Object-space box that holds every vertex (both zero for a mesh without vertices).
    [[nodiscard]] const glm::vec3& BoundsMin() const { return _boundsMin; }
    [[nodiscard]] const glm::vec3& BoundsMax() const { return _boundsMax; }
    /// True when every triangle's three vertex normals are equal (within a small tolerance): flat
    /// faces, lit alike at every point of a face by a directional light. False for a mesh whose
    /// indices point past its vertices. Scans the mesh: call it once (the renderer does at upload).
    [[nodiscard]] bool HasFlatFaces() const;

private:
    MeshShape _shape;
    std::vector<MeshVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    float _boundingRadius;
    glm::vec3 _boundsMin{0.0f};
    glm::vec3 _boundsMax{0.0f};
};

}  // namespace engine
