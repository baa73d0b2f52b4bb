/*
 * Builds rows of score boards through their manager and checks labels, colours, spacing and
 * timing, then the colour change when a tagged body touches a board. BuildManager passes the
 * settings in as JSON through a FieldReader before it activates the manager. Boards then appear
 * after about a second of steps, or at once when a test calls Initi. The strip that holds them
 * stays hidden until SetEnable, so the touch test calls Initi, then SetEnable, and only then steps
 * the physics.
 */
#include "engine/core/FieldReader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/ScoreBoard.h"
#include "game/level/ScoreBoardMgr.h"
#include "game/tool/pool/ObjPools.h"
#include "tests/game/level/LevelTestWorld.h"

#include <fmt/format.h>

#include <vector>

namespace game::level_test {
namespace {

class ScoreBoardTest : public LevelTestWorld {
protected:
    ScoreBoardMgr& BuildManager(int totalTimes, int perCount, std::vector<engine::Color> colors) {
        auto& manager = Dormant<ScoreBoardMgr>("ScoreBoardMgr");
        auto& strip = world.CreateObject("Boards");
        strip.GetTransform().SetPosition({0.0f, 0.0f, 300.0f});
        // The object id is arbitrary, since the resolver below answers any id with the strip.
        nlohmann::json fields = {
            {"_parent", {{"object", 1}}}, {"_totalTimes", totalTimes}, {"_perCount", perCount}};
        fields["_totalColors"] = nlohmann::json::array();
        for (const auto& c : colors) {
            fields["_totalColors"].push_back({c.r, c.g, c.b, c.a});
        }
        Resolver resolver{&strip};
        engine::FieldReader reader(fields, &resolver, &resources, "test");
        manager.ReadFields(reader);
        manager.GetGameObject().SetActive(true);
        return manager;
    }
    // Gives the same strip for every object reference and null for every component reference,
    // which is enough for a manager whose only reference here is its parent.
    struct Resolver final : engine::ReferenceResolver {
        explicit Resolver(engine::GameObject* object) : strip(object) {}
        engine::GameObject* ResolveObject(std::int64_t) override { return strip; }
        engine::Component* ResolveComponent(std::int64_t) override { return nullptr; }
        engine::GameObject* strip;
    };
    static std::vector<engine::Color> FiveColours() {
        return {{1, 0, 0, 1}, {1, 0.5f, 0, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}, {0, 0.5f, 1, 1}};
    }
};

TEST_F(ScoreBoardTest, BuildsTwentyFiveBoardsFromX1Point1ToX3Point5InFiveColourGroupsOneSecondIn) {
    ScoreBoardMgr& manager = BuildManager(25, 5, FiveColours());
    // 45 steps are 0.9 s and the next 10 reach 1.1 s, so the two checks bracket the one-second
    // mark.
    Steps(45);
    EXPECT_TRUE(manager.Bords().empty()) << "built one second into the level";
    Steps(10);
    ASSERT_EQ(manager.Bords().size(), 25u);
    // Find passes over inactive objects, so a null result shows that the strip is hidden; the same
    // lookup succeeds after SetEnable.
    auto* strip = world.Find("Boards");
    EXPECT_EQ(strip, nullptr) << "the strip is hidden until the sprint line";

    const auto colours = FiveColours();
    for (std::size_t i = 0; i < 25; ++i) {
        auto& board = *manager.Bords()[i];
        auto* script = board.GetComponent<ScoreBoard>();
        ASSERT_NE(script, nullptr);
        // Labels count in tenths from 11: board 0 gives 11, so X1.1, board 9 gives 20, so X2.0,
        // and board 24 gives 35, so X3.5.
        EXPECT_EQ(script->Label(), fmt::format("X{}.{}", (11 + i) / 10, (11 + i) % 10)) << "board " << i;
        EXPECT_EQ(script->SurfaceColor(), i % 2 == 0 ? ScoreBoardMgr::Color1 : ScoreBoardMgr::Color2);
        // Integer division groups the boards: 0 to 4 take the first colour, 20 to 24 the fifth.
        EXPECT_EQ(script->EndColor(), colours[i / 5]);
        const glm::vec3 local = board.GetTransform().LocalPosition();
        // Exact comparison works because these small whole numbers have exact float values.
        EXPECT_EQ(local, glm::vec3(-8.0f, 0.0f, 10.0f * static_cast<float>(i)));
    }
    EXPECT_EQ(manager.Bords()[9]->GetComponent<ScoreBoard>()->Label(), "X2.0");

    manager.SetEnable();
    EXPECT_NE(world.Find("Boards"), nullptr);
}

TEST_F(ScoreBoardTest, MissingColoursOrNoBoardsBuildNothingPastThem) {
    // Twelve boards at five per colour need three colours. With two, building stops after board 9
    // and the error names board 10.
    ScoreBoardMgr& tooFew = BuildManager(12, 5, {{1, 0, 0, 1}, {0, 1, 0, 1}});
    ScoreBoardMgr& none = BuildManager(0, 5, FiveColours());
    tooFew.Initi();
    none.Initi();
    EXPECT_EQ(tooFew.Bords().size(), 10u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no highlight colour for board 10"));
    EXPECT_TRUE(none.Bords().empty());
}

TEST_F(ScoreBoardTest, TheBodyTaggedHipHighlightsABoardOnEveryPass) {
    ScoreBoardMgr& manager = BuildManager(2, 1, {{1, 0, 0, 1}, {0, 0, 1, 1}});
    manager.Initi();
    manager.SetEnable();
    auto& board = *manager.Bords()[0];
    auto* script = board.GetComponent<ScoreBoard>();
    // A world position, so it includes the strip's offset of 300 along z.
    const glm::vec3 over = board.GetTransform().Position() + glm::vec3(0.0f, 0.5f, 0.0f);

    auto& limb = world.CreateObject("Arm");
    limb.GetTransform().SetPosition(over);
    limb.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.5f));
    // Kinematic bodies are not moved by gravity, so the box stays where the test puts it.
    limb.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    Steps(2);
    EXPECT_EQ(script->SurfaceColor(), ScoreBoardMgr::Color1) << "only the hip counts";

    auto& hip = world.CreateObject("Hip");
    hip.SetTag("Hip");
    // Starts 40 units away and is stepped there first, so the later move over the board is a new
    // contact and not an overlap from the start.
    hip.GetTransform().SetPosition(over + glm::vec3(0.0f, 0.0f, -40.0f));
    hip.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.5f));
    hip.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    Steps(2);
    hip.GetTransform().SetPosition(over);
    Steps(2);
    // With one board per colour, board 0 turns to the first colour in the list.
    EXPECT_EQ(script->SurfaceColor(), (engine::Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace game::level_test
