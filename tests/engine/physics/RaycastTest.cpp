/*
 * Casts rays straight down at boxes of known height and checks which collider they meet, how far
 * away and on which body, then how layer names become mask bits. SetUp stacks ground, crate and
 * trigger gate at x = 0 before each ray test.
 */
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::physics_test {
namespace {

class RaycastTest : public PhysicsFixture {
protected:
    void SetUp() override {
        Box("Ground", {0, -0.5f, 0}, {50, 1, 50}, false).SetLayer(LayerMask::kGround);
        Box("Crate", {0, 3, 0}, {2, 2, 2}, false);
        Box("Gate", {0, 6, 0}, {4, 1, 4}, true);
    }
};

TEST_F(RaycastTest, MaskSelectsLayersAndTriggersAreNotHit) {
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Crate")
        << "the nearest solid; the trigger gate is passed";
    // The crate's top is at 3 + 1 = 4, and 10 - 4 = 6.
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

    // The direction has length 2, yet the distance to the ground's top at y = 0 must be 10, not 5.
    ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -2, 0}, hit, 1000.0f, LayerMask::GetMask({"Ground"})));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Ground");
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(RaycastTest, MaxDistanceEndsTheRay) {
    RaycastHit hit;
    const std::uint32_t ground = LayerMask::Bit(LayerMask::kGround);
    EXPECT_FALSE(physics.Raycast({0, 10, 0}, {0, -1, 0}, hit, 9.9f, ground));
    EXPECT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, hit, 10.1f, ground));
    EXPECT_FALSE(physics.Raycast({0, 10, 0}, {0, 0, 0}, hit)) << "no direction, no hit";
}

TEST_F(RaycastTest, HitsMovedBodiesAndTheirChildColliders) {
    GameObject& root = world.CreateObject("Root");
    root.GetTransform().SetPosition({10, 0, 0});
    auto& body = root.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    // The position is in world space: 2 above the root, so moving the root takes the child to (20,
    // 2, 0), its top at 2.5.
    GameObject& child = Box("Child", {10, 2, 0}, {1, 1, 1}, false, &root.GetTransform());
    child.SetLayer(LayerMask::NameToLayer("Obstacle"));
    root.GetTransform().SetPosition({20, 0, 0});
    Steps(1);
    RaycastHit hit;
    const std::uint32_t obstacle = LayerMask::GetMask({"Obstacle"});
    ASSERT_TRUE(physics.Raycast({20, 10, 0}, {0, -1, 0}, hit, 100.0f, obstacle));
    EXPECT_EQ(hit.collider, child.GetComponent<Collider>());
    // The child has no body of its own, so the hit names its parent's.
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
    EXPECT_FALSE(physics.Raycast({10, 10, 0}, {0, -1, 0}, hit, 100.0f, obstacle)) << "it left its old place";
}

TEST(LayerMask, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 8);
    EXPECT_EQ(LayerMask::LayerToName(9), "BodyPart");
    // Bit 0 for Default and bit 8 for Ground: 0x1 + 0x100 = 0x101.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Ground"}), 0x101u);
    LogCapture capture;
    EXPECT_EQ(LayerMask::GetMask({"Nowhere"}), 0u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "\"Nowhere\""));
}

}  // namespace
}  // namespace engine::physics_test
