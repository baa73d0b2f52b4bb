/*
 * Checks that Transform derives world poses from local ones through its parents, keeps them
 * current after moves, and handles reparenting, sibling order, path lookup and activation in the
 * hierarchy. Nodes are made through the world, so they belong to real objects in a scene. Expected
 * values are worked out by hand and compared within a small tolerance, since rotations leave
 * rounding errors.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Compares by component, so a failure names the axis that is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public ::testing::Test {
protected:
    World world;
    Scene& scene = world.CreateScene("Main", 0);
    // Returns a reference to a transform owned by its object in the world. Without a parent the
    // node becomes a root.
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return world.CreateObject(name, parent).GetTransform();
    }
};

TEST_F(TransformTest, WorldPoseComposesParentTranslationRotationAndScale) {
    auto& parent = Make("Parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    auto& child = Make("Child", &parent);
    child.SetLocalPosition({0, 0, 1});

    // Yaw of 90 degrees turns +z into +x; scale 2 doubles the offset.
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    ExpectNear(child.InverseTransformPoint(child.Position()), {0, 0, 0});

    // The child's pose was read above, so a kept result would now be wrong. The offset stays (2,
    // 0, 0) and only the parent's part changes.
    parent.SetLocalPosition({0, 5, 0});
    ExpectNear(child.Position(), {2, 5, 0});
}

// Marking a node stale skips children nobody has read since: the world pose must still be fresh
// for whichever node is read next, at any depth and after any order of moves and reads.
TEST_F(TransformTest, WorldPosesStayFreshWhateverIsReadBetweenMoves) {
    auto& root = Make("Root");
    auto& bone = Make("Bone", &root);
    auto& ball = Make("Ball", &bone);
    auto& other = Make("Other", &bone);
    bone.SetLocalPosition({1, 0, 0});
    ball.SetLocalPosition({0, 1, 0});
    other.SetLocalPosition({0, 0, 1});
    ExpectNear(bone.Position(), {1, 0, 0});  // the bone read, its children not
    root.SetLocalPosition({0, 0, 10});
    // A second move with no read in between: the children are already stale and must still come
    // out right.
    root.SetLocalPosition({0, 0, 20});
    ExpectNear(ball.Position(), {1, 1, 20});
    bone.SetLocalPosition({2, 0, 0});  // the ball was read: it goes stale
    ExpectNear(bone.Position(), {2, 0, 20});
    root.SetLocalPosition({0, 0, 30});  // the bone and the ball stale again
    ExpectNear(other.Position(), {2, 0, 31});
    ExpectNear(ball.Position(), {2, 1, 30});
    // The yaw sends +z to +x and +x to -z. The ball's offset from the root, (2, 1, 0), becomes (0,
    // 1, -2), and adding z = 30 gives (0, 1, 28).
    root.SetLocalEulerAngles({0, 90, 0});
    ExpectNear(ball.Position(), {0, 1, 28});
    ExpectNear(other.Position(), {1, 0, 28});
}

TEST_F(TransformTest, SettingWorldPositionUnderARotatedParentAdjustsLocal) {
    auto& parent = Make("Parent");
    parent.SetLocalEulerAngles({0, 0, 90});
    auto& child = Make("Child", &parent);
    // The parent's roll of 90 degrees turns +x into +y, so a world point 3 up is 3 along the
    // child's local x.
    child.SetPosition({0, 3, 0});
    ExpectNear(child.Position(), {0, 3, 0});
    ExpectNear(child.LocalPosition(), {3, 0, 0});
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    auto& node = Make("Node");
    node.SetLocalEulerAngles({30, 45, 60});
    ExpectNear(node.LocalEulerAngles(), {30, 45, 60}, 1e-3f);
    node.SetLocalEulerAngles({0, -90, 0});
    // Angles are read back from the rotation in positive form, so -90 returns as 270.
    ExpectNear(node.LocalEulerAngles(), {0, 270, 0}, 1e-3f);
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    auto& a = Make("A");
    a.SetLocalPosition({5, 0, 0});
    auto& b = Make("B");
    b.SetLocalPosition({1, 1, 1});

    auto& keep = Make("Keep");
    keep.SetLocalPosition({1, 2, 3});
    // With true the world pose is kept and the local one recomputed: x = 1 - 5 = -4.
    keep.SetParent(&a, true);
    ExpectNear(keep.Position(), {1, 2, 3});
    ExpectNear(keep.LocalPosition(), {-4, 2, 3});

    // With false the local pose is kept and the world one follows the new parent: (-4, 2, 3) + (1,
    // 1, 1) = (-3, 3, 4).
    keep.SetParent(&b, false);
    ExpectNear(keep.LocalPosition(), {-4, 2, 3});
    ExpectNear(keep.Position(), {-3, 3, 4});

    keep.SetParent(nullptr, true);
    ExpectNear(keep.Position(), {-3, 3, 4});
    EXPECT_EQ(keep.Parent(), nullptr);
}

TEST_F(TransformTest, RefusesToParentUnderItsOwnDescendant) {
    LogCapture capture;
    auto& root = Make("Root");
    auto& child = Make("Child", &root);
    // Accepting this would close a loop with no root. The call logs an error and leaves both
    // parents as they were.
    root.SetParent(&child);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &root);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot parent"));
}

TEST_F(TransformTest, SiblingOrderAndPathLookup) {
    auto& panel = Make("Panel");
    auto& title = Make("Title", &panel);
    auto& cont = Make("Continue", &panel);
    auto& text = Make("Text", &cont);
    text.GetGameObject().SetActive(false);

    EXPECT_EQ(panel.Find("Continue/Text"), &text) << "inactive children are found too";
    EXPECT_EQ(panel.Find("Continue/Missing"), nullptr);
    EXPECT_EQ(panel.Find("Title"), &title);

    EXPECT_EQ(cont.GetSiblingIndex(), 1);
    cont.SetAsFirstSibling();
    EXPECT_EQ(panel.GetChild(0), &cont);
    EXPECT_EQ(title.GetSiblingIndex(), 1);
    // An index past the end is clamped: with two children, 99 means the last place, 1.
    cont.SetSiblingIndex(99);
    EXPECT_EQ(panel.GetChild(1), &cont);

    auto& otherRoot = Make("Other");
    // A node without a parent is ordered among the scene's roots instead.
    otherRoot.SetAsFirstSibling();
    EXPECT_EQ(scene.Roots().front(), &otherRoot);
}

TEST_F(TransformTest, DeactivatedParentDeactivatesChildrenInHierarchy) {
    auto& parent = Make("Parent");
    auto& child = Make("Child", &parent);
    parent.GetGameObject().SetActive(false);
    EXPECT_FALSE(child.GetGameObject().ActiveInHierarchy());
    // The child's own flag was never cleared, so leaving the inactive parent makes it active again
    // at once.
    child.SetParent(nullptr);
    EXPECT_TRUE(child.GetGameObject().ActiveInHierarchy());
}

}  // namespace
}  // namespace engine
