/*
 * Works through PlayerMovePart one frame at a time, comparing positions and speeds with
 * hand-computed steps, and checks the pull gauge of InputControl on its own. No frame loop runs:
 * the fixture starts the input frame, sets the time step and calls OnUpdate itself, in that order.
 * Two parameterised suites put every movement method through a single step, one sideways and one
 * forward. The remaining tests cover drag speed, bounds, the starting press and speed resets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/input/ScriptedPointerBackend.h"
#include "game/control/InputControl.h"
#include "game/control/PlayerMovePart.h"

namespace {

using engine::PointerEventKind;

constexpr float kStep = 0.02f;  // seconds per frame in these tests

class PlayerMoveTest : public ::testing::Test {
protected:
    PlayerMoveTest() {
        auto backend = std::make_unique<engine::ScriptedPointerBackend>();
        // The raw pointer is taken before the move hands ownership to PointerInput; it stays
        // usable for as long as `input` lives.
        script = backend.get();
        input = std::make_unique<engine::PointerInput>(std::move(backend));
        world.GetServices().input = input.get();
        world.CreateScene("Level", 1);
        auto& object = world.CreateObject("Runner");
        object.GetTransform().SetPosition({0, 0, 5});
        part = &object.AddComponent<PlayerMovePart>();
        part->CanMove = true;
        // The sideways speeds expected at this frame length fit minimum + travel x HorMoveSpeedVal
        // / 50, so 50 px gives 0 + 50 x 10 / 50 = 10.
        part->HorMinMoveSpeed = 0.0f;
        part->HorMoveSpeedVal = 10.0f;  // 50 px of travel in a frame: 10 units per second sideways
    }

    /// Queues `kind` at `x` (y fixed) for the next frame, then runs that frame.
    void Frame(PointerEventKind kind, float x, float y = 100.0f, bool horizontal = true) {
        ASSERT_TRUE(script->Add({script->NextFrame(), {kind, {x, y}}}));
        Tick(horizontal);
    }
    // Input and time must be advanced before the part updates, or it would work with the previous
    // frame's finger and step. Without a queued event the finger simply stays as it was.
    void Tick(bool horizontal = true) {
        input->BeginFrame();
        world.GetTime().BeginFrame(kStep);
        part->OnUpdate(horizontal);
    }
    [[nodiscard]] glm::vec3 Position() const { return part->GetGameObject().GetTransform().Position(); }

    engine::World world;
    engine::ScriptedPointerBackend* script = nullptr;
    std::unique_ptr<engine::PointerInput> input;
    PlayerMovePart* part = nullptr;
};

struct MethodCase {
    PlayerMoveMethod method;
    float expected;
};

// The names are indexed by the enum's numeric value, so they must keep its order, and a method
// added to the enum needs a name here too. GoogleTest wants them unique and free of spaces and
// punctuation.
std::string MethodName(const ::testing::TestParamInfo<MethodCase>& info) {
    constexpr const char* kNames[] = {"SetPos",      "Translate",  "Lerp", "Slerp",
                                      "MoveTowards", "SmoothDamp", "Max"};
    return kNames[static_cast<int>(info.param.method)];
}

class SidewaysStep : public PlayerMoveTest, public ::testing::WithParamInterface<MethodCase> {};

// From (0, 0, 5), a drag of 50 px in one frame: speed 10, step 0.2 towards x = 0.2 over 0.02 s.
TEST_P(SidewaysStep, OneFrameOfDragMovesAsHandComputed) {
    part->HorMoveMethod = GetParam().method;
    // Max leaves z at 5, so just the sideways method moves the runner. Slerp's result depends on
    // that z as well.
    part->VerMoveMethod = PlayerMoveMethod::Max;
    // The press only gives the drag its starting point; the 50 px of travel come with the move
    // that follows.
    Frame(PointerEventKind::Down, 100.0f);
    Frame(PointerEventKind::Move, 150.0f);
    EXPECT_FLOAT_EQ(part->HorMoveSpeed, 10.0f);
    EXPECT_NEAR(Position().x, GetParam().expected, 1e-5f);
}

// Slerp ends slightly short of Lerp's 0.04 because it turns from (0, 0, 5) towards (0.2, 0, 5)
// instead of going straight. The angle between them is about 0.03998; a fifth of it is 0.007996,
// and at a length of 5.0008 that gives x = 0.039985.
INSTANTIATE_TEST_SUITE_P(Methods, SidewaysStep,
                         ::testing::Values(MethodCase{PlayerMoveMethod::SetPos, 0.2f},
                                           MethodCase{PlayerMoveMethod::Translate, 0.2f},
                                           MethodCase{PlayerMoveMethod::Lerp, 0.04f},  // 0.2 of the way
                                           MethodCase{PlayerMoveMethod::Slerp, 0.0399847f},
                                           MethodCase{PlayerMoveMethod::MoveTowards, 0.2f},
                                           // omega 100, x 2, k 1/6.8: 0.2 - 0.6 / 6.8
                                           MethodCase{PlayerMoveMethod::SmoothDamp, 0.1117647f},
                                           MethodCase{PlayerMoveMethod::Max, 0.0f}),
                         MethodName);

class ForwardStep : public PlayerMoveTest, public ::testing::WithParamInterface<MethodCase> {};

// From z = 5 at 5 units per second over 0.02 s: a step of 0.1.
TEST_P(ForwardStep, OneFrameMovesAsHandComputed) {
    part->VerMoveMethod = GetParam().method;
    // No pointer event is queued, so there is no drag and x has to stay at 0.
    Tick();
    EXPECT_NEAR(Position().z, GetParam().expected, 1e-5f);
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
}

// Lerp covers speed x time = 0.1 of the 0.1 step, hence 5.01. Slerp agrees with it here because
// both ends lie on the z axis and there is no angle to turn. SmoothDamp is left 0.3 / 6.8 short of
// 5.1, about 5.0559.
INSTANTIATE_TEST_SUITE_P(Methods, ForwardStep,
                         ::testing::Values(MethodCase{PlayerMoveMethod::SetPos, 5.1f},
                                           MethodCase{PlayerMoveMethod::Translate, 5.1f},
                                           MethodCase{PlayerMoveMethod::Lerp, 5.01f},
                                           MethodCase{PlayerMoveMethod::Slerp, 5.01f},
                                           MethodCase{PlayerMoveMethod::MoveTowards, 5.1f},
                                           MethodCase{PlayerMoveMethod::SmoothDamp, 5.1f - 0.3f / 6.8f},
                                           MethodCase{PlayerMoveMethod::Max, 5.0f}),
                         MethodName);

TEST_F(PlayerMoveTest, SidewaysSpeedFollowsTheFingerAndHoldsWhileItRests) {
    part->HorMinMoveSpeed = 15.0f;
    part->HorMoveSpeedVal = 50.0f;  // the defaults: 15 plus the travel in pixels
    Frame(PointerEventKind::Down, 100.0f);
    Frame(PointerEventKind::Move, 220.0f);
    EXPECT_FLOAT_EQ(part->FingerMoveX, 120.0f);
    EXPECT_FLOAT_EQ(part->HorMoveSpeed, 135.0f);
    // A resting finger and a move without sideways travel differ: the first keeps the speed of
    // 135, while the second works it out anew as 15 + 0.
    Tick();  // held, not moved
    EXPECT_FLOAT_EQ(part->FingerMoveX, 0.0f);
    EXPECT_FLOAT_EQ(part->HorMoveSpeed, 135.0f);
    const float x = Position().x;
    Frame(PointerEventKind::Move, 220.0f, 300.0f);  // straight up: no slide, speed back to the minimum
    EXPECT_FLOAT_EQ(part->HorMoveSpeed, 15.0f);
    EXPECT_FLOAT_EQ(Position().x, x);
}

TEST_F(PlayerMoveTest, DraggingPastTheBoundsStopsExactlyAtThem) {
    part->VerMoveMethod = PlayerMoveMethod::Max;
    Frame(PointerEventKind::Down, 100.0f);
    // 9900 px give a speed of 1980 and a step of 39.6 units, far beyond the bound of 4. The second
    // drag repeats this to the left with Translate, which adds a step instead of setting a
    // position.
    Frame(PointerEventKind::Move, 10000.0f);
    EXPECT_FLOAT_EQ(Position().x, 4.0f);
    part->HorMoveMethod = PlayerMoveMethod::Translate;
    Frame(PointerEventKind::Move, -100000.0f);
    EXPECT_FLOAT_EQ(Position().x, -4.0f);
}

TEST_F(PlayerMoveTest, WithoutHorizontalControlItAdvancesButNeverSlides) {
    Frame(PointerEventKind::Down, 100.0f, 100.0f, false);
    Frame(PointerEventKind::Move, 200.0f, 100.0f, false);
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    // The speed is still worked out from the 100 px of travel, 100 x 10 / 50 = 20; it is just not
    // applied to x. Both frames advance by 0.1, which gives 5.2.
    EXPECT_FLOAT_EQ(part->HorMoveSpeed, 20.0f);
    EXPECT_NEAR(Position().z, 5.2f, 1e-5f);
}

TEST_F(PlayerMoveTest, ClickStartWaitsForThePressAndMovesOnThatFrame) {
    part->CanMove = false;
    part->ClickStart = true;
    int started = 0;
    part->StartMove = [&] { ++started; };
    // Without a press the part neither moves nor calls StartMove. The press then calls it once,
    // swaps the two flags and takes the 0.1 step within the same update.
    Tick();
    EXPECT_FLOAT_EQ(Position().z, 5.0f);
    Frame(PointerEventKind::Down, 100.0f);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(part->CanMove);
    EXPECT_FALSE(part->ClickStart);
    EXPECT_NEAR(Position().z, 5.1f, 1e-5f);
}

TEST_F(PlayerMoveTest, ResetSpeedRestoresTheSpeedItWasCreatedWith) {
    // Zero is a real speed that stops the runner, while a negative value asks for the original 5,
    // so the two must not be treated alike.
    part->ResetSpeed(0.0f);
    Tick();
    EXPECT_FLOAT_EQ(Position().z, 5.0f);
    part->ResetSpeed(-1.0f);
    EXPECT_FLOAT_EQ(part->MoveSpeed, 5.0f);
}

TEST(InputControlTest, PullDownIsAFractionOfTheBorderAndUpwardsCountsNothing) {
    InputControl gauge(200.0f, 0.3f);
    // Starting at -1, a value none of the checks expect, shows that the handler really ran.
    float reported = -1.0f;
    float threshold = -1.0f;
    gauge.HandlerMoveYOffsetEvent = [&](float power, float touchThreshold) {
        reported = power;
        threshold = touchThreshold;
    };
    gauge.TouchDown({50, 500});
    // Moving from y = 500 to 450 is a pull of 50, and 50 / 200 = 0.25 is reported along with the
    // unchanged threshold. Going to 600 lies on the other side of the start and reports 0, not
    // -0.5.
    gauge.TouchMoving({50, 450});
    EXPECT_FLOAT_EQ(gauge.TouchOffset(), 50.0f);
    EXPECT_FLOAT_EQ(reported, 0.25f);
    EXPECT_FLOAT_EQ(threshold, 0.3f);
    gauge.TouchMoving({50, 600});
    EXPECT_FLOAT_EQ(reported, 0.0f);
}

}  // namespace
