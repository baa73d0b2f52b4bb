/*
 * Checks a mixed set of static helpers: tolerant comparison, text splitting, shuffling, walks over
 * object trees, saved tags, layers and canvas orders, animation events and visibility. Several of
 * them take no world, preferences or camera as an argument and find these through the world that
 * exists at the time. For that reason the tests concerned create a local engine::World and set up
 * its services before calling a helper. Where a helper reports bad input, a LogCapture in a narrow
 * scope counts the errors of just those calls.
 */
#include "engine/anim/AnimAssetKinds.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/HelperFunc.h"

#include <gtest/gtest.h>

#include <random>

namespace game {
namespace {

TEST(HelperFuncTools, IsEqualWithinAToleranceOrABand) {
    // The distance is about 0.067 here and within 0.1; in the next line it is about 0.117 and
    // outside.
    EXPECT_TRUE(HelperFunc::IsEqual(1.4f, 1.3333334f, 0.1f));
    EXPECT_FALSE(HelperFunc::IsEqual(1.45f, 1.3333334f, 0.1f));
    // With four arguments the distance has to lie between the last two. Here |5 - 3| = 2 meets the
    // upper end of 1 to 2, the next line meets the lower end of 2 to 3, and the 0.2 of the last
    // line falls short of 0.5.
    EXPECT_TRUE(HelperFunc::IsEqual(5.0f, 3.0f, 1.0f, 2.0f));
    EXPECT_TRUE(HelperFunc::IsEqual(3.0f, 5.0f, 2.0f, 3.0f)) << "both ends included";
    EXPECT_FALSE(HelperFunc::IsEqual(3.2f, 3.0f, 0.5f, 1.0f));
}

TEST(HelperFuncTools, IsIn2DRectMeasuresDownFromTheTopLeftCorner) {
    const struct {
        glm::vec2 pos;
        bool inside;
    } cases[] = {{{2, 5}, true}, {{2, 11}, false}, {{6, 5}, false},
                 {{0, 0}, true}, {{5, 10}, true},  {{2, -0.1f}, false}};
    // The corner (0, 10) with width 5 and height 10 covers x from 0 to 5 and y from 0 to 10, edges
    // included. So (5, 10) is inside, while (2, 11) is above the top edge and (2, -0.1) below the
    // bottom one.
    for (const auto& c : cases) {
        EXPECT_EQ(HelperFunc::IsIn2DRect(c.pos, {0, 10}, 5, 10), c.inside) << c.pos.x << ", " << c.pos.y;
    }
}

TEST(HelperFuncTools, SplitsTextIntoNumbersTextsAndVectors) {
    EXPECT_EQ(HelperFunc::GetIntLists("1|22|-3", '|'), (std::vector<int>{1, 22, -3}));
    EXPECT_TRUE(HelperFunc::GetIntLists("", '|').empty());
    {
        engine::LogCapture capture;
        // One unreadable part discards the whole list: neither the 1 nor the 3 survives, and a
        // single error is logged.
        EXPECT_TRUE(HelperFunc::GetIntLists("1|x|3", '|').empty());
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
    }
    // The empty part between two separators is kept, so positions in the result match those in the
    // text.
    EXPECT_EQ(HelperFunc::GetStrLists("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    // More lenient than the integer list: the unreadable second part becomes 0 and the fourth part
    // is ignored.
    EXPECT_EQ(HelperFunc::GetVector3("1.5,x,-2,9", ','), glm::vec3(1.5f, 0.0f, -2.0f));
    // Cuts at the last separator and drops all that follows it; a text without the separator comes
    // back whole.
    EXPECT_EQ(HelperFunc::RemoveLastChar("a.b.c", "."), "a.b");
    EXPECT_EQ(HelperFunc::RemoveLastChar("abc", "."), "abc");
    EXPECT_EQ(HelperFunc::GetString({{"a", "1"}, {"b", "2"}}), "a=1;b=2;");
}

TEST(HelperFuncTools, RandomSortKeepsTheElementsAndNeverDrawsTheLastPosition) {
    std::mt19937 rng(7);
    std::vector<int> list{1, 2, 3, 4, 5, 6};
    HelperFunc::RandomSort(list, rng);
    // Equal contents after sorting mean that the shuffle only moved elements and neither lost nor
    // doubled one.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Two elements: position 0 swaps with 0 (no-op), position 1 with 0: always reversed.
    std::vector<int> pair{1, 2};
    // The generator has already been advanced by the first shuffle, which does not matter here:
    // each position has just one candidate to swap with.
    HelperFunc::RandomSort(pair, rng);
    EXPECT_EQ(pair, (std::vector<int>{2, 1}));
}

TEST(HelperFuncTools, RandomSortWithTheWorldsNumbersRepeatsForOneSeed) {
    // Each call builds and discards its own world, so two runs have nothing in common but the
    // seed.
    const auto shuffled = [](std::uint64_t seed) {
        engine::World world;
        world.GetRandom().Reseed(seed);
        std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
        // The overload without a generator draws from the random numbers of the world created
        // above.
        HelperFunc::RandomSort(list);
        return list;
    };
    const auto first = shuffled(11);
    EXPECT_EQ(shuffled(11), first);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_NE(first, sorted) << "the seed is fixed: this shuffle moves elements";
}

TEST(HelperFuncTools, ChildComponentsComeDepthFirstAndChildrenAreDestroyedLastFirst) {
    engine::World world;
    world.CreateScene("Tools");
    auto& root = world.CreateObject("Root");
    auto& a = world.CreateObject("A", &root.GetTransform());
    auto& a1 = world.CreateObject("A1", &a.GetTransform());
    auto& b = world.CreateObject("B", &root.GetTransform());
    // The root gets the component too, so a result of 3 and not 4 shows that the starting object
    // is left out. The tree is Root with A and B, and A1 below A: depth first gives A, A1, B,
    // where level by level would give A, B, A1.
    for (engine::GameObject* object : {&root, &a, &a1, &b}) {
        object->AddComponent<engine::ui::RectTransform>();
    }
    const auto found = HelperFunc::GetChildComponentList<engine::ui::RectTransform>(&root.GetTransform());
    ASSERT_EQ(found.size(), 3u) << "the descendants only";
    EXPECT_EQ(found[0], a.GetComponent<engine::ui::RectTransform>());
    EXPECT_EQ(found[1], a1.GetComponent<engine::ui::RectTransform>());
    EXPECT_EQ(found[2], b.GetComponent<engine::ui::RectTransform>());
    // The Ref turns false once its object is destroyed, which can be tested safely; the plain
    // reference a must not be touched after the flush.
    engine::Ref<engine::GameObject> aRef(&a);
    HelperFunc::DestroyChilds(&root.GetTransform());
    // Pending destructions are carried out here, so the checks have to come after it.
    world.FlushDestroyed();
    EXPECT_FALSE(aRef);
    EXPECT_EQ(root.GetTransform().ChildCount(), 0);
}

TEST(HelperFuncTools, TagsAndTodayValuesLiveInThePreferences) {
    {
        // Declared before the world, which keeps only a pointer to it. Locals are destroyed in
        // reverse order, so the preferences outlive the world.
        auto prefs = engine::Preferences::InMemory();
        engine::Preferences* preferences = &prefs;
        engine::World world;
        world.GetServices().preferences = preferences;
        EXPECT_FALSE(HelperFunc::HasTag("Seen"));
        HelperFunc::AddTag("Seen");
        EXPECT_TRUE(HelperFunc::HasTag("Seen"));
        EXPECT_FALSE(HelperFunc::HasAddTodayTag("Daily"));
        HelperFunc::AddTodayTag("Daily");
        EXPECT_TRUE(HelperFunc::HasAddTodayTag("Daily"));
        (void)preferences->SetString("Odd", "not-a");
        HelperFunc::AddTodayTag("Odd");
        EXPECT_EQ(preferences->GetString("Odd"), "not-a") << "a text of two parts is left alone";
        // A key without a value for today reads as the text "0", not as an empty one.
        EXPECT_EQ(HelperFunc::GetTodaySaveValue("Gift"), "0");
        HelperFunc::AddTodaySaveValue("Gift", "3");
        EXPECT_EQ(HelperFunc::GetTodaySaveValue("Gift"), "3");
        (void)preferences->SetString("Gift", "2001-1-1-3");
        // The stored text is a date followed by the value. The date 2001-1-1 is not today, so the
        // 3 behind it is not returned.
        EXPECT_EQ(HelperFunc::GetTodaySaveValue("Gift"), "0") << "another day's value";
    }
}

TEST(HelperFuncTools, LayersAndSortingOrdersReachEveryDescendant) {
    engine::World world;
    world.CreateScene("Tools");
    auto& root = world.CreateObject("Root");
    auto& child = world.CreateObject("Child", &root.GetTransform());
    auto& grandchild = world.CreateObject("Grandchild", &child.GetTransform());
    HelperFunc::ChangeLayer(&root, "Ground");
    for (const engine::GameObject* object : {&root, &child, &grandchild}) {
        EXPECT_EQ(object->Layer(), engine::LayerMask::kGround) << object->Name();
    }
    {
        engine::LogCapture capture;
        HelperFunc::ChangeLayer(nullptr, "Ground");
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "ChangeLayer ChangeLayer go is null!"));
        HelperFunc::ChangeLayer(&root, "NoSuchLayer");
        EXPECT_EQ(root.Layer(), engine::LayerMask::kGround) << "an unknown name changes nothing";
    }

    // Interface objects draw in the order of their canvases; without one the order is 0.
    auto& rootCanvas = root.AddComponent<engine::ui::Canvas>();
    // The child between the two gets no canvas on purpose: the checks below show how the helpers
    // treat such a gap in the tree.
    auto& grandchildCanvas = grandchild.AddComponent<engine::ui::Canvas>();
    EXPECT_EQ(HelperFunc::GetCurOrder(&child), 0);
    // There is no canvas on the child to hold the 4, so it still reads 0 afterwards; the call
    // neither adds a canvas nor falls back on the one of the parent.
    HelperFunc::SetOrder(&child, 4);
    EXPECT_EQ(HelperFunc::GetCurOrder(&child), 0);
    // SetOrder changes the canvas of the given object alone, so the grandchild stays at 0.
    HelperFunc::SetOrder(&root.GetTransform(), 3);
    EXPECT_EQ(rootCanvas.SortingOrder(), 3);
    EXPECT_EQ(grandchildCanvas.SortingOrder(), 0);
    // In contrast to SetOrder this one covers the given object and the whole tree below it, and it
    // passes through the child without a canvas to reach the grandchild.
    HelperFunc::SetChildsOrder(&root, 7);
    EXPECT_EQ(HelperFunc::GetCurOrder(&root.GetTransform()), 7);
    EXPECT_EQ(HelperFunc::GetCurOrder(&grandchild), 7);

    const auto objects = HelperFunc::ToObjects({{"a", "1"}, {"b", "x"}});
    ASSERT_EQ(objects.size(), 2u);
    // The cast throws std::bad_any_cast unless exactly a std::string is stored, so this checks the
    // held type as well as the text.
    EXPECT_EQ(std::any_cast<std::string>(objects.at("b")), "x");
}

TEST(HelperFuncTools, AnAddedAnimationEventFiresAtItsShareOfTheClipAndCanBeCleanedAgain) {
    engine::World world;
    world.CreateScene("Tools");
    engine::Resources resources(std::string(MARBLEMOB_ASSETS) + "/Resources", world.Completions());
    // The animation kinds must be registered before the controller is loaded below.
    engine::RegisterAnimAssetKinds(resources);
    const auto controller = resources.Load<engine::AnimatorController>("Demo/Rig");
    ASSERT_NE(controller, nullptr);
    auto& figure = world.CreateObject("Figure");
    // The two handlers write different forms, "name" and "name:data", so the recorded text tells
    // which of them was called.
    struct Receiver final : engine::Component, engine::IAnimationEventReceiver {
        std::vector<std::string> heard;
        bool OnAnimationEvent(std::string_view name) override {
            heard.emplace_back(name);
            return true;
        }
        bool OnAnimationEventWithData(std::string_view name, std::string_view data) override {
            heard.emplace_back(std::string(name) + ":" + std::string(data));
            return true;
        }
    };
    auto& receiver = figure.AddComponent<Receiver>();
    auto& animator = figure.AddComponent<engine::Animator>();
    animator.SetController(controller);

    {
        engine::LogCapture capture;
        EXPECT_FALSE(HelperFunc::AddAnimationEvent(&animator, "NoSuchClip", "Hit", 0.5f, ""));
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
    }
    // The 0.5 is a share of the clip and not a time in seconds; the stored event time below is
    // half the clip length.
    ASSERT_TRUE(HelperFunc::AddAnimationEvent(&animator, "Sway", "Hit", 0.5f, "strong"));
    // Read through the animator and not through the loaded controller: the event goes into a copy
    // that belongs to this animator, so other users of the shared asset do not receive it.
    const auto& clip = *animator.Controller()->States()[0].clip;
    ASSERT_EQ(clip.Events().size(), 1u);
    EXPECT_FLOAT_EQ(clip.Events()[0].time, 0.5f * clip.Length());
    EXPECT_EQ(clip.Events()[0].data, "strong");
    EXPECT_EQ(clip.Name(), "Sway") << "a second event can find the clip again";
    EXPECT_TRUE(controller->States()[0].clip->Events().empty()) << "the shared clip is left as it was";

    const float length = clip.Length();  // the clip goes with the next edit
    // The first step ends at 0.4 of the clip, before the event at 0.5, and must stay silent. The
    // second ends at 0.6 and so passes it exactly once.
    animator.Advance(0.4f * length);
    EXPECT_TRUE(receiver.heard.empty());
    animator.Advance(0.2f * length);
    EXPECT_EQ(receiver.heard, (std::vector<std::string>{"Hit:strong"})) << "with its text";

    HelperFunc::CleanAllAnimatorEvent(&animator);
    // Fetched anew, because the reference clip is no longer valid after the clean.
    EXPECT_TRUE(animator.Controller()->States()[0].clip->Events().empty());
    // Two more clip lengths, so a looping clip would pass its half-way mark again; the count has
    // to stay at the one event heard before.
    animator.Advance(2.0f * length);
    EXPECT_EQ(receiver.heard.size(), 1u) << "no event after the clean";
}

TEST(HelperFuncTools, ViewAndScreenTestsGoThroughTheMainCameraOrThePixelsOfTheInterface) {
    engine::World world;
    world.CreateScene("Tools");
    world.GetServices().screenWidth = 400;
    world.GetServices().screenHeight = 300;
    EXPECT_FALSE(HelperFunc::IsInView({0, 0, 5})) << "no camera";
    auto& eye = world.CreateObject("Camera");
    // The tag is what lets the helpers find this camera, as they are not given one.
    eye.SetTag("MainCamera");
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetPixelSize(400, 300);
    // The camera looks along +z from the origin.
    EXPECT_TRUE(HelperFunc::IsInView({0, 0, 5}));
    EXPECT_FALSE(HelperFunc::IsInView({0, 0, -5})) << "behind the camera";
    // The point is 50 to the side at a depth of 5, about 84 degrees off the viewing axis.
    EXPECT_FALSE(HelperFunc::IsInView({50, 0, 5})) << "off to the side";

    auto& thing = world.CreateObject("Thing");
    thing.GetTransform().SetPosition({0, 0, 5});
    // An object without a RectTransform is tested by its world position through the camera.
    EXPECT_TRUE(HelperFunc::IsInScreen(&thing.GetTransform()));
    thing.GetTransform().SetPosition({0, 0, -5});
    EXPECT_FALSE(HelperFunc::IsInScreen(&thing.GetTransform()));

    auto& icon = world.CreateObject("Icon");
    // With a RectTransform the position counts as pixels of the 400 by 300 screen and the camera
    // plays no part. The borders belong to the screen: (400, 300) is inside, x = 401 and y = -1
    // are not.
    icon.AddComponent<engine::ui::RectTransform>();
    const struct {
        glm::vec3 pixels;
        bool inside;
    } cases[] = {{{10, 10, 0}, true}, {{400, 300, 0}, true}, {{401, 10, 0}, false}, {{10, -1, 0}, false}};
    for (const auto& c : cases) {
        icon.GetTransform().SetPosition(c.pixels);
        EXPECT_EQ(HelperFunc::IsInScreen(&icon.GetTransform()), c.inside) << c.pixels.x << ", " << c.pixels.y;
    }
    // Moved back to a position that passed before, so the false result can only come from the
    // object being inactive.
    icon.GetTransform().SetPosition({10, 10, 0});
    icon.SetActive(false);
    EXPECT_FALSE(HelperFunc::IsInScreen(&icon.GetTransform())) << "inactive";
}

}  // namespace
}  // namespace game
