// Doors, kind gates, walls, obstacles, colour zones and the sprint line against a real crowd (the
// crowd manager with figures of pooled balls), on the real engine.

#include "engine/app/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextMesh.h"
#include "game/GameTypes.h"
#include "game/crowd/BodyPartFly.h"
#include "game/crowd/VoxelMove.h"
#include "game/crowd/VoxelPlayer.h"
#include "game/crowd/VoxelPlayerMgr.h"
#include "game/crowd/VoxelVehicle.h"
#include "game/level/ColorTirgger.h"
#include "game/level/ColourVoxelTirgger.h"
#include "game/level/MathDoor.h"
#include "game/level/NumberWallTirgger.h"
#include "game/level/ObstacleTrigger.h"
#include "game/level/PaintKettleTrigger.h"
#include "game/level/SprintLineTrigger.h"
#include "game/level/VoxelDoorTrigger.h"
#include "game/tool/audio/VibrationManager.h"
#include "game/tool/pool/ObjPools.h"
#include "game/ui/EventManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <filesystem>

namespace game {
namespace {

// Runs a headless engine with a crowd of ten balls. Most tests build one gate or obstacle, call
// its OnTriggerEnter directly with a collider of the crowd, and read the effect from the crowd
// manager. Calling it directly lets a test decide which contacts happen, how often and in what
// order.
class GateTest : public ::testing::Test {
protected:
    // The process id in the name keeps test processes that run at the same time out of each
    // other's data.
    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("marblemob-gates-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Engine> engine;
    VoxelPlayerMgr* mgr = nullptr;
    engine::Collider* crowdCollider = nullptr;

    void SetUp() override {
        RegisterGameTypes();
        engine::EngineConfig config;
        config.assetsRoot = MARBLEMOB_ASSETS;
        config.dataDir = dataDir;
        config.headless = true;
        engine = engine::Engine::Create(std::move(config));
        ASSERT_NE(engine, nullptr);
        auto& world = World();
        world.SetActiveScene(world.CreateScene("Level"));
        // The service belongs to the world but is held statically, so TearDown has to reset it
        // once the engine is gone.
        VibrationManager::SetService(world.GetServices().vibration);
        // The manager gets its figures, start count and material only after it has been added, so
        // the whole crowd is put together inside one batch.
        world.BeginBatch();
        world.CreateObject("ObjPools").AddComponent<ObjPools>().OriginCount = 1;
        auto& root = world.CreateObject("Crowd");
        root.SetTag("Player");
        auto& side = world.CreateObject("Horizontal", &root.GetTransform());
        auto& box = side.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        crowdCollider = &box;
        mgr = &root.AddComponent<VoxelPlayerMgr>();
        auto& move = root.AddComponent<VoxelMove>();
        move._horizontalMoveTr = engine::Ref<engine::Transform>(&side.GetTransform());
        // Each kind has one figure with 200 slots, far more than the largest crowd expected in
        // these tests, which is 30.
        VoxelPlayerKind vehicles{VoxelType::Vehicle,
                                 {engine::Ref<VoxelPlayer>(&Figure(side.GetTransform(), 200))}};
        VoxelPlayerKind animals{VoxelType::Animal,
                                {engine::Ref<VoxelPlayer>(&Figure(side.GetTransform(), 200))}};
        mgr->_allKindsVoxelPlayer = {vehicles, animals};
        // The count that tests start from when they do not call Reiniti.
        mgr->_startCount = 10;
        mgr->_sphereMaterial = std::make_shared<engine::Material>(engine::ShaderKind::Toon, "Balls");
        world.EndBatch();
        // Starts the crowd after the batch has closed and its fields are filled. The two frames
        // that follow let it settle before a test looks at it.
        mgr->OnIniti([] {});
        Frames(2);
    }
    void TearDown() override {
        // The engine goes first, while the static services and the event manager it may use are
        // still set. The data directory goes last, when nothing has it in use.
        engine.reset();
        VibrationManager::ResetForTests();
        Tool::EventManager::ResetForTests();
        std::filesystem::remove_all(dataDir);
    }
    engine::World& World() { return engine->GetWorld(); }
    /// Frames with the crowd ticked, as the game manager ticks it in play (it stands until a press).
    void PlayFrames(int count) {
        for (int i = 0; i < count; ++i) {
            // Frames leaves this call out, so time that the crowd itself has to count, such as its
            // invincibility, is passed with PlayFrames.
            mgr->OnUpdate();
            engine->RunFrame(1.0f / 60.0f);
        }
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine->RunFrame(1.0f / 60.0f);
        }
    }
    /// A figure that is one row of `slots` balls.
    VoxelPlayer& Figure(engine::Transform& parent, int slots) {
        auto& object = World().CreateObject("Figure", &parent);
        auto& bone = World().CreateObject("Bone", &object.GetTransform());
        auto& tip = World().CreateObject("Tip", &bone.GetTransform());
        tip.GetTransform().SetLocalPosition({-0.05f * static_cast<float>(slots), 0, 0});
        auto& vehicle = object.AddComponent<VoxelVehicle>();
        vehicle._voxelLines = {VoxelLine{{engine::Ref<engine::Transform>(&bone.GetTransform()),
                                          engine::Ref<engine::Transform>(&tip.GetTransform())}}};
        auto& figure = object.AddComponent<VoxelPlayer>();
        figure._voxelVehicle = engine::Ref<VoxelVehicle>(&vehicle);
        return figure;
    }
    MathDoor& Door(MathOperate operate, int value, float z, bool withLabel = true) {
        auto& object = World().CreateObject("MathDoor");
        // Stays inactive until the label, operation and value are in place, so the door wakes
        // fully set up.
        object.SetActive(false);
        object.GetTransform().SetPosition({0, 0, z});
        if (withLabel) {
            auto& count = World().CreateObject("Count", &object.GetTransform());
            World().CreateObject("Text", &count.GetTransform()).AddComponent<engine::TextMesh>();
        }
        auto& door = object.AddComponent<MathDoor>();
        door.Set(operate, value);
        object.SetActive(true);
        return door;
    }
    std::vector<engine::Collider*> Balls() {
        std::vector<engine::Collider*> balls;
        for (auto* fly : mgr->GetGameObject().GetComponentsInChildren<BodyPartFly>()) {
            // A ball that was knocked off has no holder but can still be a child of the crowd for
            // a while. Counting it would give a test contacts from balls that no longer belong.
            if (fly->Holder() == nullptr) {
                continue;  // on its way out
            }
            if (auto* collider = fly->GetGameObject().GetComponent<engine::Collider>()) {
                balls.push_back(collider);
            }
        }
        return balls;
    }
    // Dereferences the label without a check, so it must not be called for a door built with
    // withLabel false.
    static std::string Label(MathDoor& door) {
        return door.GetGameObject().GetComponentInChildren<engine::TextMesh>()->Text();
    }
};

TEST_F(GateTest, DoorsApplyTheirOperationWithIntegerDivision) {
    struct Case {
        MathOperate operate;
        int value;
        int start;
        int expected;
        const char* label;
    };
    // The edge cases are a loss larger than the crowd (10 - 15 stops at 0), division that rounds
    // down (7 ÷ 2 gives 3, 1 ÷ 3 gives 0) and division by zero, which leaves 9 at 9.
    const Case cases[] = {
        {MathOperate::加法, 10, 10, 20, "+10"}, {MathOperate::减法, 5, 10, 5, "-5"},
        {MathOperate::减法, 15, 10, 0, "-15"},  {MathOperate::乘法, 3, 10, 30, "x3"},
        {MathOperate::乘法, 1, 10, 10, "x1"},   {MathOperate::除法, 2, 7, 3, "÷2"},
        {MathOperate::除法, 3, 1, 0, "÷3"},     {MathOperate::除法, 0, 9, 9, "÷0"},
    };
    float z = 10.0f;
    for (const Case& c : cases) {
        mgr->Reiniti(c.start);
        // 200 frames at 60 a second are about 3.3 s. Without them the crowd would still be
        // invincible and the minus and division cases would change nothing.
        PlayFrames(200);  // past the revive's invincibility
        ASSERT_EQ(mgr->Count(), c.start);
        ASSERT_FALSE(mgr->Invincible());
        MathDoor& door = Door(c.operate, c.value, z);
        Frames(1);
        EXPECT_EQ(Label(door), c.label);
        door.OnTriggerEnter(*crowdCollider);
        EXPECT_EQ(mgr->Count(), c.expected) << c.label << " on " << c.start;
        // The door leaves its own z behind in the manager. The next door compares itself with that
        // value to tell whether it is the partner of this one.
        EXPECT_FLOAT_EQ(mgr->TriggerZ(), z);
        EXPECT_TRUE(door.GetGameObject().IsDestroying());
        // Puts each door 10 units past the last, well outside the distance at which it would be
        // taken for a partner.
        z += 10.0f;
    }
}

TEST_F(GateTest, OnlyTheFirstDoorOfAPairFires) {
    struct Case {
        float firstZ;
        float secondZ;
        int expected;
    };
    // From 10: +5 fires; the partner adds 7 only when it stands more than 2 units further on.
    for (const Case c : {Case{10.0f, 10.0f, 15}, Case{10.0f, 12.0f, 15}, Case{10.0f, 12.01f, 22}}) {
        mgr->Reiniti(10);
        PlayFrames(200);
        // Moves the remembered z far back. A first door at 10 would otherwise risk being taken for
        // the partner of the door that fired in the case before.
        mgr->SetTriggerZ(-100.0f);
        MathDoor& first = Door(MathOperate::加法, 5, c.firstZ);
        MathDoor& second = Door(MathOperate::加法, 7, c.secondZ);
        Frames(1);
        first.OnTriggerEnter(*crowdCollider);
        second.OnTriggerEnter(*crowdCollider);
        // When both fire the result is 10 + 5 + 7 = 22. At exactly 2 units apart the second is
        // still a partner, so the count stays at 15.
        EXPECT_EQ(mgr->Count(), c.expected) << "partner at " << c.secondZ;
        Frames(1);
    }
}

TEST_F(GateTest, BeforeAnyDoorFiredDoorsNearTheStartAreTakenForAPartner) {
    // The starting value acts like a door that fired at -1. Doors at -3, 0 and 1 are at most 2
    // units from it and are refused.
    ASSERT_FLOAT_EQ(mgr->TriggerZ(), -1.0f);
    for (float z : {-3.0f, 0.0f, 1.0f}) {
        Door(MathOperate::加法, 5, z).OnTriggerEnter(*crowdCollider);
        EXPECT_EQ(mgr->Count(), 10) << "door at " << z;
    }
    // 1.5 is 2.5 units past -1, so this is the first door that counts.
    Door(MathOperate::加法, 5, 1.5f).OnTriggerEnter(*crowdCollider);
    EXPECT_EQ(mgr->Count(), 15);
}

TEST_F(GateTest, AnInvincibleCrowdIgnoresLossesButTheDoorIsSpent) {
    mgr->Reiniti(10);
    // No PlayFrames call follows in this test, so the invincibility from Reiniti lasts to its end.
    ASSERT_TRUE(mgr->Invincible());
    MathDoor& minus = Door(MathOperate::减法, 4, 20.0f);
    minus.OnTriggerEnter(*crowdCollider);
    EXPECT_EQ(mgr->Count(), 10);
    // The refused loss still uses up the door and records its z, so the partner of a minus door is
    // blocked as well.
    EXPECT_TRUE(minus.GetGameObject().IsDestroying());
    EXPECT_FLOAT_EQ(mgr->TriggerZ(), 20.0f);
    // Division counts as a loss too, so the crowd stays at 10 rather than dropping to 5.
    Door(MathOperate::除法, 2, 30.0f).OnTriggerEnter(*crowdCollider);
    EXPECT_EQ(mgr->Count(), 10);
    Door(MathOperate::乘法, 2, 40.0f).OnTriggerEnter(*crowdCollider);
    EXPECT_EQ(mgr->Count(), 20) << "gains still count";
}

TEST_F(GateTest, ADoorWithoutALabelStillWorksAndOthersAreIgnored) {
    MathDoor& door = Door(MathOperate::加法, 3, 20.0f, false);
    auto& stranger = World().CreateObject("Stranger").AddComponent<engine::SphereCollider>();
    // The sphere is not part of the crowd. The door must neither apply its value nor be used up,
    // or the real contact below could not bring the count to 13.
    door.OnTriggerEnter(stranger);
    EXPECT_EQ(mgr->Count(), 10);
    door.OnTriggerEnter(*crowdCollider);
    EXPECT_EQ(mgr->Count(), 13);
}

TEST_F(GateTest, AKindGateHidesItsGateAndChangesTheKind) {
    auto& gate = World().CreateObject("KindGate");
    auto& object = World().CreateObject("Door", &gate.GetTransform());
    auto& kind = object.AddComponent<VoxelDoorTrigger>();
    // The kind arrives as a plain number, as in a scene file; 3 has to come out as Animal. The
    // crowd can change to it because SetUp gave it a figure of that kind.
    nlohmann::json fields = {{"_voxelType", 3}};
    engine::FieldReader reader(fields, nullptr, nullptr, "test");
    kind.ReadFields(reader);
    kind.OnTriggerEnter(*crowdCollider);
    // The parent is switched off, not just the object that carries the trigger, so the whole gate
    // disappears.
    EXPECT_FALSE(gate.ActiveSelf());
    Frames(2);
    EXPECT_EQ(mgr->CurVoxelType(), VoxelType::Animal);
}

TEST_F(GateTest, AWallCountsDownPerBallAndBreaksAtZero) {
    auto& wall = World().CreateObject("NumberWall");
    auto& block = World().CreateObject("Wall", &wall.GetTransform());
    // Inactive until the number and text are set, so that waking writes "3" into the label.
    block.SetActive(false);
    auto& text = World().CreateObject("Number", &wall.GetTransform()).AddComponent<engine::TextMesh>();
    auto& trigger = block.AddComponent<NumberWallTirgger>();
    trigger.SetOriginNumber(3);
    trigger.SetText(&text);
    block.SetActive(true);
    EXPECT_EQ(text.Text(), "3");
    // Taken once before the loop. A new call after each contact would leave out the balls already
    // thrown off.
    const auto balls = Balls();
    ASSERT_EQ(balls.size(), 10u);
    std::vector<std::string> shown;
    for (auto* ball : balls) {
        trigger.OnTriggerEnter(*ball);
        shown.push_back(text.Text());
    }
    EXPECT_EQ(shown.front(), "2");
    // The label goes 2, 1, 0 over the first three contacts, and the other seven balls leave it at
    // 0.
    EXPECT_EQ(shown[2], "0");
    EXPECT_EQ(shown.back(), "0") << "balls after the break are ignored";
    EXPECT_TRUE(trigger.IsDeath());
    // The parent goes as a whole, so the label disappears together with the block.
    EXPECT_TRUE(wall.IsDestroying());
    Frames(20);  // the recount after a knock-off
    // Each step of the countdown costs one ball: 10 - 3 = 7.
    EXPECT_EQ(mgr->Count(), 7);
}

TEST_F(GateTest, AWallMetByFewerBallsKeepsWhatIsLeftAndAnInvincibleCrowdPassesUntouched) {
    auto& wall = World().CreateObject("NumberWall");
    auto& block = World().CreateObject("Wall", &wall.GetTransform());
    block.SetActive(false);
    // This wall gets no text, so the countdown also has to work without a label.
    auto& trigger = block.AddComponent<NumberWallTirgger>();
    trigger.SetOriginNumber(50);
    block.SetActive(true);
    // Makes the crowd invincible again, so the first round of contacts must cost neither balls nor
    // wall.
    mgr->Reiniti(10);
    for (auto* ball : Balls()) {
        trigger.OnTriggerEnter(*ball);
    }
    EXPECT_EQ(trigger.CurNumber(), 50) << "invincible";
    PlayFrames(200);
    ASSERT_FALSE(mgr->Invincible());
    // Collected again, since the pointers from the first round are 200 frames old.
    const auto balls = Balls();
    // With 50 balls or more the wall would break and the last check would be meaningless.
    ASSERT_LT(balls.size(), 50u);
    for (auto* ball : balls) {
        trigger.OnTriggerEnter(*ball);
    }
    // One off per ball, so ten balls would leave 40.
    EXPECT_EQ(trigger.CurNumber(), 50 - static_cast<int>(balls.size()));
    EXPECT_FALSE(wall.IsDestroying());
}

TEST_F(GateTest, AnObstacleThrowsEveryBallItTouches) {
    auto& obstacle = World().CreateObject("Spikes").AddComponent<ObstacleTrigger>();
    auto balls = Balls();
    for (std::size_t i = 0; i < 4; ++i) {
        obstacle.OnTriggerEnter(*balls[i]);
    }
    Frames(20);
    // Four of the ten balls touched the obstacle, and the other six must stay.
    EXPECT_EQ(mgr->Count(), 6);
}

TEST_F(GateTest, KettlesPickThePairThatTheSpraysAndGatesTakeAndGatesPaintOnEveryPass) {
    auto& zone = World().CreateObject("ColourZone");
    // The zone sleeps until the sprays, kettles and gates are linked to it by the reader below, so
    // waking already finds all seven references.
    zone.SetActive(false);
    auto& spray1 =
        World().CreateObject("Spray", &zone.GetTransform()).AddComponent<engine::ParticleEmitter>();
    auto& spray2 =
        World().CreateObject("Spray", &zone.GetTransform()).AddComponent<engine::ParticleEmitter>();
    std::vector<PaintKettleTrigger*> kettles;
    // None of these is white or red, so a kettle's colour cannot be mistaken for the starting
    // colour of a gate or a spray.
    const engine::Color mains[] = {{1, 1, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (const auto& main : mains) {
        auto& kettle =
            World().CreateObject("Kettle", &zone.GetTransform()).AddComponent<PaintKettleTrigger>();
        nlohmann::json fields = {{"_mainColor", {main.r, main.g, main.b, 1}},
                                 {"_shadowColor", {0.1, 0.1, 0.1, 1}}};
        engine::FieldReader reader(fields, nullptr, nullptr, "test");
        kettle.ReadFields(reader);
        kettles.push_back(&kettle);
    }
    auto& gate1 = World().CreateObject("Gate", &zone.GetTransform()).AddComponent<ColourVoxelTirgger>();
    auto& gate2 = World().CreateObject("Gate", &zone.GetTransform()).AddComponent<ColourVoxelTirgger>();
    // Set before the zone wakes, to show that waking leaves a gate's own pair alone.
    gate1.Initi({1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1});
    auto& colour = zone.AddComponent<ColorTirgger>();
    // Stands in for the scene loader: an id is simply an index into parts, with no range check.
    // The order of parts must therefore match the component numbers in the fields below.
    struct Resolver final : engine::ReferenceResolver {
        std::vector<engine::Component*> parts;
        engine::GameObject* ResolveObject(std::int64_t) override { return nullptr; }
        engine::Component* ResolveComponent(std::int64_t id) override {
            return parts[static_cast<std::size_t>(id)];
        }
    } resolver;
    resolver.parts = {&spray1, &spray2, kettles[0], kettles[1], kettles[2], &gate1, &gate2};
    nlohmann::json fields = {
        {"_particleSystem1", {{"component", 0}}},     {"_particleSystem2", {{"component", 1}}},
        {"_paintKettleTrigger1", {{"component", 2}}}, {"_paintKettleTrigger2", {{"component", 3}}},
        {"_paintKettleTrigger3", {{"component", 4}}}, {"_colourVoxelTirgger1", {{"component", 5}}},
        {"_colourVoxelTirgger2", {{"component", 6}}}};
    engine::FieldReader reader(fields, &resolver, nullptr, "test");
    colour.ReadFields(reader);
    zone.SetActive(true);
    Frames(1);
    EXPECT_EQ(spray1.StartColor(), (engine::Color{1, 0, 0, 1})) << "red until a kettle is hit";
    EXPECT_EQ(gate1.MainColor(), (engine::Color{1, 1, 1, 1})) << "the scene's pair until then";

    kettles[0]->OnTriggerEnter(*crowdCollider);
    // The second hit has to replace the first, so both sprays and both gates end on the blue of
    // the third kettle and not the yellow of the first.
    kettles[2]->OnTriggerEnter(*crowdCollider);
    EXPECT_EQ(spray1.StartColor(), mains[2]);
    EXPECT_EQ(spray2.StartColor(), mains[2]);
    EXPECT_EQ(gate1.MainColor(), mains[2]);
    EXPECT_EQ(gate2.MainColor(), mains[2]);
    Frames(40);  // the kettles sink for half a second, then hide
    // 40 frames are about 0.67 s, enough for the half second of sinking. Only the kettles that
    // were hit disappear.
    EXPECT_FALSE(kettles[0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(kettles[1]->GetGameObject().ActiveSelf());
    // The kettle started at 0 and stays at the bottom of its sink of 2 units after it is hidden.
    EXPECT_NEAR(kettles[2]->GetTransform().LocalPosition().y, -2.0f, 1e-4f);

    gate1.OnTriggerEnter(*crowdCollider);
    // The same gate is entered twice on purpose, since a gate is not used up by the first pass the
    // way a door is.
    gate1.OnTriggerEnter(*crowdCollider);
    // The paint goes into the crowd's ball material, with the main colour under "_Color" and the
    // shadow under "_SColor".
    EXPECT_EQ(mgr->SphereMaterial()->GetColor("_Color"), mains[2]);
    EXPECT_EQ(mgr->SphereMaterial()->GetColor("_SColor"), (engine::Color{0.1f, 0.1f, 0.1f, 1}));
}

TEST_F(GateTest, TheSprintLineStopsSteering) {
    auto& line = World().CreateObject("SprintLine").AddComponent<SprintLineTrigger>();
    // Checked first, so that the false below can only come from the line.
    ASSERT_TRUE(mgr->IsControlHorizontal());
    line.OnTriggerEnter(*crowdCollider);
    EXPECT_FALSE(mgr->IsControlHorizontal());
}

}  // namespace
}  // namespace game
