/*
 * Checks rigid bodies against a physics world that moves in fixed steps of 0.02 s. Most tests
 * build balls and boxes through the fixture, change the bodies between calls of Steps, and compare
 * speed and position with values worked out by hand. Much of it concerns pooling: a ball that is
 * switched off and on again must carry over no push, speed, size or place from its earlier use.
 * Other tests cover joints, kinematic movers, refused settings and a body whose world has no
 * physics. The burst tests at the end put down many balls in one go.
 */
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

namespace engine::physics_test {
namespace {

using testing::ElementsAre;

// Adds to the fixture a solid ball of radius 0.5 that gravity leaves alone, so that its speed
// comes only from what the test does to it.
class BodyTest : public PhysicsFixture {
protected:
    Rigidbody& FloatingBody(const std::string& name, const glm::vec3& position, float mass) {
        GameObject& object = Ball(name, position, 0.5f, false);
        auto& body = object.AddComponent<Rigidbody>();
        body.SetMass(mass);
        body.SetUseGravity(false);
        return body;
    }
};

// A force is stored and turned into speed by the next step: 10 * 0.02 / 2 = 0.1. An impulse
// changes the speed within the call: 10 / 2 = 5. The two balls stand 10 apart so that they can't
// meet.
TEST_F(BodyTest, ForceActsForOneStepWhileImpulseActsAtOnce) {
    Rigidbody& pushed = FloatingBody("Pushed", {0, 0, 0}, 2.0f);
    Rigidbody& kicked = FloatingBody("Kicked", {0, 0, 10}, 2.0f);
    pushed.AddForce({10, 0, 0}, ForceMode::Force);
    kicked.AddForce({10, 0, 0}, ForceMode::Impulse);
    EXPECT_FLOAT_EQ(pushed.Velocity().x, 0.0f) << "a force waits for the step";
    EXPECT_FLOAT_EQ(kicked.Velocity().x, 5.0f) << "impulse / mass";
    Steps(1);
    EXPECT_NEAR(pushed.Velocity().x, 10.0f * 0.02f / 2.0f, 1e-6f) << "force x step / mass";
    Steps(3);
    EXPECT_NEAR(pushed.Velocity().x, 0.1f, 1e-6f) << "applied once, not every step";
    EXPECT_NEAR(kicked.Velocity().x, 5.0f, 1e-6f);
    // Four steps have run by now, and the first one already moves the body at its new speed: 0.1 *
    // 0.02 * 4 = 0.008.
    EXPECT_NEAR(pushed.GetTransform().Position().x, 0.1f * 0.02f * 4.0f, 1e-5f) << "the transform follows";
}

TEST_F(BodyTest, ForcesOfOneFrameAddUpAndActOnlyInTheNextStep) {
    Rigidbody& body = FloatingBody("Body", {0, 0, 0}, 2.0f);
    body.AddForce({10, 0, 0}, ForceMode::Force);
    body.AddForce({6, 0, 0}, ForceMode::Force);
    body.AddForce({0, 3, 0}, ForceMode::Acceleration);
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f)) << "nothing moves before the step";
    Steps(1);
    // Forces are summed before the mass divides them: (10 + 6) * 0.02 / 2 = 0.16. The acceleration
    // skips the division and gives 3 * 0.02 = 0.06.
    EXPECT_NEAR(body.Velocity().x, 16.0f * 0.02f / 2.0f, 1e-6f) << "the two forces together";
    EXPECT_NEAR(body.Velocity().y, 3.0f * 0.02f, 1e-6f) << "acceleration ignores the mass";
    Steps(2);
    EXPECT_NEAR(body.Velocity().x, 0.16f, 1e-6f) << "applied in one step only";
    EXPECT_NEAR(body.Velocity().y, 0.06f, 1e-6f);
}

TEST_F(BodyTest, ForceOnABodyDisabledOrStoppedBeforeTheStepIsDropped) {
    struct Case {
        const char* name;
        void (*change)(Rigidbody&);
    };
    // Four ways to take a body out of the simulation between a push and the step that would apply
    // it. In the first the body is active again by the time of the step, and the push must still
    // be gone.
    const Case cases[] = {
        {"deactivated and back",
         [](Rigidbody& body) {
             body.GetGameObject().SetActive(false);
             body.GetGameObject().SetActive(true);
         }},
        {"component disabled", [](Rigidbody& body) { body.SetEnabled(false); }},
        {"put to sleep", [](Rigidbody& body) { body.Sleep(); }},
        {"made kinematic", [](Rigidbody& body) { body.SetIsKinematic(true); }},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        z += 10.0f;  // apart, so that the balls never touch
        Rigidbody& body = FloatingBody(c.name, {0, 0, z}, 1.0f);
        Steps(1);
        // Both stored kinds of push are given, as each has to be dropped. If they survived, the
        // ball of mass 1 would reach (50 + 50) * 0.02 = 2 units/s.
        body.AddForce({50, 0, 0}, ForceMode::Force);
        body.AddForce({50, 0, 0}, ForceMode::Acceleration);
        c.change(body);
        Steps(1);
        // Undoes whichever change was made; the calls a case doesn't need make no difference. The
        // two steps after it show that the push was dropped and not merely put off until the body
        // could move again.
        body.SetEnabled(true);
        body.SetIsKinematic(false);
        body.WakeUp();
        Steps(2);
        EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
        EXPECT_EQ(body.GetTransform().Position(), glm::vec3(0, 0, z));
    }
}

// Runs a pooled ball through two spawns. While it waits it is a trigger, kinematic, asleep and
// inactive; each spawn reverses these and pushes the ball in the same frame, before any step has
// seen it solid.
TEST_F(BodyTest, PooledBallSpawnedSolidGetsItsPushInTheFirstStep) {
    GameObject& ball = Ball("Ball", {0, 0, 0}, 0.5f, true);
    auto& body = ball.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetIsKinematic(true);
    body.Sleep();
    ball.SetActive(false);
    for (int spawn = 0; spawn < 2; ++spawn) {
        SCOPED_TRACE(spawn);
        ball.SetActive(true);
        ball.GetTransform().SetPosition({0, 0, 0});
        ball.GetComponent<Collider>()->SetIsTrigger(false);
        body.SetIsKinematic(false);
        body.WakeUp();
        // The push comes last, because a body that is asleep, kinematic or inactive doesn't keep
        // one.
        body.AddForce({0, 0, 100}, ForceMode::Force);
        EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
        Steps(1);
        // 100 * 0.02 = 2 for a mass of 1. On the second spawn the same value also shows that the
        // speed of the first flight is gone, or it would be 4.
        EXPECT_NEAR(body.Velocity().z, 100.0f * 0.02f, 1e-5f);
        EXPECT_EQ(ball.GetComponent<Collider>()->AttachedRigidbody(), &body);
        Steps(1);
        EXPECT_NEAR(body.Velocity().z, 2.0f, 1e-5f) << "once per spawn";
        ball.GetComponent<Collider>()->SetIsTrigger(true);
        body.SetIsKinematic(true);
        body.Sleep();
        ball.SetActive(false);
    }
}

TEST_F(BodyTest, KinematicBodyIgnoresForcesAndGravity) {
    Rigidbody& body = FloatingBody("Body", {0, 3, 0}, 1.0f);
    // Gravity is switched back on, since FloatingBody turns it off and the fall at the end depends
    // on it.
    body.SetUseGravity(true);
    body.SetIsKinematic(true);
    body.AddForce({100, 0, 0}, ForceMode::Impulse);
    Steps(10);
    EXPECT_EQ(body.GetTransform().Position(), glm::vec3(0, 3, 0));
    body.SetIsKinematic(false);
    Steps(10);
    EXPECT_LT(body.GetTransform().Position().y, 3.0f) << "simulated again, it falls";
}

TEST_F(BodyTest, SolidGroundHoldsABallUntilItTurnsTrigger) {
    // The box is 1 high and centred at -0.5, so its top lies at 0 and a ball of radius 0.5 rests
    // with its centre at 0.5.
    GameObject& ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, false);
    auto& groundLog = ground.AddComponent<TriggerRecorder>();
    Rigidbody& ball = Ball("Ball", {0, 2, 0}, 0.5f, false).AddComponent<Rigidbody>();
    Steps(100);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f) << "resting on the ground";
    ground.GetComponent<Collider>()->SetIsTrigger(true);
    // A ball that has come to rest may have gone to sleep, and a sleeping body would not start to
    // fall when its support disappears.
    ball.WakeUp();
    Steps(1);
    EXPECT_THAT(groundLog.names, ElementsAre("Ball")) << "the solid ball now enters the trigger";
    Steps(50);
    EXPECT_LT(ball.GetTransform().Position().y, -2.0f) << "no longer held";
}

TEST_F(BodyTest, TriggerBallTurnedSolidCollides) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, false);
    GameObject& ballObject = Ball("Ball", {0, 2, 0}, 0.5f, true);
    auto& ball = ballObject.AddComponent<Rigidbody>();
    // 40 steps are 0.8 s, in which a free fall covers about 3.2 units: from 2 down to about -1.2.
    Steps(40);
    EXPECT_LT(ball.GetTransform().Position().y, -1.0f) << "a trigger falls through";
    ballObject.GetTransform().SetPosition({0, 2, 0});
    // Moving the transform does not stop the ball, which by now falls at nearly 8 units/s.
    ball.SetVelocity({0, 0, 0});
    ballObject.GetComponent<Collider>()->SetIsTrigger(false);
    Steps(100);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);
}

// The paddle has no motion of its own: it hangs 1 behind the bone and is carried along by it. Its
// front face starts at -0.5 and the target's near side is at 1.0, so they meet after about 30 of
// the 50 steps.
TEST_F(BodyTest, KinematicChildOfAMovedBonePushesWhatItMeets) {
    GameObject& bone = world.CreateObject("Bone");
    GameObject& paddle = Box("Paddle", {0, 0, 0}, {1, 1, 1}, false, &bone.GetTransform());
    paddle.GetTransform().SetLocalPosition({0, 0, -1});
    paddle.AddComponent<Rigidbody>().SetIsKinematic(true);
    Rigidbody& target = FloatingBody("Target", {0, 0, 1.5f}, 1.0f);
    for (int i = 1; i <= 50; ++i) {
        // 0.05 per step of 0.02 s is 2.5 units/s. The solver must take this speed from the change
        // of position for the paddle to push the target along and not just overlap it.
        bone.GetTransform().SetPosition({0, 0, 0.05f * static_cast<float>(i)});
        Steps(1);
        // The step must leave the paddle where its parent puts it.
        EXPECT_NEAR(paddle.GetTransform().Position().z, 0.05f * static_cast<float>(i) - 1.0f, 1e-5f);
    }
    EXPECT_GT(target.GetTransform().Position().z, 2.0f) << "pushed ahead of the paddle";
    EXPECT_GT(target.Velocity().z, 1.0f);
}

TEST_F(BodyTest, FrozenXHoldsThroughARagdollFlight) {
    Box("Ground", {0, -0.5f, 0}, {200, 1, 400}, false);
    // Three capsules tied off-centre, so the joints pull sideways on the main body throughout.
    auto makePart = [&](const std::string& name, const glm::vec3& position) -> Rigidbody& {
        GameObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto& capsule = object.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.2f);
        capsule.SetHeight(0.8f);
        return object.AddComponent<Rigidbody>();
    };
    Rigidbody& hip = makePart("Hip", {0, 2, 0});
    Rigidbody& leg = makePart("Leg", {0.6f, 1.4f, 0});
    Rigidbody& arm = makePart("Arm", {-0.6f, 2.6f, 0.2f});
    auto& knee = leg.GetGameObject().AddComponent<HingeJoint>();
    knee.SetConnectedBody(&hip);
    knee.SetAnchor({-0.3f, 0.3f, 0});
    knee.SetAxis({0, 0, 1});
    knee.SetLimits(-60, 60);
    auto& shoulder = arm.GetGameObject().AddComponent<CharacterJoint>();
    shoulder.SetConnectedBody(&hip);
    shoulder.SetAnchor({0.3f, -0.3f, 0});
    shoulder.SetAxis({1, 0, 0});
    hip.SetConstraints(RigidbodyConstraints::FreezePositionX);
    // The sideways 5 is removed as soon as it is set, because X is frozen; the other two parts of
    // the speed remain.
    hip.SetVelocity({5, 4, 30});
    EXPECT_FLOAT_EQ(hip.Velocity().x, 0.0f);
    // Distance from the knee's anchor, a point fixed to the leg, to the centre of the hip. However
    // the two parts turn, a joint that holds keeps it the same, here about 0.42.
    const float legToHip =
        glm::length(leg.GetTransform().TransformPoint({-0.3f, 0.3f, 0}) - hip.GetTransform().Position());
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        // Checked after each of the 150 steps, since a drift that was corrected later would not
        // show at the end. The assert stops at the first step that fails.
        ASSERT_NEAR(hip.GetTransform().Position().x, 0.0f, 1e-5f) << "step " << i;
    }
    EXPECT_GT(hip.GetTransform().Position().z, 10.0f) << "it flew along the track";
    const float after =
        glm::length(leg.GetTransform().TransformPoint({-0.3f, 0.3f, 0}) - hip.GetTransform().Position());
    EXPECT_NEAR(after, legToHip, 0.05f) << "the knee held the leg on the hip";
    EXPECT_GT(std::abs(leg.GetTransform().Position().x) + std::abs(arm.GetTransform().Position().x), 0.1f)
        << "the limbs, unconstrained, are off the hip's line";
}

// Sleep also throws away the speed. If the upward 3 had been kept, the ball would stand at about
// 5.4 after the last 20 steps, not below 4.5.
TEST_F(BodyTest, SleepStopsABodyAndWakeUpLetsItFall) {
    Rigidbody& body = Ball("Body", {0, 5, 0}, 0.5f, false).AddComponent<Rigidbody>();
    body.SetVelocity({0, 3, 0});
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    Steps(20);
    EXPECT_EQ(body.GetTransform().Position(), glm::vec3(0, 5, 0));
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
    Steps(20);
    EXPECT_LT(body.GetTransform().Position().y, 4.5f) << "about 0.8 down after 0.4 s";
}

TEST_F(BodyTest, PooledBodyIsSwitchedOffAndComesBackAtRest) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, false);
    GameObject& ball = Ball("Ball", {0, 0.5f, 0}, 0.5f, false);
    Rigidbody& body = ball.AddComponent<Rigidbody>();
    // Gives the ball a speed of about 10 units/s along z, so that there is motion to lose when it
    // is switched off.
    body.AddForce({0, 0, 500}, ForceMode::Force);
    Steps(5);
    ball.SetActive(false);
    // The count covers the ball only; the ground has no Rigidbody. Switching the ball off does not
    // change the figure until another step has run.
    EXPECT_EQ(physics.Stats().activeBodies, 1u) << "stats are of the last step";
    Steps(1);
    EXPECT_EQ(physics.Stats().activeBodies, 0u) << "switched off, not simulated";
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 5, 3}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Ground") << "a switched-off body is not hit";
    ball.GetTransform().SetPosition({0, 3, 0});
    ball.SetActive(true);
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
    Steps(100);
    // Had the old speed survived, the ball would have travelled far along z in these 2 seconds.
    EXPECT_NEAR(ball.GetTransform().Position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);
}

// Giving back and spawning again within one frame keeps the Bullet shape when its size stays; a
// changed size or a turned ball must still give the shape that the collider has now.
TEST_F(BodyTest, RespawnedBallHasTheSizeAndPlaceItHasNow) {
    GameObject& ball = Ball("Ball", {0, 1, 0}, 0.5f, false);
    auto& collider = *ball.GetComponent<SphereCollider>();
    Rigidbody& body = ball.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    Steps(1);
    RaycastHit hit;
    // Height of the first surface met by a ray straight down from y = 10, or -100 when there is
    // none, a value no case expects. It also fills the shared hit, which the checks of body and
    // collider read afterwards.
    const auto topAt = [&](float x) {
        return physics.Raycast({x, 10, 0}, {0, -1, 0}, hit) ? hit.point.y : -100.0f;
    };
    EXPECT_NEAR(topAt(0.0f), 1.5f, 1e-3f);

    struct Case {
        float radius;
        glm::vec3 position;
        float degrees;  // the turn it had when given back
    };
    // The first case keeps the radius of 0.5 and the third keeps the 1.0 of the second, while the
    // others change it. The expected tops are 2.5, 2, 4 and 1.25.
    const Case cases[] = {{0.5f, {4, 2, 0}, 70.0f},
                          {1.0f, {8, 1, 0}, 0.0f},
                          {1.0f, {-4, 3, 0}, 135.0f},
                          {0.25f, {0, 1, 0}, 20.0f}};
    for (const Case& c : cases) {
        const glm::vec3 axis = glm::normalize(glm::vec3(1, 2, 0));
        // Turned while still in use, so the ball goes back to the pool with a rotation. A sphere's
        // top doesn't depend on its turn, so a wrong height can only come from a wrong size or
        // place.
        ball.GetTransform().SetRotation(glm::angleAxis(glm::radians(c.degrees), axis));
        collider.SetIsTrigger(true);
        body.SetIsKinematic(true);
        body.Sleep();
        ball.SetActive(false);
        // The radius changes while the ball is inactive, and no step runs between switching it off
        // and on. The physics side has to notice the new size when the ball returns.
        collider.SetRadius(c.radius);
        ball.SetActive(true);
        ball.GetTransform().SetPosition(c.position);
        collider.SetIsTrigger(false);
        body.SetIsKinematic(false);
        body.WakeUp();
        // The ray is cast after a step. Gravity is off, so the ball is still exactly where it was
        // put.
        Steps(1);
        EXPECT_NEAR(topAt(c.position.x), c.position.y + c.radius, 1e-3f) << "radius " << c.radius;
        EXPECT_EQ(hit.rigidbody, &body);
        EXPECT_EQ(hit.collider, &collider);
    }
}

// A refused value leaves the old one in force: the mass stays 2, and the capsule keeps the
// direction 1 that it had from the start.
TEST_F(BodyTest, BadSettingsAreRefusedWithAnErrorLine) {
    LogCapture capture;
    Rigidbody& body = FloatingBody("Body", {0, 0, 0}, 2.0f);
    body.SetMass(0.0f);
    EXPECT_FLOAT_EQ(body.Mass(), 2.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "mass 0"));
    auto& capsule = world.CreateObject("Capsule").AddComponent<CapsuleCollider>();
    capsule.SetDirection(3);
    EXPECT_EQ(capsule.Direction(), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "capsule direction 3"));
}

}  // namespace
}  // namespace engine::physics_test

namespace engine::physics_test {
namespace {

// Uses a world of its own instead of the fixture, which would bring a physics world along.
TEST(BodyWithoutPhysics, ItsCallsDoNothingAndADebugBuildSaysSoOncePerBody) {
    World bare;  // no physics world
    bare.CreateScene("Main", 0);
    auto& object = bare.CreateObject("Lonely");
    auto& body = object.AddComponent<Rigidbody>();
    auto& other = bare.CreateObject("Other").AddComponent<Rigidbody>();
    // Capturing starts after the set-up, so the counts below cover only the calls on the two
    // bodies.
    LogCapture capture;
    body.SetVelocity({1, 0, 0});
    body.AddForce({0, 5, 0}, ForceMode::Impulse);
    other.AddForce({0, 5, 0});
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
#ifdef NDEBUG
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
#else
    // Three calls are made but two lines come out: the second call on "Lonely" is silent, and its
    // line names SetVelocity, the call that came first.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2) << "one line for each body, at its first use";
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "Physics: Rigidbody::SetVelocity on \"Lonely\" has no physics world"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Rigidbody::AddForce on \"Other\""));
#endif
}

// The counterpart of the test above: the world has physics and the body is merely inactive, so its
// calls must not be reported in any build.
TEST_F(BodyTest, ABodyNotYetEnabledInAPhysicsWorldIsNoMistake) {
    GameObject& object = world.CreateObject("Pooled");
    object.SetActive(false);
    auto& body = object.AddComponent<Rigidbody>();
    LogCapture capture;
    body.SetVelocity({1, 0, 0});
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine::physics_test

namespace engine::physics_test {
namespace {

/// A burst of balls (more than a step handles one by one) put down on a floor: each must be held by it
/// from the first step on, which it is only if that step found every ball-floor pair.
class BallBurst : public PhysicsFixture {
protected:
    static constexpr int kBalls = 100;

    BallBurst() {
        Box("Floor", {0, -0.5f, 0}, {40, 1, 40}, false);
        for (int i = 0; i < kBalls; ++i) {
            // The balls are made at the same point, and each is switched off before any step runs,
            // so they never push each other apart.
            GameObject& ball = Ball("Ball" + std::to_string(i), {}, 0.2f, false);
            ball.AddComponent<Rigidbody>();
            ball.SetActive(false);
            balls.push_back(&ball);
        }
        Steps(1);
    }

    // Lays the balls out as 10 by 10, 1 apart and 0.4 thick, so that they touch the floor but not
    // each other. Ball 37, for example, lands at x = 7 - 4.5 = 2.5 and z = 3 - 4.5 = -1.5. Each is
    // switched on first and moved afterwards, so its contact with the floor must be found at the
    // new place.
    void Knock() {
        for (int i = 0; i < kBalls; ++i) {
            balls[static_cast<std::size_t>(i)]->SetActive(true);
            balls[static_cast<std::size_t>(i)]->GetTransform().SetPosition(
                {static_cast<float>(i % 10) - 4.5f, 0.2f, static_cast<float>(i / 10) - 4.5f});
        }
    }

    void GiveBack() {
        for (GameObject* ball : balls) {
            ball->SetActive(false);
        }
    }

    /// After one step every ball is held (a free fall would be at -0.196 units/s by now), and after a
    /// second it still rests on the floor (its centre one radius above it).
    void ExpectAllHeldByTheFloor() {
        Steps(1);
        for (GameObject* ball : balls) {
            EXPECT_GT(ball->GetComponent<Rigidbody>()->Velocity().y, -0.05f) << ball->Name();
        }
        Steps(50);
        for (GameObject* ball : balls) {
            EXPECT_NEAR(ball->GetTransform().Position().y, 0.2f, 0.02f) << ball->Name();
        }
    }

    // Plain pointers to objects that belong to the world; the list only remembers them for reuse.
    std::vector<GameObject*> balls;
};

// Three rounds with the same balls: fresh from the set-up, after a step spent switched off, and
// switched off and on with no step between. In the last round the physics world gets no step in
// which the balls are absent, so contacts left from the old places must not stand in for the new
// ones.
TEST_F(BallBurst, EveryBallIsHeldFromTheFirstStepWhetherItWaitedInThePoolOrCameBackAtOnce) {
    Knock();
    ExpectAllHeldByTheFloor();

    GiveBack();
    Steps(1);  // waited in the pool
    Knock();
    ExpectAllHeldByTheFloor();

    GiveBack();  // and back at once, before any step
    Knock();
    ExpectAllHeldByTheFloor();
}

}  // namespace
}  // namespace engine::physics_test
