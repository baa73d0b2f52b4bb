/*
 * Checks how the camera picks its field of view for a screen shape and how it trails a target
 * along z. The follow tests share a fixture whose world holds a camera at z = -10 and a crowd at z
 * = 0, and they move time on by running whole frames through the frame loop. Each one first hands
 * CameraFollow a target, then moves that target and compares the camera's z with a value worked
 * out by hand.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/control/CameraAdaptation.h"
#include "game/control/CameraFollow.h"
#include "game/ui/BatteStateEvent.h"
#include "game/ui/EventManager.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(CameraAdaptationTest, WidensTheFieldOfViewOnlyOnScreensNarrowerThanTheDesign) {
    struct Case {
        int width;
        int height;
        float degrees;
    };
    // 750 x 1334 is the widest-view boundary: a narrower screen scales 60 degrees by the ratio of
    // the two aspects. For 1080 x 2340 that is 60 x 0.5622 / 0.4615, about 73.09. The 0 x 0 screen
    // has no aspect to divide by and expects the plain 60.
    for (const Case c :
         {Case{1080, 2340, 73.08f}, Case{750, 1334, 60.0f}, Case{1000, 1000, 60.0f}, Case{1920, 1080, 60.0f},
          Case{720, 1600, 60.0f * (750.0f / 1334.0f) / (720.0f / 1600.0f)}, Case{0, 0, 60.0f}}) {
        engine::World world;
        world.CreateScene("Main", 0);
        world.GetServices().screenWidth = c.width;
        world.GetServices().screenHeight = c.height;
        auto& object = world.CreateObject("MainCamera");
        // The object stays inactive until both components are on it. No frame is run afterwards,
        // so the angle has to be in place once the object is active.
        object.SetActive(false);
        auto& camera = object.AddComponent<engine::Camera>();
        auto& adaptation = object.AddComponent<CameraAdaptation>();
        object.SetActive(true);
        EXPECT_NEAR(adaptation.TargetFieldView(), c.degrees, 0.01f) << c.width << " x " << c.height;
        EXPECT_FLOAT_EQ(camera.FieldOfView(), adaptation.TargetFieldView());
    }
}

class CameraFollowTest : public ::testing::Test {
protected:
    CameraFollowTest() {
        camera.GetTransform().SetPosition({0.0f, 12.0f, -10.0f});
        follow = &camera.AddComponent<CameraFollow>();
        follow->SetMoveSpeed(5.0f);
        crowd.GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
    }
    // The event manager is reached through static calls, so its state would otherwise carry over
    // into the next test.
    ~CameraFollowTest() override { Tool::EventManager::ResetForTests(); }
    void Frame(float seconds = 1.0f / 60.0f) { loop.RunFrame(seconds); }
    float CameraZ() const { return camera.GetTransform().Position().z; }

    // Members are initialised in this order: the scene, the loop and both objects are made from
    // the world, so it has to come first.
    engine::World world;
    engine::Scene& scene = world.CreateScene("Main", 0);
    engine::FrameLoop loop{world};
    engine::GameObject& camera = world.CreateObject("MainCamera");
    engine::GameObject& crowd = world.CreateObject("Crowd");
    CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, FollowsAlongZOnlyKeepingTheStartingDistance) {
    follow->Initi(crowd.GetTransform());
    EXPECT_FLOAT_EQ(follow->OffsetZ(), 10.0f);
    crowd.GetTransform().SetPosition({-3.0f, 1.0f, 30.0f});
    // The factor is 5 / 60 a frame, so a twelfth of the gap closes each time; after 240 frames the
    // 30 units left to travel have shrunk far below the tolerance.
    for (int i = 0; i < 240; ++i) {
        Frame();
    }
    const glm::vec3 at = camera.GetTransform().Position();
    EXPECT_NEAR(at.z, 20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, 12.0f);
}

TEST_F(CameraFollowTest, ApproachesByTheRatePerFrameAndJumpsWhenTheFactorReachesOne) {
    follow->Initi(crowd.GetTransform());
    crowd.GetTransform().SetPosition({0.0f, 0.0f, 60.0f});
    Frame(0.1f);  // factor 0.5: half way from -10 to 50
    EXPECT_NEAR(CameraZ(), 20.0f, 1e-3f);
    follow->SetMoveSpeed(10.0f);
    Frame(0.1f);  // factor 1
    EXPECT_NEAR(CameraZ(), 50.0f, 1e-3f);
}

TEST_F(CameraFollowTest, InitiOnALaterLevelStartsAgainFromTheOrigin) {
    follow->Initi(crowd.GetTransform());
    crowd.GetTransform().SetPosition({0.0f, 0.0f, 500.0f});
    // A factor of 5 / 3 is past one, so the camera lands on its goal of 490, which is 500 less the
    // offset of 10.
    Frame(1.0f / 3.0f);
    Frame(1.0f / 3.0f);
    ASSERT_GT(CameraZ(), 400.0f);
    auto& next = world.CreateObject("NextCrowd");
    next.GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
    follow->Initi(next.GetTransform());
    // The camera must be back at -10 before the new offset is taken: 4 - (-10) = 14. Measured from
    // 490 it would be -486.
    EXPECT_FLOAT_EQ(CameraZ(), -10.0f);
    EXPECT_FLOAT_EQ(follow->OffsetZ(), 14.0f);
}

TEST_F(CameraFollowTest, ADestroyedOrDroppedTargetLeavesTheCameraWhereItIs) {
    follow->Initi(crowd.GetTransform());
    crowd.GetTransform().SetPosition({0.0f, 0.0f, 40.0f});
    world.Destroy(crowd);
    Frame(0.1f);  // the object goes at the end of this frame
    const float stopped = CameraZ();
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(CameraZ(), stopped);

    auto& other = world.CreateObject("Other");
    other.GetTransform().SetPosition({0.0f, 0.0f, 100.0f});
    follow->Battle(&other.GetTransform());
    Frame(0.1f);
    EXPECT_GT(CameraZ(), stopped);
    const float moved = CameraZ();
    // The other object is still alive here, so the camera stands still because the target was
    // dropped, not because it was destroyed.
    follow->ResetTarget();
    Frame(0.1f);
    EXPECT_FLOAT_EQ(CameraZ(), moved);
}

TEST_F(CameraFollowTest, AfterTheKnockAwayFollowsTheEnemyInThePhysicsStepOnly) {
    follow->Initi(crowd.GetTransform());
    auto& enemy = world.CreateObject("Hip");
    enemy.GetTransform().SetPosition({0.0f, 1.0f, 100.0f});
    follow->Battle(&enemy.GetTransform());
    Frame(0.02f);  // components are enabled (and listening) from the first frame on
    Tool::EventManager::TriggerEvent(BatteStateEvent(true));
    EXPECT_TRUE(follow->IsBattle());
    const float before = CameraZ();
    // Two physics steps of factor 0.1 each move it 19% of the way; a frame update would move it 25%.
    Frame(0.05f);
    // The goal is 90, the enemy's 100 less the offset of 10. Starting from 0, for example, two
    // steps would reach 90 x (1 - 0.9 x 0.9) = 17.1.
    EXPECT_NEAR(CameraZ(), before + (90.0f - before) * 0.19f, 0.01f);
    follow->Stop();
    const float stopped = CameraZ();
    Frame(0.1f);
    EXPECT_FLOAT_EQ(CameraZ(), stopped);
}

}  // namespace
}  // namespace game
