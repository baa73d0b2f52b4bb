/*
 * Takes over a shape's vertices and indices, works out its bounding box once, and can test whether
 * every triangle is flat-shaded.
 */
#include "engine/render/Mesh.h"

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include <utility>

namespace engine {

Mesh::Mesh(MeshShape shape, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices,
           float boundingRadius)
    : _shape(shape),
      _vertices(std::move(vertices)),
      _indices(std::move(indices)),
      _boundingRadius(boundingRadius) {
    if (!_vertices.empty()) {
        // Starting from a real vertex keeps the origin out of the box: vertices at x = 2 and x = 5
        // give 2 to 5, not 0 to 5.
        _boundsMin = _boundsMax = _vertices.front().position;
        for (const MeshVertex& vertex : _vertices) {
            _boundsMin = glm::min(_boundsMin, vertex.position);
            _boundsMax = glm::max(_boundsMax, vertex.position);
        }
    }
}

bool Mesh::HasFlatFaces() const {
    // Normals a ten-thousandth apart light a face the same to well under a colour step.
    constexpr float kTolerance = 1e-4f;
    const auto near = [](const glm::vec3& a, const glm::vec3& b) {
        return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(kTolerance)));
    };
    // Stops before an incomplete last triple, so 7 indices are read as two triangles, and a mesh
    // without triangles counts as flat.
    for (std::size_t i = 0; i + 2 < _indices.size(); i += 3) {
        if (_indices[i] >= _vertices.size() || _indices[i + 1] >= _vertices.size() ||
            _indices[i + 2] >= _vertices.size()) {
            return false;
        }
        const glm::vec3& first = _vertices[_indices[i]].normal;
        if (!near(first, _vertices[_indices[i + 1]].normal) ||
            !near(first, _vertices[_indices[i + 2]].normal)) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
