#pragma once

#include "engine/render/Mesh.h"

#include <memory>
#include <optional>
#include <string_view>

namespace engine {

/// Procedural meshes, sized like the usual engine primitives: a sphere of diameter 1, a unit box, a
/// cylinder and a capsule 2 high and 1 across (along y), a 10 × 10 plane facing +y, a unit quad
/// facing -z; for level props a cone 1 high and 1 across (along y), a ring (torus) 1 across in the
/// x-z plane, a unit box with rounded edges, and a flat arrow 1 long pointing along +z. Each call
/// makes a new mesh; `Builtin` hands out one shared copy per shape.
class MeshFactory {
public:
    /// `segments` around the equator, `rings` from pole to pole (at least 3 and 2).
    [[nodiscard]] static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 8);
    [[nodiscard]] static std::shared_ptr<Mesh> Box(float sizeX = 1.0f, float sizeY = 1.0f,
                                                   float sizeZ = 1.0f);
    [[nodiscard]] static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f,
                                                        int segments = 24);
    [[nodiscard]] static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f,
                                                       int segments = 16, int capRings = 4);
    [[nodiscard]] static std::shared_ptr<Mesh> Plane(float sizeX = 10.0f, float sizeZ = 10.0f);
    [[nodiscard]] static std::shared_ptr<Mesh> Quad(float sizeX = 1.0f, float sizeY = 1.0f);
    /// Base centred on y = -height/2, tip at +height/2.
    [[nodiscard]] static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f,
                                                    int segments = 24);
    /// `radius` from the centre to the middle of the tube; the tube `thickness` across.
    [[nodiscard]] static std::shared_ptr<Mesh> Torus(float radius = 0.4f, float thickness = 0.2f,
                                                     int segments = 32, int tubeSegments = 12);
    /// A box with its edges and corners rounded off by `bevel` (at most half the smallest side), in
    /// `bevelSegments` steps: bevelled slabs, gates, boards.
    [[nodiscard]] static std::shared_ptr<Mesh> RoundedBox(glm::vec3 size = glm::vec3(1.0f),
                                                          float bevel = 0.1f, int bevelSegments = 3);
    /// A flat arrow lying in the x-z plane, `length` long along +z, `width` across its head, `height`
    /// thick: lane marks and direction signs.
    [[nodiscard]] static std::shared_ptr<Mesh> Arrow(float length = 1.0f, float width = 0.6f,
                                                     float height = 0.05f);

    /// The shared mesh of a shape ("Sphere", "Box", "Cylinder", "Capsule", "Plane", "Quad", "Cone",
    /// "Torus", "RoundedBox", "Arrow"), made on first use; null for any other name. Main thread only.
    [[nodiscard]] static std::shared_ptr<Mesh> Builtin(std::string_view shapeName);
    [[nodiscard]] static std::shared_ptr<Mesh> Builtin(MeshShape shape);
};

}  // namespace engine
