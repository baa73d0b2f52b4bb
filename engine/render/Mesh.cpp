#include "engine/render/Mesh.h"

#include <glm/common.hpp>

#include <utility>

namespace engine {

Mesh::Mesh(MeshShape shape, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices,
           float boundingRadius)
    : _shape(shape),
      _vertices(std::move(vertices)),
      _indices(std::move(indices)),
      _boundingRadius(boundingRadius) {
    if (!_vertices.empty()) {
        _boundsMin = _boundsMax = _vertices.front().position;
        for (const MeshVertex& vertex : _vertices) {
            _boundsMin = glm::min(_boundsMin, vertex.position);
            _boundsMax = glm::max(_boundsMax, vertex.position);
        }
    }
}

}  // namespace engine
