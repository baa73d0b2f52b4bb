/*
 * Checks that marked methods of a component are called when an animator enters, leaves or stays in
 * a state. A controller with two states drives the animator, and a recording component notes each
 * call as text, so one vector comparison covers both which methods ran and their order. Each step
 * first advances the animator and then calls StateMachineUpdate, which reacts to the state it
 * finds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "game/tool/anim/AnimatorStateMachineUtil.h"

namespace AnimatorStateMachineUtil {
namespace {

// Two states, A and B; the trigger "Go" moves A to B.
std::shared_ptr<engine::AnimatorController> TwoStates() {
    auto make = [](const char* name) {
        engine::AnimatorState state;
        state.name = name;
        state.fullPath = std::string("Base Layer.") + name;
        // The hash is taken from the full path, the same text that the marks below use, so both
        // sides arrive at the same key.
        state.fullPathHash = engine::AnimatorController::StringToHash(state.fullPath);
        state.loop = true;
        return state;
    };
    engine::AnimatorTransition go;
    // States and triggers are referred to by their position in the vectors passed below.
    go.from = 0;
    go.to = 1;
    go.trigger = 0;
    return std::make_shared<engine::AnimatorController>(std::vector{make("A"), make("B")}, std::vector{go},
                                                        std::vector<std::string>{"Go"}, 0);
}

class Recorder final : public engine::Component, public IStateMethodOwner {
public:
    std::vector<std::string> calls;

    void EnterA() { calls.emplace_back("enter A"); }
    void ExitA(engine::Animator&) { calls.emplace_back("exit A (animator)"); }
    void ExitAPlain() { calls.emplace_back("exit A"); }
    void EnterB(engine::Animator&) { calls.emplace_back("enter B (animator)"); }
    void EnterBPlain() { calls.emplace_back("enter B"); }
    void UpdateB() { calls.emplace_back("update B"); }
    void TwoParameters(engine::Animator&, int) { calls.emplace_back("two parameters"); }

    void DeclareStateMethods(StateMethodTable& table) override {
        // ExitA is listed before ExitAPlain on purpose of order checking: the expected calls come
        // out the other way round, so the grouping by parameter decides, not the listing.
        table.Add(&Recorder::EnterA, StateEnterMethod("Base Layer.A"))
            .Add(&Recorder::ExitA, StateExitMethod("Base Layer.A"))
            .Add(&Recorder::ExitAPlain, StateExitMethod("Base Layer.A"))
            .Add(&Recorder::EnterB, StateEnterMethod("Base Layer.B"))
            // Listed enter first: discovery still binds the update mark before the enter mark.
            .Add(&Recorder::EnterBPlain, StateEnterMethod("Base Layer.B"), StateUpdateMethod("Base Layer.B"))
            .Add(&Recorder::UpdateB, StateUpdateMethod("Base Layer.B"))
            .Add(&Recorder::TwoParameters, StateEnterMethod("Base Layer.B"));
    }
};

class AnimatorStateHooks : public ::testing::Test {
protected:
    AnimatorStateHooks() {
        world.CreateScene("Level", 1);
        auto& object = world.CreateObject("Figure");
        animator = &object.AddComponent<engine::Animator>();
        animator->SetController(TwoStates());
        recorder = &object.AddComponent<Recorder>();
        util = &object.AddComponent<AnimatorStateMachineUtil>();
        // Leaves StateMachineUpdate to the tests, so each recorded call belongs to a known step.
        util->AutoUpdate = false;
    }

    engine::World world;
    // These point at components of the object created in world and own nothing.
    engine::Animator* animator = nullptr;
    Recorder* recorder = nullptr;
    AnimatorStateMachineUtil* util = nullptr;
};

TEST_F(AnimatorStateHooks, ExitRunsBeforeEnterAndTheNewStatesUpdateRunsInTheSameFrame) {
    // A step of zero length is enough to settle the animator in A. The first update then reports A
    // as entered although no state was left.
    animator->Advance(0.0f);
    util->StateMachineUpdate();
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"enter A"});

    recorder->calls.clear();
    animator->SetTrigger("Go");
    animator->Advance(0.1f);
    util->StateMachineUpdate();
    // Within exit and within enter, methods without a parameter run before those taking the
    // animator. The second "enter B" is the update call of EnterBPlain, which carries both marks,
    // and UpdateB follows in listing order.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"exit A", "exit A (animator)", "enter B",
                                                         "enter B (animator)", "enter B", "update B"}));

    recorder->calls.clear();
    util->StateMachineUpdate();  // staying in B: updates only
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"enter B", "update B"}));
}

TEST_F(AnimatorStateHooks, AMethodWithTwoParametersIsIgnored) {
    // The lookup tables are keyed by the signed 32-bit form of the hash.
    const auto hashB = static_cast<std::int32_t>(engine::AnimatorController::StringToHash("Base Layer.B"));
    // Three methods carry the enter mark for B. One lands in each table, by its parameter, and
    // TwoParameters in neither.
    EXPECT_EQ(util->StateHashToEnterMethod[hashB].size(), 1u);
    EXPECT_EQ(util->StateHashToEnterParameterMethod[hashB].size(), 1u);
    EXPECT_EQ(util->HashToAnimString[hashB], "Base Layer.B");
}

TEST(AnimatorStateHooksWithoutMarks, EveryLookupIsEmptyAndUpdatesChangeNothing) {
    engine::World world;
    world.CreateScene("Level", 1);
    auto& object = world.CreateObject("Figure");
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(TwoStates());
    auto& util = object.AddComponent<AnimatorStateMachineUtil>();
    animator.Advance(0.0f);
    util.StateMachineUpdate();
    // The controller does have two states, so this shows that names are collected from marks and
    // not from the controller.
    EXPECT_TRUE(util.HashToAnimString.empty());
    EXPECT_TRUE(util.StateHashToEnterMethod.empty());
    EXPECT_TRUE(util.StateHashToUpdateParameterMethod.empty());
}

}  // namespace
}  // namespace AnimatorStateMachineUtil
