#include "engine/render/Mesh.h"

#include <utility>

namespace engine {

Mesh::Mesh(MeshShape shape, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices,
           float boundingRadius)
    : _shape(shape),
      _vertices(std::move(vertices)),
      _indices(std::move(indices)),
      _boundingRadius(boundingRadius) {
}

}  // namespace engine
