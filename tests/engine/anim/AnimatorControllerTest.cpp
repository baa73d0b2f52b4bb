/*
 * Checks that an animator controller is read from JSON into states, transitions and triggers, and
 * that a faulty one is refused as a whole. Two tests load files through a fixture with the
 * animation kinds registered, so clip paths resolve through the same resources. The third parses
 * short documents directly and looks for the matching error line. States and triggers are found by
 * name and handled as indexes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimAssetKinds.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

class AnimatorControllerTest : public ::testing::Test {
protected:
    AnimatorControllerTest() { RegisterAnimAssetKinds(resources); }
    // Has to come before resources, whose constructor takes it.
    MainThreadQueue completions;
    Resources resources{std::string(MARBLEMOB_TEST_ASSETS) + "/Resources", completions};
};

TEST_F(AnimatorControllerTest, LoadsStatesTransitionsAndTriggersWithSharedClips) {
    auto controller = resources.Load<AnimatorController>("Anim/Figure");
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->States().size(), 4u);
    EXPECT_EQ(controller->DefaultState(), controller->FindState("Idle"));
    // FindState gives a signed index into States(), hence the cast before it is used as a
    // subscript.
    const auto& run = controller->States()[static_cast<std::size_t>(controller->FindState("Run_1"))];
    EXPECT_FLOAT_EQ(run.speed, 2.0f);
    EXPECT_TRUE(run.loop);  // from the clip
    EXPECT_EQ(run.fullPath, "Base Layer.Run_1");
    EXPECT_EQ(run.fullPathHash, AnimatorController::StringToHash("Base Layer.Run_1"));
    EXPECT_EQ(run.clip, resources.Load<AnimationClip>("Anim/Wave"));  // one copy, through the cache
    EXPECT_FALSE(controller->States()[static_cast<std::size_t>(controller->FindState("Attack_1"))].loop);
    EXPECT_EQ(controller->States()[static_cast<std::size_t>(controller->FindState("Rest"))].clip, nullptr);
    // Only "not negative" is checked, so the order of the triggers in the file may change; an
    // unknown name gives -1.
    EXPECT_GE(controller->FindTrigger("Run_1"), 0);
    EXPECT_GE(controller->FindTrigger("Attack_1"), 0);
    EXPECT_GE(controller->FindTrigger("Run_2"), 0);
    EXPECT_EQ(controller->FindTrigger("Run_5"), -1);
    EXPECT_EQ(controller->AnyStateTransitions().size(), 1u);
    // A transition without a trigger holds kAtClipEnd in place of a trigger index: it is taken
    // when the clip has run out.
    EXPECT_EQ(controller->TransitionsFrom(controller->FindState("Attack_1"))[0].trigger,
              AnimatorTransition::kAtClipEnd);
}

// One state without its clip is enough to get null; the error names both the state and the path.
TEST_F(AnimatorControllerTest, MissingClipFailsTheWholeController) {
    LogCapture capture;
    EXPECT_EQ(resources.Load<AnimatorController>("Anim/Bad/MissingClip"), nullptr);
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "state \"Idle\": no animation clip at \"Anim/NoSuchClip\""));
}

TEST_F(AnimatorControllerTest, BadDocumentsGiveAnErrorLineAndNoController) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    // "*" stands for any state in "from", which is why a state may not take that name and why such
    // a transition must have a trigger.
    const Case cases[] = {
        {R"({"states": []})", "\"states\" must be a non-empty array"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "two states are named \"A\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "trigger": "T"}]})",
         "no state named \"B\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A"}]})",
         "from any state needs a \"trigger\""},
        {R"({"states": [{"name": "A", "speed": -1}]})", "\"speed\" must be a number"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "no state named \"B\""},
        {R"({"states": [{"name": "*"}]})", "reserved"},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        // No clip loader is passed; none of these documents names a clip, so the faults tested are
        // in the controller alone.
        EXPECT_EQ(
            AnimatorController::FromJson(nlohmann::json::parse(c.json), "AnimatorController 'X'", nullptr),
            nullptr)
            << c.json;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "AnimatorController 'X'")) << c.json;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.fragment)) << c.json;
    }
}

}  // namespace
}  // namespace engine
