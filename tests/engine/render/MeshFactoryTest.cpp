/*
 * Checks generated meshes by their geometry, not against stored data. The cross product of two
 * edges of a triangle gives the side its winding faces, and the sign of a dot product tells
 * whether that is the wanted side: away from the origin for convex shapes, along the vertex
 * normals for the ring and the arrow, along a fixed axis for the plane and the quad. Further cases
 * cover the bounds, the lookup of shared builtin meshes and the recognition of flat faces.
 */
#include "engine/render/MeshFactory.h"

#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

struct ShapeCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table may capture nothing. The mesh is built
    // inside the loop, under the trace that names its case.
    std::shared_ptr<Mesh> (*make)();
    MeshShape shape;
};

// Outward winding matters: the renderer culls back faces, so a flipped shape vanishes.
TEST(MeshFactory, EveryShapeIsWoundOutwardWithUnitNormalsInsideItsBounds) {
    const ShapeCase cases[] = {
        {"Sphere", [] { return MeshFactory::Sphere(); }, MeshShape::Sphere},
        {"Box", [] { return MeshFactory::Box(1, 2, 3); }, MeshShape::Box},
        {"Cylinder", [] { return MeshFactory::Cylinder(); }, MeshShape::Cylinder},
        {"Capsule", [] { return MeshFactory::Capsule(); }, MeshShape::Capsule},
        {"Cone", [] { return MeshFactory::Cone(); }, MeshShape::Cone},
        {"RoundedBox",
         [] {
             return MeshFactory::RoundedBox({2.0f, 0.5f, 1.0f}, 0.2f, 3);
         },
         MeshShape::RoundedBox},
        {"RoundedBox with a bevel larger than the box",
         [] { return MeshFactory::RoundedBox(glm::vec3(0.4f), 1.0f, 2); }, MeshShape::RoundedBox},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto mesh = testCase.make();
        ASSERT_EQ(mesh->Shape(), testCase.shape);
        // Without a triangle the loop over the indices would check nothing and pass.
        ASSERT_GT(mesh->TriangleCount(), 0u);
        for (const auto& vertex : mesh->Vertices()) {
            EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
            EXPECT_LE(glm::length(vertex.position), mesh->BoundingRadius() + 1e-4f);
            // No tolerance here, unlike for the radius: the bounds must enclose the stored
            // positions exactly.
            EXPECT_TRUE(glm::all(glm::lessThanEqual(mesh->BoundsMin(), vertex.position)));
            EXPECT_TRUE(glm::all(glm::lessThanEqual(vertex.position, mesh->BoundsMax())));
        }
        const auto& v = mesh->Vertices();
        const auto& index = mesh->Indices();
        for (std::size_t i = 0; i < index.size(); i += 3) {
            const glm::vec3 a = v[index[i]].position;
            const glm::vec3 b = v[index[i + 1]].position;
            const glm::vec3 c = v[index[i + 2]].position;
            // For a = (1,0,0), b = (0,1,0), c = (0,0,1) the edges are (-1,1,0) and (-1,0,1) and
            // their cross product is (1,1,1). The sum of the corners, three times the triangle's
            // centre, is also (1,1,1), so the dot product is 3: outward. With b and c swapped it
            // would be -3.
            const glm::vec3 face = glm::cross(b - a, c - a);
            // The length is twice the triangle's area. A triangle shrunk to a line or point faces
            // nowhere, so the sign checks below would fail on it.
            if (glm::length(face) < 1e-8f) {
                continue;  // the capsule's poles
            }
            // Convex shapes about the origin: the face points away from the centre, as do its normals.
            EXPECT_GT(glm::dot(face, a + b + c), 0.0f) << "triangle " << i / 3;
            EXPECT_GT(glm::dot(face, v[index[i]].normal), 0.0f) << "triangle " << i / 3;
        }
    }
}

// The renderer orders opaque meshes by their boxes: a box must fit, not merely hold, the shape.
TEST(MeshFactory, BoxBoundsAreTheBoxItself) {
    // The arguments are full side lengths and the box is centred on the origin, so the bounds are
    // their halves, which floats hold exactly.
    const auto box = MeshFactory::Box(1, 2, 3);
    EXPECT_EQ(box->BoundsMin(), glm::vec3(-0.5f, -1.0f, -1.5f));
    EXPECT_EQ(box->BoundsMax(), glm::vec3(0.5f, 1.0f, 1.5f));
    // With no vertices there is no smallest or largest position; the bounds must read as zero, not
    // as the start values of a search.
    const Mesh empty(MeshShape::Box, {}, {}, 0.0f);
    EXPECT_EQ(empty.BoundsMin(), glm::vec3(0.0f));
    EXPECT_EQ(empty.BoundsMax(), glm::vec3(0.0f));
}

// Not convex about their centre: each face must still agree with its vertices' normals.
TEST(MeshFactory, TheRingAndTheArrowFaceTheWayTheirNormalsPoint) {
    for (const auto& mesh : {MeshFactory::Torus(), MeshFactory::Arrow(2.0f, 1.0f, 0.1f)}) {
        SCOPED_TRACE(static_cast<int>(mesh->Shape()));
        const auto& v = mesh->Vertices();
        const auto& index = mesh->Indices();
        ASSERT_GT(index.size(), 0u);
        for (std::size_t i = 0; i < index.size(); i += 3) {
            const glm::vec3 face = glm::cross(v[index[i + 1]].position - v[index[i]].position,
                                              v[index[i + 2]].position - v[index[i]].position);
            // No collapsed triangle is allowed in these two shapes, where the convex test skips
            // them.
            ASSERT_GT(glm::length(face), 1e-8f) << "triangle " << i / 3;
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_NEAR(glm::length(v[index[i + k]].normal), 1.0f, 1e-4f);
                // All three corners are checked, as there is no outward direction from the centre
                // to test against; the convex test looks at the first corner only.
                EXPECT_GT(glm::dot(face, v[index[i + k]].normal), 0.0f) << "triangle " << i / 3;
                EXPECT_LE(glm::length(v[index[i + k]].position), mesh->BoundingRadius() + 1e-4f);
            }
        }
    }
    // The arrow points along +z: its tip is the one vertex at the front.
    const auto arrow = MeshFactory::Arrow(2.0f, 1.0f, 0.1f);
    // Starts below the expected 1.0, so that only a vertex can raise it there.
    float front = -10.0f;
    for (const auto& vertex : arrow->Vertices()) {
        front = std::max(front, vertex.position.z);
    }
    EXPECT_FLOAT_EQ(front, 1.0f);
}

TEST(MeshFactory, FlatShapesFaceTheirDocumentedSides) {
    const auto plane = MeshFactory::Plane();
    const auto quad = MeshFactory::Quad();
    // The plane faces up, and the quad faces -z, towards a viewer who looks along +z.
    for (const auto& [mesh, facing] :
         {std::pair{plane, glm::vec3(0, 1, 0)}, std::pair{quad, glm::vec3(0, 0, -1)}}) {
        const auto& v = mesh->Vertices();
        const auto& index = mesh->Indices();
        ASSERT_EQ(mesh->TriangleCount(), 2u);
        for (std::size_t i = 0; i < index.size(); i += 3) {
            const glm::vec3 face = glm::cross(v[index[i + 1]].position - v[index[i]].position,
                                              v[index[i + 2]].position - v[index[i]].position);
            EXPECT_GT(glm::dot(face, facing), 0.0f);
        }
    }
}

TEST(MeshFactory, BuiltinsAreSharedByNameAndUnknownNamesGiveNone) {
    // Compares pointers: lookup by name and by shape must give the same mesh object, not two equal
    // ones.
    EXPECT_EQ(MeshFactory::Builtin("Sphere"), MeshFactory::Builtin(MeshShape::Sphere));
    EXPECT_EQ(MeshFactory::Builtin("Capsule")->Shape(), MeshShape::Capsule);
    EXPECT_FLOAT_EQ(MeshFactory::Builtin("Sphere")->BoundingRadius(), 0.5f);
    EXPECT_EQ(MeshFactory::Builtin("Teapot"), nullptr);
    // Asserted, since the RoundedBox result is dereferenced right after the loop.
    for (const char* name : {"Cone", "Torus", "RoundedBox", "Arrow"}) {
        ASSERT_NE(MeshFactory::Builtin(name), nullptr) << name;
    }
    EXPECT_EQ(MeshFactory::Builtin("RoundedBox")->Shape(), MeshShape::RoundedBox);
}

// The renderer lights flat-faced meshes once per vertex: a smooth one taken for flat would look faceted.
TEST(MeshFactory, BoxesAndPlanesHaveFlatFacesAndRoundShapesDoNot) {
    for (const char* name : {"Box", "Plane", "Quad"}) {
        EXPECT_TRUE(MeshFactory::Builtin(name)->HasFlatFaces()) << name;
    }
    for (const char* name : {"Sphere", "Cylinder", "Capsule", "Torus", "RoundedBox"}) {
        EXPECT_FALSE(MeshFactory::Builtin(name)->HasFlatFaces()) << name;
    }
    // Builds one triangle whose first two normals are (0,0,-1); the cases vary the third normal
    // and the last index. Its corners wind towards +z, against those normals, so the answer must
    // not depend on the winding.
    const auto triangle = [](glm::vec3 lastNormal, std::uint32_t lastIndex) {
        return Mesh(MeshShape::Custom,
                    {{{0, 0, 0}, {0, 0, -1}, {0, 0}},
                     {{1, 0, 0}, {0, 0, -1}, {1, 0}},
                     {{0, 1, 0}, lastNormal, {0, 1}}},
                    {0, 1, lastIndex}, 1.0f);
    };
    // The third normal is off by 0.00005 here and still counts as equal, while 0.001 in the next
    // case does not: the tolerance lies between the two.
    EXPECT_TRUE(triangle({0.0f, 0.00005f, -1.0f}, 2).HasFlatFaces()) << "within the tolerance";
    EXPECT_FALSE(triangle({0.0f, 0.001f, -1.0f}, 2).HasFlatFaces());
    // Three vertices allow indices 0 to 2. For index 3 the answer must be false, without reading a
    // normal past the end.
    EXPECT_FALSE(triangle({0.0f, 0.0f, -1.0f}, 3).HasFlatFaces()) << "an index past the vertices";
}

}  // namespace
}  // namespace engine
