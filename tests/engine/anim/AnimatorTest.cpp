/*
 * Tests how an animator plays the states of a controller: posing bones, switching by trigger or
 * call, firing clip events and telling listeners. The fixture builds a small figure whose object
 * names match the clip's bone paths and gives it the controller from the test assets. Most tests
 * move time by calling Advance themselves, so results can be worked out by hand. The last group
 * runs the same figure through a frame loop and the animator system, where time scale and enabling
 * decide who moves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimAssetKinds.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/FieldReader.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using testing::ElementsAre;

constexpr float kTolerance = 1e-4f;

// Handles "Attack" and counts it; true tells the animator that the event found a handler.
class Fighter final : public Component, public IAnimationEventReceiver {
public:
    int attacks = 0;
    void Attack() { ++attacks; }
    bool OnAnimationEvent(std::string_view name) override {
        if (name == "Attack") {
            Attack();
            return true;
        }
        return false;
    }
};

// Records the events it hears but handles none, so the animator still sees them as unhandled
// unless another component takes them.
class Bystander final : public Component, public IAnimationEventReceiver {
public:
    std::vector<std::string> heard;
    bool OnAnimationEvent(std::string_view name) override {
        heard.emplace_back(name);
        return false;
    }
};

// Runs a function chosen by the test inside the event call, to change the animator while it is in
// the middle of an update.
class Reactor final : public Component, public IAnimationEventReceiver {
public:
    std::function<void()> onAttack;
    bool OnAnimationEvent(std::string_view name) override {
        if (name == "Attack" && onAttack) {
            onAttack();
            return true;
        }
        return false;
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    // The kinds are registered before Load needs them. Hips below Figure and Arm below Hips give
    // the path "Hips/Arm" that the clip's curve uses; the figure's own name is not part of it.
    AnimatorTest() {
        RegisterAnimAssetKinds(resources);
        world.GetServices().resources = &resources;
        world.CreateScene("Level", 1);
        figure = &world.CreateObject("Figure");
        hips = &world.CreateObject("Hips", &figure->GetTransform()).GetTransform();
        arm = &world.CreateObject("Arm", hips).GetTransform();
        animator = &figure->AddComponent<Animator>();
        animator->SetController(resources.Load<AnimatorController>("Anim/Figure"));
    }

    // Gives "(none)" when there is no current state, so a comparison fails with readable text
    // instead of a null dereference.
    [[nodiscard]] std::string StateName() const {
        return animator->CurrentState() ? animator->CurrentState()->name : std::string("(none)");
    }

    LogCapture log;  // every line of an animator test is asserted or expected noise, never printed
    MainThreadQueue completions;
    Resources resources{std::string(MARBLEMOB_TEST_ASSETS) + "/Resources", completions};
    // Declared after resources, so the world is destroyed first, while the pointer in its services
    // is still good.
    World world;
    GameObject* figure = nullptr;
    Transform* hips = nullptr;
    Transform* arm = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, DefaultStatePosesTheBonesByPath) {
    animator->Advance(0.5f);
    EXPECT_EQ(StateName(), "Idle");
    EXPECT_NEAR(glm::distance(arm->LocalPosition(), glm::vec3(0.5f, 0, 0)), 0.0f, kTolerance);
    EXPECT_NEAR(glm::distance(hips->LocalPosition(), glm::vec3(0, 1.5f, 0)), 0.0f, kTolerance);
    EXPECT_NEAR(glm::degrees(glm::angle(arm->LocalRotation())), 22.5f, 0.01f);
    // World position: the hips at height 1.5 plus the arm's own offset of 0.5 along x.
    EXPECT_NEAR(glm::distance(arm->Position(), glm::vec3(0.5f, 1.5f, 0)), 0.0f, kTolerance);
}

TEST_F(AnimatorTest, LoopingClipWrapsAroundItsEnd) {
    animator->Advance(1.5f);
    animator->Advance(1.0f);  // 2.5 s into a 2 s loop
    // State time wraps, 2.5 - 2 = 0.5, while normalized time keeps counting passes: 2.5 / 2 =
    // 1.25.
    EXPECT_NEAR(animator->StateTime(), 0.5f, kTolerance);
    EXPECT_NEAR(animator->NormalizedTime(), 1.25f, kTolerance);
    EXPECT_NEAR(glm::distance(arm->LocalPosition(), glm::vec3(0.5f, 0, 0)), 0.0f, kTolerance);
}

TEST_F(AnimatorTest, NonLoopingClipHoldsItsLastPoseThenLeavesAtItsEnd) {
    // An update of zero length enters the default state without moving time, so that Play then
    // switches away from it.
    animator->Advance(0.0f);
    animator->Play("Attack_1");
    // Five seconds into a one-second clip stop at 1.0. The state is not left in the same update,
    // so the last pose is shown at least once.
    animator->Advance(5.0f);
    EXPECT_EQ(StateName(), "Attack_1");
    EXPECT_FLOAT_EQ(animator->StateTime(), 1.0f);
    EXPECT_NEAR(glm::degrees(glm::angle(arm->LocalRotation())), 90.0f, 0.01f);
    animator->Advance(0.1f);  // the transition without trigger, at the clip's end
    EXPECT_EQ(StateName(), "Rest");
}

TEST_F(AnimatorTest, TriggerSwitchesStateOnceAndIsConsumed) {
    animator->Advance(0.1f);
    animator->SetTrigger("Run_1");
    EXPECT_TRUE(animator->IsTriggerSet("Run_1"));
    animator->Advance(0.1f);
    EXPECT_EQ(StateName(), "Run_1");
    EXPECT_FALSE(animator->IsTriggerSet("Run_1"));
    EXPECT_NEAR(animator->StateTime(), 0.2f, kTolerance);  // the new state plays this update, at its speed 2
}

TEST_F(AnimatorTest, ResetTriggerCancelsASwitch) {
    // No update runs between the two calls, so the trigger is gone before a transition could look
    // at it.
    animator->SetTrigger("Run_1");
    animator->ResetTrigger("Run_1");
    animator->Advance(0.1f);
    EXPECT_EQ(StateName(), "Idle");
}

TEST_F(AnimatorTest, TriggerWithoutATransitionHereWaitsUntilOneUsesIt) {
    animator->Advance(0.0f);
    animator->Play("Rest");
    animator->SetTrigger("Run_1");  // only Idle leaves by Run_1
    animator->Advance(0.1f);
    EXPECT_EQ(StateName(), "Rest");
    EXPECT_TRUE(animator->IsTriggerSet("Run_1"));
    // Back in Idle, the trigger set earlier is still waiting, so the next update takes the
    // transition without a new SetTrigger.
    animator->Play("Idle");
    animator->Advance(0.1f);
    EXPECT_EQ(StateName(), "Run_1");
}

TEST_F(AnimatorTest, AnyStateTransitionFiresOncePerTrigger) {
    int attackEntries = 0;
    // The comparison adds 1 for Attack_1 and 0 for other states.
    animator->AddStateEnteredListener(
        [&](const AnimatorState& state) { attackEntries += state.name == "Attack_1"; });
    animator->SetTrigger("Attack_1");
    for (int i = 0; i < 5; ++i) {
        animator->Advance(0.1f);
    }
    EXPECT_EQ(attackEntries, 1);
    // Five updates of 0.1 s give 0.5, so the first one already switched and none restarted the
    // state. A trigger left set could fire again from Attack_1 itself, as the transition starts
    // from any state.
    EXPECT_NEAR(animator->StateTime(), 0.5f, kTolerance);
}

TEST_F(AnimatorTest, UnknownTriggerOrStateIsReportedAndChangesNothing) {
    animator->SetTrigger("Run_9");
    animator->Play("Fly");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetTrigger 'Run_9': the controller has no such trigger"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Play 'Fly': the controller has no such state"));
    animator->Advance(0.1f);
    EXPECT_EQ(StateName(), "Idle");
}

TEST_F(AnimatorTest, SpeedScalesPlayback) {
    struct Case {
        float animatorSpeed;
        const char* state;
        float expectedTime;
    };
    // The expected time is 0.4 s times both speeds: Run_1 at 0.5 gives 0.4 * 0.5 * 2 = 0.4. A
    // negative animator speed counts as 0, so playback does not run backwards.
    for (const Case& c :
         {Case{1.0f, "Idle", 0.4f}, Case{0.0f, "Idle", 0.0f}, Case{0.5f, "Idle", 0.2f},
          Case{0.5f, "Run_1", 0.4f}, Case{-3.0f, "Idle", 0.0f}, Case{1.0f / 12.0f, "Idle", 0.4f / 12}}) {
        animator->Advance(0.0f);
        // Play restarts a state that is already current. The cases share one animator, so without
        // this the time of one case would run on into the next.
        animator->Play(c.state);
        animator->SetSpeed(c.animatorSpeed);
        animator->Advance(0.4f);
        EXPECT_NEAR(animator->StateTime(), c.expectedTime, kTolerance) << c.animatorSpeed << " " << c.state;
    }
    // The last case left Idle slightly past its start. At speed 0 the pose for time 0 must still
    // be written to the bones.
    animator->SetSpeed(0.0f);
    animator->Play("Idle");
    animator->Advance(0.4f);
    EXPECT_NEAR(glm::distance(arm->LocalPosition(), glm::vec3(0, 0, 0)), 0.0f,
                kTolerance);  // start pose held
}

TEST_F(AnimatorTest, EventsFireOncePerPassAtTheirTime) {
    auto& listener = figure->AddComponent<Bystander>();
    struct Step {
        float seconds;
        std::size_t heardAfter;
    };
    // The event sits at 0.5 s of a 2 s loop.
    for (const Step& step :
         {Step{0.25f, 0}, Step{0.25f, 1}, Step{1.0f, 1}, Step{0.9f, 1}, Step{0.2f, 2}, Step{4.0f, 4}}) {
        // Running totals are 0.25, 0.5, 1.5, 2.4, 2.6 and 6.6 s. The event is due at 0.5, 2.5, 4.5
        // and 6.5, so landing exactly on 0.5 counts, and the last step fires twice because it
        // crosses two passes.
        animator->Advance(step.seconds);
        EXPECT_EQ(listener.heard.size(), step.heardAfter) << "after " << animator->NormalizedTime();
    }
    EXPECT_THAT(listener.heard, testing::Each(std::string("Step")));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);  // nobody handles "Step": said once, not per pass
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no component handles the animation event 'Step'"));
}

TEST_F(AnimatorTest, FrameJumpingPastAnEventStillFiresItOnce) {
    auto& listener = figure->AddComponent<Bystander>();
    // One update jumps from 0 to 1.9 s. The event at 0.5 is found by the span crossed, not by the
    // time landed on.
    animator->Advance(1.9f);
    EXPECT_EQ(listener.heard.size(), 1u);
}

TEST_F(AnimatorTest, EventCallsTheNamedMethodOnTheObjectsComponents) {
    auto& fighter = figure->AddComponent<Fighter>();
    auto& bystander = figure->AddComponent<Bystander>();
    auto& otherFighter = world.CreateObject("Elsewhere").AddComponent<Fighter>();
    animator->Advance(0.0f);
    animator->Play("Attack_1");
    // One second at a twelfth of the speed reaches about 0.083 s; the next second at 0.6 adds 0.6
    // and ends at about 0.683, past the event.
    animator->SetSpeed(1.0f / 12.0f);
    animator->Advance(1.0f);
    EXPECT_EQ(fighter.attacks, 0);  // the wind-up has not reached 0.6 s
    animator->SetSpeed(0.6f);
    animator->Advance(1.0f);
    EXPECT_EQ(fighter.attacks, 1);
    // The bystander hears the event although the fighter handled it: returning true does not keep
    // it from the object's other components. The fighter on another object hears nothing.
    EXPECT_THAT(bystander.heard, ElementsAre("Attack"));
    EXPECT_EQ(otherFighter.attacks, 0);
    animator->Advance(1.0f);
    EXPECT_EQ(fighter.attacks, 1);  // a clip that does not loop fires once
}

TEST_F(AnimatorTest, EventMaySwitchStateOrControllerMidUpdate) {
    auto& reactor = figure->AddComponent<Reactor>();
    animator->Advance(0.0f);
    animator->Play("Attack_1");
    reactor.onAttack = [&] { animator->Play("Idle"); };
    animator->Advance(0.7f);  // the event at 0.6 s switches; the rest of this frame is not played
    EXPECT_EQ(StateName(), "Idle");
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.0f);

    const auto clips = [&](std::string_view path) { return resources.Load<AnimationClip>(path); };
    // The animator is the only owner of this controller: swapping it must not free states in use.
    animator->SetController(AnimatorController::FromJson(
        nlohmann::json::parse(R"({"states": [{"name": "Strike", "clip": "Anim/Attack"}]})"), "test", clips));
    auto replacement = AnimatorController::FromJson(
        nlohmann::json::parse(R"({"states": [{"name": "Solo"}]})"), "test", nullptr);
    reactor.onAttack = [&] { animator->SetController(replacement); };
    // Strike is the only state and so the default; this update enters it, passes the event at 0.6
    // s and swaps the controller from within.
    animator->Advance(0.7f);
    // The new controller's default state is entered by this later update.
    animator->Advance(0.1f);
    EXPECT_EQ(StateName(), "Solo");
}

TEST_F(AnimatorTest, StateListenersHearExitBeforeEnter) {
    std::vector<std::string> journal;
    animator->AddStateExitedListener(
        [&](const AnimatorState& state) { journal.push_back("exit " + state.fullPath); });
    // The id is kept because removal goes by id, not by function.
    const auto enterId = animator->AddStateEnteredListener(
        [&](const AnimatorState& state) { journal.push_back("enter " + state.name); });
    animator->Advance(0.1f);
    animator->SetTrigger("Run_1");
    animator->Advance(0.1f);
    animator->RemoveStateListener(enterId);
    // Play tells the listeners at once, with no update needed. With the enter listener removed,
    // only the exit from Run_1 is added to the journal.
    animator->Play("Rest");
    EXPECT_THAT(journal,
                ElementsAre("enter Idle", "exit Base Layer.Idle", "enter Run_1", "exit Base Layer.Run_1"));
}

TEST_F(AnimatorTest, ListenerMaySwitchStateAgain) {
    animator->AddStateEnteredListener([&](const AnimatorState& state) {
        if (state.name == "Rest") {
            animator->Play("Idle");
        }
    });
    animator->Advance(0.0f);
    // The listener calls Play from inside this Play. The inner call wins, and Idle's own entry
    // does not match "Rest", so the chain ends there.
    animator->Play("Rest");
    EXPECT_EQ(StateName(), "Idle");
}

TEST_F(AnimatorTest, MissingBoneIsReportedAndTheRestStillPlays) {
    world.Destroy(arm->GetGameObject());
    // Destroy only marks the object; the flush removes it, so that Rebind looks for a bone that is
    // really gone.
    world.FlushDestroyed();
    log.Clear();
    animator->Rebind();
    animator->Advance(0.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "animates 'Hips/Arm', which is not below it"));
    EXPECT_NEAR(glm::distance(hips->LocalPosition(), glm::vec3(0, 1.5f, 0)), 0.0f, kTolerance);
}

TEST_F(AnimatorTest, DestroyedBoneAfterBindingIsSkipped) {
    animator->Advance(0.1f);
    world.Destroy(arm->GetGameObject());
    world.FlushDestroyed();
    // 0.1 + 0.4 = 0.5 s, the same moment as in the default pose test, so the hips must again stand
    // at 1.5 although the arm's curve has lost its target.
    animator->Advance(0.4f);
    EXPECT_NEAR(glm::distance(hips->LocalPosition(), glm::vec3(0, 1.5f, 0)), 0.0f, kTolerance);
}

TEST_F(AnimatorTest, SceneFieldsSetControllerAndSpeed) {
    auto& other = world.CreateObject("Other").AddComponent<Animator>();
    const auto fields = nlohmann::json::parse(R"({"controller": {"resource": "Anim/Figure"}, "speed": 0.6})");
    FieldReader reader(fields, nullptr, &resources, "Other");
    other.ReadFields(reader);
    EXPECT_EQ(reader.ErrorCount(), 0);
    // The same pointer, not an equal copy: the resource cache gives one controller to both
    // animators, so play state has to live in the animator.
    EXPECT_EQ(other.Controller(), animator->Controller());
    EXPECT_FLOAT_EQ(other.Speed(), 0.6f);
}

// The base fixture is built first, so its animator is already enabled when the system is created.
class AnimatorSystemTest : public AnimatorTest {
protected:
    FrameLoop loop{world};
    AnimatorSystem system{world};
    AnimatorSystemTest() { loop.AddSystem(system); }
};

TEST_F(AnimatorSystemTest, AdvancesEnabledAnimatorsByGameTime) {
    EXPECT_EQ(system.AnimatorCount(), 1u);  // adopted: it was enabled before the system existed
    loop.RunFrame(0.1f);
    loop.RunFrame(0.1f);
    EXPECT_NEAR(animator->StateTime(), 0.2f, kTolerance);
    world.GetTime().SetTimeScale(0.5f);
    // At half time scale this frame adds 0.05 s: 0.2 + 0.05 = 0.25.
    loop.RunFrame(0.1f);
    EXPECT_NEAR(animator->StateTime(), 0.25f, kTolerance);
}

TEST_F(AnimatorSystemTest, TimeScaleZeroPauses) {
    auto& fighter = figure->AddComponent<Fighter>();
    // Enters the default state first, so Play switches from a running animator.
    loop.RunFrame(0.1f);
    animator->Play("Attack_1");
    world.GetTime().SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) {
        loop.RunFrame(0.1f);
    }
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.0f);
    EXPECT_EQ(fighter.attacks, 0);
    world.GetTime().SetTimeScale(1.0f);
    // Seven frames of 0.1 s pass the event at 0.6 s. Had the ten paused frames counted, the clip
    // would have run out and the attack would have come too early.
    for (int i = 0; i < 7; ++i) {
        loop.RunFrame(0.1f);
    }
    EXPECT_EQ(fighter.attacks, 1);
}

TEST_F(AnimatorSystemTest, DisabledOrDestroyedAnimatorsLeaveTheSystem) {
    auto& second = world.CreateObject("Second").AddComponent<Animator>();
    second.SetController(animator->Controller());
    EXPECT_EQ(system.AnimatorCount(), 2u);
    animator->SetEnabled(false);
    // The animator was disabled before its first frame, so it stays at 0 while the second one
    // moves on.
    loop.RunFrame(0.1f);
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.0f);
    EXPECT_NEAR(second.StateTime(), 0.1f, kTolerance);
    EXPECT_EQ(system.AnimatorCount(), 1u);
    world.Destroy(second.GetGameObject());
    // Destruction is carried out during the frame, and the destroyed animator has left the system
    // by its end.
    loop.RunFrame(0.1f);
    EXPECT_EQ(system.AnimatorCount(), 0u);
    animator->SetEnabled(true);
    // Enabling joins the system again; playback begins at 0 and gains only this frame's 0.1 s.
    loop.RunFrame(0.1f);
    EXPECT_NEAR(animator->StateTime(), 0.1f, kTolerance);
}

}  // namespace
}  // namespace engine
