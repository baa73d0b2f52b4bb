/*
 * Checks when the physics world reports that a trigger has been entered, using a ball carried by a
 * bone and a gate that stays in place. A test moves the bone or the ball's bound slot, runs
 * physics steps, and then reads the names that a recorder on each object has collected. A report
 * marks the change from apart to overlapping, so a second one needs a step in which the two were
 * separated or one of them was switched off. The last tests replace the ball's transform with a
 * slot owned by a TriggerSpheres source and follow when that binding ends.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerSpheres.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

#include <memory>

namespace engine::physics_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TriggerTest : public PhysicsFixture {
protected:
    // Declared before the ball, whose initialiser takes this object's transform as parent; members
    // are built in the order of declaration.
    GameObject& bone = world.CreateObject("Bone");
    GameObject& ball = Ball("Ball", {0, 0, 0}, 0.5f, true, &bone.GetTransform());
    // One unit thick around z = 10, the gate has faces at 9.5 and 10.5. The ball of radius 0.5
    // therefore overlaps it while its centre lies between 9 and 11.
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
    // At 0 and 8 the ball is clear (8 + 0.5 = 8.5, short of 9.5). The step to 9.2 reaches 9.7 and
    // is the entry; the remaining positions stay inside.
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
    // Steps is not called in this test, so the report can only come from the loop driving the
    // physics system within the one frame.
    bone.GetTransform().SetPosition({0, 0, 10});
    loop.RunFrame(0.02f);
    EXPECT_THAT(gateLog.names, ElementsAre("Ball"));
}

TEST_F(TriggerTest, IgnoredLayersSolidPairsAndOneBodyReportNothing) {
    ball.SetLayer(LayerMask::kBodyPart);
    physics.IgnoreLayerCollision(LayerMask::kBodyPart, LayerMask::kDefault);
    MoveBoneTo(10.0f);
    EXPECT_THAT(gateLog.names, IsEmpty()) << "ignored layer pair";

    // Passing false lifts the ignore again. Both colliders turn solid before the next step, so the
    // pair does not get to trigger in between.
    physics.IgnoreLayerCollision(LayerMask::kBodyPart, LayerMask::kDefault, false);
    ball.GetComponent<Collider>()->SetIsTrigger(false);
    gate.GetComponent<Collider>()->SetIsTrigger(false);
    MoveBoneTo(10.1f);
    EXPECT_THAT(gateLog.names, IsEmpty()) << "two solid colliders touch, they do not trigger";

    auto& body = bone.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    GameObject& other = Ball("Other", {0, 0, 0}, 0.5f, true, &bone.GetTransform());
    // Puts the new ball right on the bone, which stands at z = 10.1 by now, so that it overlaps
    // both the first ball and the gate.
    other.GetTransform().SetLocalPosition({0, 0, 0});
    auto& otherLog = other.AddComponent<TriggerRecorder>();
    MoveBoneTo(10.2f);
    EXPECT_THAT(otherLog.names, ElementsAre("Gate")) << "the trigger child meets the solid gate";
    EXPECT_THAT(ballLog.names, IsEmpty()) << "colliders of one body never report each other";
}

TEST_F(TriggerTest, ReEnabledColliderReportsAgainAndDisabledOneNever) {
    MoveBoneTo(10.0f);
    // The bone stays at z = 10 until the second report, which therefore comes from switching the
    // ball off and on and not from movement.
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
    // Reads the recorded names and not the last collider, which has been destroyed along with the
    // ball.
    EXPECT_THAT(gateLog.names, ElementsAre("Ball"));
    EXPECT_EQ(physics.Stats().colliders, 1u);
}

/// One slot whose pose the test sets, and which counts the physics world's calls.
class OneSphere final : public TriggerSpheres {
public:
    // In a slot, xyz is the world position and w the scale applied to the collider's radius.
    OneSphere() { _triggerSlots.assign(1, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)); }
    void UpdateTriggerSpheres() override { ++updates; }
    void Set(const glm::vec4& slot) { _triggerSlots[0] = slot; }
    int updates = 0;
};

// The ball's transform stays at the origin throughout: only the slot can bring it to the gate (the
// gate's near face is at z = 9.5).
TEST_F(TriggerTest, BoundColliderIsPosedFromItsSlotUntilTheBindingEnds) {
    // Held on the heap so that the source can be destroyed in the middle of the test while the
    // collider lives on.
    auto source = std::make_unique<OneSphere>();
    auto& collider = *ball.GetComponent<SphereCollider>();
    physics.SetTriggerSpheres(collider, source.get(), 0);
    source->Set({0, 0, 8.6f, 1.0f});  // radius 0.5: 0.4 short of the gate
    Steps(1);
    EXPECT_THAT(gateLog.names, IsEmpty());
    EXPECT_EQ(source->updates, 1) << "asked once a step";
    source->Set({0, 0, 8.6f, 2.0f});  // the slot's world scale doubles the radius: touching
    // Now 8.6 + 0.5 * 2 = 9.6, past the near face at 9.5.
    Steps(1);
    EXPECT_THAT(gateLog.names, ElementsAre("Ball"));
    source->Set({0, 0, 10.0f, -1.0f});  // a negative scale leaves the ball to its transform
    Steps(1);
    source->Set({0, 0, 10.0f, 1.0f});
    Steps(1);
    EXPECT_THAT(gateLog.names, ElementsAre("Ball", "Ball")) << "left at the origin, then back inside";

    source.reset();  // the owner goes: the transform again, and no call into freed memory
    // This step takes the ball back to the origin and out of the gate. Without it the move to z =
    // 10 would continue the old overlap and add no name.
    Steps(1);
    MoveBoneTo(10.0f);
    EXPECT_THAT(gateLog.names, ElementsAre("Ball", "Ball", "Ball"));
}

TEST_F(TriggerTest, LeavingThePhysicsWorldOrGainingABodyEndsTheSlotsPose) {
    OneSphere source;
    auto& collider = *ball.GetComponent<SphereCollider>();
    physics.SetTriggerSpheres(collider, &source, 0);
    // The slot lies inside the gate while the transform stays at the origin, so the gate's log
    // tells which of the two posed the ball.
    source.Set({0, 0, 10.0f, 1.0f});
    ball.SetActive(false);
    ball.SetActive(true);  // back from the pool: the binding is gone
    Steps(1);
    EXPECT_THAT(gateLog.names, IsEmpty());
    EXPECT_EQ(source.updates, 0) << "no bound collider, no call";

    physics.SetTriggerSpheres(collider, &source, 0);
    auto& body = ball.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);  // a body moves the ball: its transform is the truth
    Steps(1);
    EXPECT_THAT(gateLog.names, IsEmpty());
    world.Destroy(body);
    world.FlushDestroyed();
    Steps(1);
    // The binding outlasted the body: once the body is gone, the slot poses the ball again.
    EXPECT_THAT(gateLog.names, ElementsAre("Ball"));

    ball.SetActive(false);  // disabled while bound: nothing to pose
    physics.SetTriggerSpheres(collider, &source, 0);
    Steps(1);
    // The gate's collider is the one left.
    EXPECT_EQ(physics.Stats().colliders, 1u);
}

}  // namespace
}  // namespace engine::physics_test
