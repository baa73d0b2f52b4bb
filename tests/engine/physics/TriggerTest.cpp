#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

namespace engine::physics_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TriggerTest : public PhysicsFixture {
protected:
    GameObject& bone = world.CreateObject("Bone");
    GameObject& ball = Ball("Ball", {0, 0, 0}, 0.5f, true, &bone.GetTransform());
    GameObject& gate = Box("Gate", {0, 0, 10}, {4, 4, 1}, true);
    TriggerRecorder& ballLog = ball.AddComponent<TriggerRecorder>();
    TriggerRecorder& gateLog = gate.AddComponent<TriggerRecorder>();

    void SetUp() override { ball.SetTag("BodyPart"); }
    /// Moves the bone, as an animation would, and runs a step.
    void MoveBoneTo(float z) {
        bone.GetTransform().SetPosition({0, 0, z});
        Steps(1);
    }
};

TEST_F(TriggerTest, EnteredOncePerOverlapAndAgainOnlyAfterSeparating) {
    for (float z : {0.0f, 8.0f, 9.2f, 9.6f, 10.0f, 10.4f}) {
        MoveBoneTo(z);
    }
    EXPECT_THAT(gateLog.names, ElementsAre("Ball")) << "reported on entering, not again while inside";
    EXPECT_THAT(ballLog.names, ElementsAre("Gate")) << "both objects hear of the contact";
    MoveBoneTo(11.2f);  // apart by 0.2
    MoveBoneTo(10.2f);
    EXPECT_THAT(gateLog.names, ElementsAre("Ball", "Ball"));
    EXPECT_THAT(ballLog.names, ElementsAre("Gate", "Gate"));
}

TEST_F(TriggerTest, OtherColliderShowsItsObjectTagAndParent) {
    MoveBoneTo(10.0f);
    ASSERT_NE(gateLog.last, nullptr);
    EXPECT_TRUE(gateLog.last->GetGameObject().CompareTag("BodyPart"));
    EXPECT_EQ(gateLog.last->GetTransform().Parent(), &bone.GetTransform());
    EXPECT_EQ(gateLog.last, ball.GetComponent<SphereCollider>());
}

TEST_F(TriggerTest, ReportsRunInsideTheFrameLoopAfterFixedUpdate) {
    FrameLoop loop(world);
    loop.AddSystem(physics);
    bone.GetTransform().SetPosition({0, 0, 10});
    loop.RunFrame(0.02f);
    EXPECT_THAT(gateLog.names, ElementsAre("Ball"));
}

TEST_F(TriggerTest, IgnoredLayersSolidPairsAndOneBodyReportNothing) {
    ball.SetLayer(LayerMask::kBodyPart);
    physics.IgnoreLayerCollision(LayerMask::kBodyPart, LayerMask::kDefault);
    MoveBoneTo(10.0f);
    EXPECT_THAT(gateLog.names, IsEmpty()) << "ignored layer pair";

    physics.IgnoreLayerCollision(LayerMask::kBodyPart, LayerMask::kDefault, false);
    ball.GetComponent<Collider>()->SetIsTrigger(false);
    gate.GetComponent<Collider>()->SetIsTrigger(false);
    MoveBoneTo(10.1f);
    EXPECT_THAT(gateLog.names, IsEmpty()) << "two solid colliders touch, they do not trigger";

    auto& body = bone.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    GameObject& other = Ball("Other", {0, 0, 0}, 0.5f, true, &bone.GetTransform());
    other.GetTransform().SetLocalPosition({0, 0, 0});
    auto& otherLog = other.AddComponent<TriggerRecorder>();
    MoveBoneTo(10.2f);
    EXPECT_THAT(otherLog.names, ElementsAre("Gate")) << "the trigger child meets the solid gate";
    EXPECT_THAT(ballLog.names, IsEmpty()) << "colliders of one body never report each other";
}

TEST_F(TriggerTest, ReEnabledColliderReportsAgainAndDisabledOneNever) {
    MoveBoneTo(10.0f);
    ball.SetActive(false);
    Steps(1);
    ball.SetActive(true);
    Steps(1);
    EXPECT_THAT(gateLog.names, ElementsAre("Ball", "Ball")) << "back from the pool counts as a new overlap";
    ball.SetActive(false);
    MoveBoneTo(10.1f);
    EXPECT_THAT(gateLog.names, ElementsAre("Ball", "Ball"));
}

TEST_F(TriggerTest, HandlerDestroyingTheOtherObjectIsSafe) {
    struct Destroyer final : Component {
        void OnTriggerEnter(Collider& other) override { GetWorld().Destroy(other.GetGameObject()); }
    };
    gate.AddComponent<Destroyer>();
    MoveBoneTo(10.0f);
    world.FlushDestroyed();
    Steps(2);
    EXPECT_THAT(gateLog.names, ElementsAre("Ball"));
    EXPECT_EQ(physics.Stats().colliders, 1u);
}

}  // namespace
}  // namespace engine::physics_test
