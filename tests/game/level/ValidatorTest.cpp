/*
 * Describes levels as JSON and checks which problems the validator reports. GoodLevel is the small
 * level without problems; the table of cases spoils one thing in a new copy each time and expects
 * exactly one matching message. The cases reach into the level by index, so they depend on the
 * order of objects and children in GoodLevel. Check parses the JSON into a SceneDocument before
 * validating, and the last test applies the same validator to three level files from the assets.
 */
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneDocument.h"
#include "game/level/LevelValidator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>

namespace game {
namespace {

using nlohmann::json;

// Only the size along x varies, because the width across the track is what the cases here test.
json Box(double width) {
    return {{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}, {"size", {width, 4, 1}}}}};
}

// The position is relative to the pair. At x -3 and 3 the boxes, 4 wide, cover -5 to -1 and 1 to
// 5.
json Door(double x, double z) {
    return {{"name", "MathDoor"},
            {"position", {x, 0, z}},
            {"components",
             {{{"type", "MathDoor"}, {"fields", {{"_value", 2}, {"_curMathOperate", 0}}}}, Box(4)}}};
}

/// A small level that passes: a crowd, two door pairs, a kind gate, the finish and the enemy.
json GoodLevel() {
    json crowd = {
        {"name", "Crowd"},
        {"tag", "Player"},
        {"components", {{{"type", "VoxelMove"}, {"fields", {{"_leftBorder", -3}, {"_rightBorder", 3}}}}}}};
    json pair1 = {{"name", "Pair1"}, {"position", {0, 0, 40}}, {"children", {Door(-3, 0), Door(3, 0)}}};
    json pair2 = {{"name", "Pair2"}, {"position", {0, 0, 80}}, {"children", {Door(-3, 0), Door(3, 0)}}};
    // The gate's box covers x 1 to 5, which the crowd can reach with its right border at 3.
    json gate = {
        {"name", "KindGate"},
        {"position", {3, 0, 120}},
        {"children", {{{"name", "Door"}, {"components", {{{"type", "VoxelDoorTrigger"}}, Box(4)}}}}}};
    // Along z the order must be sprint line at 200, end line at 220, enemy at 240; two of the
    // cases below break it.
    json sprint = {{"name", "Sprint"},
                   {"position", {0, 0, 200}},
                   {"components", {{{"type", "SprintLineTrigger"}}, Box(12)}}};
    // A width of 12 covers x -6 to 6, well past both borders.
    json end = {
        {"name", "End"}, {"position", {0, 0, 220}}, {"components", {{{"type", "EndLineTirgger"}}, Box(12)}}};
    // The hip sits two levels below the enemy, so the validator has to search deeper than direct
    // children.
    json enemy = {{"name", "Enemy"},
                  {"tag", "Enemy"},
                  {"position", {0, 0, 240}},
                  {"components", {{{"type", "Enemy"}}}},
                  {"children", {{{"name", "Rig"}, {"children", {{{"name", "Hip"}, {"tag", "Hip"}}}}}}}};
    // The id has to match the manager's _parent reference.
    json boards = {{"name", "Boards"}, {"id", 7}};
    // 25 boards at five per colour need exactly the five colours listed.
    json manager = {{"name", "ScoreBoardMgr"},
                    {"components",
                     {{{"type", "ScoreBoardMgr"},
                       {"fields",
                        {{"_parent", {{"object", 7}}},
                         {"_totalTimes", 25},
                         {"_perCount", 5},
                         {"_totalColors", {"#FF0000", "#00FF00", "#0000FF", "#FFFF00", "#FF00FF"}}}}}}}};
    // The order is part of the contract with the cases: 0 crowd, 1 and 2 door pairs, 3 gate, 4
    // sprint line, 5 end line, 6 enemy, 8 manager. Insert new objects at the end, or renumber the
    // cases.
    return {{"objects", {crowd, pair1, pair2, gate, sprint, end, enemy, boards, manager}}};
}

std::vector<std::string> Check(const json& level) {
    const auto document = engine::SceneDocument::Parse(level.dump(), "Test.scene.json");
    // An ASSERT cannot be used in a function that returns a value, so a failed parse is recorded
    // here and then returned as a problem. That keeps it from reading an empty document or passing
    // as a level without problems.
    EXPECT_TRUE(document.has_value());
    return document ? LevelValidator::Validate(*document) : std::vector<std::string>{"unreadable"};
}

TEST(LevelValidatorTest, APlayableLevelPasses) {
    EXPECT_EQ(Check(GoodLevel()), std::vector<std::string>{});
}

TEST(LevelValidatorTest, ReportsEachWayALevelCannotBePlayedThrough) {
    // Each case has a label for failure output, an edit to the level and a piece of text the
    // message must contain.
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* expected;
    };
    const Case cases[] = {
        {"no crowd", [](json& l) { l["objects"][0]["tag"] = "Untagged"; }, "0 objects tagged \"Player\""},
        {"borders swapped",
         [](json& l) {
             l["objects"][0]["components"][0]["fields"] = {{"_leftBorder", 3}, {"_rightBorder", -3}};
         },
         "left border 3 is right of the right border -3"},
        {"no enemy", [](json& l) { l["objects"][6]["tag"] = "Untagged"; }, "0 objects tagged \"Enemy\""},
        {"no hip", [](json& l) { l["objects"][6]["children"][0]["children"][0]["tag"] = "Untagged"; },
         "no body tagged \"Hip\""},
        {"pairs 2 apart",
         [](json& l) {
             // Pair1 is at 40, so the distance is exactly 2, which shows that the limit itself is
             // already too close.
             l["objects"][2]["position"] = {0, 0, 42};
         },
         "door pairs need more than 2 units between them"},
        {"doors of a pair too far apart",
         [](json& l) {
             // The other door stays at z 0, so the pair is 2.5 apart in depth, just over the limit
             // of 2.
             l["objects"][1]["children"][1]["position"] = {3, 0, 2.5};
         },
         "more than 2, so both would fire"},
        {"gate beyond the border",
         [](json& l) {
             // Centred on 7, the box covers x 5 to 9, while the right border is at 3.
             l["objects"][3]["position"] = {7, 0, 120};
         },
         "lies outside the borders' reach"},
        {"gate past the sprint line",
         [](json& l) {
             // Five units beyond the sprint line at 200.
             l["objects"][3]["position"] = {3, 0, 205};
         },
         "not on the stretch between the start and the sprint line"},
        {"no end line", [](json& l) { l["objects"][5]["components"][0]["type"] = "Other"; },
         "0 objects with EndLineTirgger"},
        {"sprint line after the end line",
         [](json& l) {
             // Behind the end line at 220 but still in front of the enemy at 240, so only one rule
             // is broken.
             l["objects"][4]["position"] = {0, 0, 230};
         },
         "sprint line must lie between"},
        {"narrow end line",
         [](json& l) {
             // A width of 4 covers x -2 to 2, which leaves gaps inside the borders at -3 and 3.
             l["objects"][5]["components"][1]["fields"]["size"] = {4, 4, 1};
         },
         "does not span the track"},
        {"too few colours",
         [](json& l) { l["objects"][8]["components"][0]["fields"]["_totalColors"] = {"#FF0000"}; },
         "need 5 colours, not 1"},
    };
    for (const Case& c : cases) {
        json level = GoodLevel();
        c.spoil(level);
        const auto problems = Check(level);
        // A spoiled level that sets off a second problem fails here too, so each edit must break
        // one rule only. Stopping here also keeps front() below off an empty list.
        ASSERT_EQ(problems.size(), 1u) << c.what << ": " << (problems.empty() ? "none" : problems.back());
        EXPECT_NE(problems.front().find(c.expected), std::string::npos) << c.what << ": " << problems.front();
    }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// All twenty are checked by `marblemob --validate-levels` (scripts/balance); parsing them all here would
// take many seconds under the sanitizers, so this takes the first, a middle and the last one.
TEST(ShippedLevelsTest, TheFirstAMiddleAndTheLastLevelPassTheValidator) {
    const std::filesystem::path scenes = std::filesystem::path(MARBLEMOB_ASSETS) / "Scenes";
    const auto list = engine::BuildList::Load(scenes / "BuildList.json");
    ASSERT_TRUE(list.has_value());
    ASSERT_GE(list->Size(), 21u) << "the main scene and twenty levels";
    const int last = static_cast<int>(list->Size()) - 1;
    // Index 0 is the main scene, so levels start at 1. With 21 entries this checks 1, 10 and 20.
    for (int index : {1, last / 2, last}) {
        const std::string& path = list->PathOf(index);
        const auto document = engine::SceneDocument::ReadFile(scenes / path, path);
        ASSERT_TRUE(document.has_value()) << path;
        // A document can be returned and still have counted errors, so having a value is not
        // enough.
        EXPECT_EQ(document->ErrorCount(), 0) << path;
        EXPECT_EQ(LevelValidator::Validate(*document), std::vector<std::string>{}) << path;
    }
}

}  // namespace
}  // namespace game
