#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/HelperFunc.h"

#include <gtest/gtest.h>

#include <random>

namespace game {
namespace {

TEST(HelperFuncTools, IsEqualWithinAToleranceOrABand) {
    EXPECT_TRUE(HelperFunc::IsEqual(1.4f, 1.3333334f, 0.1f));
    EXPECT_FALSE(HelperFunc::IsEqual(1.45f, 1.3333334f, 0.1f));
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
    for (const auto& c : cases) {
        EXPECT_EQ(HelperFunc::IsIn2DRect(c.pos, {0, 10}, 5, 10), c.inside) << c.pos.x << ", " << c.pos.y;
    }
}

TEST(HelperFuncTools, SplitsTextIntoNumbersTextsAndVectors) {
    EXPECT_EQ(HelperFunc::GetIntLists("1|22|-3", '|'), (std::vector<int>{1, 22, -3}));
    EXPECT_TRUE(HelperFunc::GetIntLists("", '|').empty());
    {
        engine::LogCapture capture;
        EXPECT_TRUE(HelperFunc::GetIntLists("1|x|3", '|').empty());
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
    }
    EXPECT_EQ(HelperFunc::GetStrLists("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(HelperFunc::GetVector3("1.5,x,-2,9", ','), glm::vec3(1.5f, 0.0f, -2.0f));
    EXPECT_EQ(HelperFunc::RemoveLastChar("a.b.c", "."), "a.b");
    EXPECT_EQ(HelperFunc::RemoveLastChar("abc", "."), "abc");
    EXPECT_EQ(HelperFunc::GetString({{"a", "1"}, {"b", "2"}}), "a=1;b=2;");
}

TEST(HelperFuncTools, RandomSortKeepsTheElementsAndNeverDrawsTheLastPosition) {
    std::mt19937 rng(7);
    std::vector<int> list{1, 2, 3, 4, 5, 6};
    HelperFunc::RandomSort(list, rng);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Two elements: position 0 swaps with 0 (no-op), position 1 with 0: always reversed.
    std::vector<int> pair{1, 2};
    HelperFunc::RandomSort(pair, rng);
    EXPECT_EQ(pair, (std::vector<int>{2, 1}));
}

TEST(HelperFuncTools, ChildComponentsComeDepthFirstAndChildrenAreDestroyedLastFirst) {
    engine::World world;
    world.CreateScene("Tools");
    auto& root = world.CreateObject("Root");
    auto& a = world.CreateObject("A", &root.GetTransform());
    auto& a1 = world.CreateObject("A1", &a.GetTransform());
    auto& b = world.CreateObject("B", &root.GetTransform());
    for (engine::GameObject* object : {&root, &a, &a1, &b}) {
        object->AddComponent<engine::ui::RectTransform>();
    }
    const auto found = HelperFunc::GetChildComponentList<engine::ui::RectTransform>(&root.GetTransform());
    ASSERT_EQ(found.size(), 3u) << "the descendants only";
    EXPECT_EQ(found[0], a.GetComponent<engine::ui::RectTransform>());
    EXPECT_EQ(found[1], a1.GetComponent<engine::ui::RectTransform>());
    EXPECT_EQ(found[2], b.GetComponent<engine::ui::RectTransform>());
    engine::Ref<engine::GameObject> aRef(&a);
    HelperFunc::DestroyChilds(&root.GetTransform());
    world.FlushDestroyed();
    EXPECT_FALSE(aRef);
    EXPECT_EQ(root.GetTransform().ChildCount(), 0);
}

TEST(HelperFuncTools, TagsAndTodayValuesLiveInThePreferences) {
    {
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
        EXPECT_EQ(HelperFunc::GetTodaySaveValue("Gift"), "0");
        HelperFunc::AddTodaySaveValue("Gift", "3");
        EXPECT_EQ(HelperFunc::GetTodaySaveValue("Gift"), "3");
        (void)preferences->SetString("Gift", "2001-1-1-3");
        EXPECT_EQ(HelperFunc::GetTodaySaveValue("Gift"), "0") << "another day's value";
    }
}

}  // namespace
}  // namespace game
