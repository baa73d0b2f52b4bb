/*
 * Checks the overlap test between spheres, boxes and capsules against answers worked out by hand.
 * Small builders fill a ColliderShape and a pose matrix, ToWorld turns the two into a world shape
 * and writes its bounds, and Overlaps compares two such shapes. The first test runs a table of
 * near hits and near misses, trying each pair in both argument orders; the second looks at the
 * bounds alone. Most distances sit close to the point of contact, so a small error in size, scale
 * or rotation flips an answer.
 */
#include "engine/physics/detail/ShapeOverlap.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace engine::physics_detail {
namespace {

ColliderShape Sphere(float radius) {
    ColliderShape shape;
    shape.kind = ShapeKind::Sphere;
    shape.radius = radius;
    return shape;
}

ColliderShape Box(const glm::vec3& size) {
    ColliderShape shape;
    shape.kind = ShapeKind::Box;
    shape.size = size;
    return shape;
}

// The direction picks the long axis: 0 is x, 1 is y and 2 is z. The height runs from tip to tip
// with the caps included, so radius 0.5 and height 3 leave a core segment of 3 / 2 - 0.5 = 1 to
// either side of the centre.
ColliderShape Capsule(float radius, float height, int direction) {
    ColliderShape shape;
    shape.kind = ShapeKind::Capsule;
    shape.radius = radius;
    shape.height = height;
    shape.direction = direction;
    return shape;
}

glm::mat4 Pose(const glm::vec3& position, float degrees = 0.0f, const glm::vec3& axis = {0, 0, 1},
               float scale = 1.0f) {
    // The product is translate * rotate * scale, so a point is scaled first, then turned about the
    // shape's own centre, then moved. The position itself is neither scaled nor turned.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(degrees), axis);
    return glm::scale(m, glm::vec3(scale));
}

struct Case {
    const char* what;
    ColliderShape a;
    glm::mat4 poseA;
    ColliderShape b;
    glm::mat4 poseB;
    bool overlaps;
};

TEST(ShapeOverlap, ExactTestsAgreeWithTheGeometry) {
    // A box of size 2 turned 45 degrees reaches sqrt(2) = 1.414, so it touches an upright one at
    // 2.414 (2.3 hits, 2.5 misses), and two with crossed edges touch at 2.828 (2.8 hits, 2.9
    // misses). A sphere at (1.3, 1.3) is 0.3 * 1.414 = 0.42 from the corner (1, 1), within radius
    // 0.5; from (1.4, 1.4) it is 0.57. The tilted capsule's axis passes the corner (0.8, 1.1) at
    // 0.3 / 1.414 = 0.21, beyond its radius of 0.1.
    const Case cases[] = {
        {"spheres just touching inside", Sphere(0.5f), Pose({0, 0, 0}), Sphere(0.5f), Pose({0.99f, 0, 0}),
         true},
        {"spheres just apart", Sphere(0.5f), Pose({0, 0, 0}), Sphere(0.5f), Pose({1.01f, 0, 0}), false},
        {"scaled balls, reach 0.15", Sphere(0.5f), Pose({0, 0, 0}, 0, {0, 0, 1}, 0.15f), Sphere(0.5f),
         Pose({0.14f, 0, 0}, 0, {0, 0, 1}, 0.15f), true},
        {"scaled balls apart", Sphere(0.5f), Pose({0, 0, 0}, 0, {0, 0, 1}, 0.15f), Sphere(0.5f),
         Pose({0.16f, 0, 0}, 0, {0, 0, 1}, 0.15f), false},
        {"sphere on box face", Sphere(0.5f), Pose({1.49f, 0, 0}), Box({2, 2, 2}), Pose({0, 0, 0}), true},
        {"sphere off box face", Sphere(0.5f), Pose({1.51f, 0, 0}), Box({2, 2, 2}), Pose({0, 0, 0}), false},
        {"sphere near box corner", Sphere(0.5f), Pose({1.3f, 1.3f, 0}), Box({2, 2, 2}), Pose({0, 0, 0}),
         true},
        {"sphere beside box corner", Sphere(0.5f), Pose({1.4f, 1.4f, 0}), Box({2, 2, 2}), Pose({0, 0, 0}),
         false},
        {"sphere at turned box's edge", Sphere(0.1f), Pose({1.45f, 0, 0}), Box({2, 2, 2}),
         Pose({0, 0, 0}, 45), true},
        {"sphere past turned box's edge", Sphere(0.1f), Pose({1.55f, 0, 0}), Box({2, 2, 2}),
         Pose({0, 0, 0}, 45), false},
        {"boxes, turned edge into face", Box({2, 2, 2}), Pose({0, 0, 0}), Box({2, 2, 2}),
         Pose({2.3f, 0, 0}, 45), true},
        {"boxes, turned edge short of face", Box({2, 2, 2}), Pose({0, 0, 0}), Box({2, 2, 2}),
         Pose({2.5f, 0, 0}, 45), false},
        {"boxes, crossed edges meet", Box({2, 2, 2}), Pose({0, 0, 0}, 45, {0, 0, 1}), Box({2, 2, 2}),
         Pose({0, 2.8f, 0}, 45, {1, 0, 0}), true},
        {"boxes, crossed edges apart", Box({2, 2, 2}), Pose({0, 0, 0}, 45, {0, 0, 1}), Box({2, 2, 2}),
         Pose({0, 2.9f, 0}, 45, {1, 0, 0}), false},
        {"capsule side and sphere", Capsule(0.5f, 3, 1), Pose({0, 0, 0}), Sphere(0.5f), Pose({0.99f, 1, 0}),
         true},
        {"capsule cap and sphere", Capsule(0.5f, 3, 1), Pose({0, 0, 0}), Sphere(0.5f), Pose({0, 1.99f, 0}),
         true},
        {"capsule cap past sphere", Capsule(0.5f, 3, 1), Pose({0, 0, 0}), Sphere(0.5f), Pose({0, 2.01f, 0}),
         false},
        {"capsule under box", Capsule(0.25f, 4, 0), Pose({0, 0, 0}), Box({1, 1, 1}), Pose({0, 0.7f, 0}),
         true},
        {"capsule below box", Capsule(0.25f, 4, 0), Pose({0, 0, 0}), Box({1, 1, 1}), Pose({0, 0.8f, 0}),
         false},
        {"capsule end into box", Capsule(0.25f, 4, 0), Pose({0, 0, 0}), Box({1, 1, 1}), Pose({2.4f, 0, 0}),
         true},
        {"capsule end short of box", Capsule(0.25f, 4, 0), Pose({0, 0, 0}), Box({1, 1, 1}),
         Pose({2.6f, 0, 0}), false},
        {"tilted capsule reaches box corner", Capsule(0.1f, 4, 0), Pose({0, 0, 0}, 45), Box({1, 1, 1}),
         Pose({1.0f, 1.6f, 0}), true},
        {"tilted capsule misses box corner", Capsule(0.1f, 4, 0), Pose({0, 0, 0}, 45), Box({1, 1, 1}),
         Pose({0.3f, 1.6f, 0}), false},
        {"crossed capsules", Capsule(0.5f, 4, 1), Pose({0, 0, 0}), Capsule(0.5f, 4, 0), Pose({0, 0, 0.99f}),
         true},
        {"crossed capsules apart", Capsule(0.5f, 4, 1), Pose({0, 0, 0}), Capsule(0.5f, 4, 0),
         Pose({0, 0, 1.01f}), false},
    };
    for (const Case& c : cases) {
        Aabb boundsA;
        Aabb boundsB;
        const WorldShape a = ToWorld(c.a, c.poseA, boundsA);
        const WorldShape b = ToWorld(c.b, c.poseB, boundsB);
        EXPECT_EQ(Overlaps(a, b), c.overlaps) << c.what;
        // The swapped call covers orders of kinds that the table does not list, such as a box
        // before a sphere.
        EXPECT_EQ(Overlaps(b, a), c.overlaps) << c.what << " (swapped)";
    }
}

TEST(ShapeOverlap, BoundsEncloseTurnedAndScaledShapes) {
    Aabb bounds;
    (void)ToWorld(Box({2, 2, 2}), Pose({5, 0, 0}, 45), bounds);
    // Half size 1 turned 45 degrees about z spans sqrt(2) along x and y. The centre at x = 5
    // shifts the x bounds but not the y bounds.
    EXPECT_NEAR(bounds.max.x, 5.0f + 1.41421f, 1e-4f);
    EXPECT_NEAR(bounds.min.y, -1.41421f, 1e-4f);
    (void)ToWorld(Capsule(0.5f, 4, 2), Pose({0, 0, 0}, 0, {0, 0, 1}, 2.0f), bounds);
    EXPECT_NEAR(bounds.max.z, 4.0f, 1e-4f) << "height 4 scaled by 2: half length 4";
    // Across its axis the capsule reaches its scaled radius, 0.5 * 2 = 1.
    EXPECT_NEAR(bounds.max.x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::physics_detail
