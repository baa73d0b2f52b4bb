// The crowd manager, its figures, balls, motion and battle, on the real engine with the real ball
// template.

#include "engine/app/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedPointerBackend.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Vibration.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/GameTypes.h"
#include "game/crowd/BallFlights.h"
#include "game/crowd/BodyPartFly.h"
#include "game/crowd/CrowdDebugKeys.h"
#include "game/crowd/VoxelMove.h"
#include "game/crowd/VoxelPlayer.h"
#include "game/crowd/VoxelPlayerMgr.h"
#include "game/crowd/VoxelVehicle.h"
#include "game/data/GameDataAdapter.h"
#include "game/flow/GameConfig.h"
#include "game/tool/audio/VibrationManager.h"
#include "game/tool/pool/ObjPools.h"
#include "tests/support/HeadlessEngine.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <filesystem>

namespace game {
namespace {

class CrowdTest : public ::testing::Test {
protected:
    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("marblemob-crowd-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Engine> engine;
    engine::ScriptedPointerBackend* pointer = nullptr;
    VoxelPlayerMgr* mgr = nullptr;
    VoxelMove* move = nullptr;
    engine::TextMesh* label = nullptr;
    engine::Transform* labelParent = nullptr;
    std::vector<VoxelPlayer*> figures;
    int attacks = 0;

    void SetUp() override {
        RegisterGameTypes();
        engine = testing_support::CreateHeadlessEngine(dataDir, pointer);
        ASSERT_NE(engine, nullptr);
        auto& world = engine->GetWorld();
        world.SetActiveScene(world.CreateScene("Level"));
        VibrationManager::SetService(world.GetServices().vibration);
        world.BeginBatch();
        world.CreateObject("ObjPools").AddComponent<ObjPools>().OriginCount = 1;
        world.EndBatch();
        BuildCrowd({40, 80, 150, 250, 400});
        mgr->OnIniti([this] { ++attacks; });
        Vibrations().ClearRequests();
    }
    void TearDown() override {
        engine.reset();
        GameDataAdapter::HoldCharge = 0;
        VibrationManager::ResetForTests();
        std::filesystem::remove_all(dataDir);
    }
    engine::Vibration& Vibrations() { return *engine->GetWorld().GetServices().vibration; }
    void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            engine->RunFrame(seconds);
        }
    }

    /// A figure that is one row of `slots` balls 0.15 apart.
    VoxelPlayer& Figure(engine::Transform& parent, int slots) {
        auto& world = engine->GetWorld();
        auto& object = world.CreateObject("Figure" + std::to_string(slots), &parent);
        auto& root = world.CreateObject("Bone", &object.GetTransform());
        auto& tip = world.CreateObject("Tip", &root.GetTransform());
        tip.GetTransform().SetLocalPosition({-0.15f * static_cast<float>(slots - 1) - 0.01f, 0, 0});
        auto& vehicle = object.AddComponent<VoxelVehicle>();
        vehicle._voxelLines = {VoxelLine{{engine::Ref<engine::Transform>(&root.GetTransform()),
                                          engine::Ref<engine::Transform>(&tip.GetTransform())}}};
        auto& figure = object.AddComponent<VoxelPlayer>();
        figure._voxelVehicle = engine::Ref<VoxelVehicle>(&vehicle);
        return figure;
    }
    void BuildCrowd(std::initializer_list<int> capacities) {
        auto& world = engine->GetWorld();
        world.BeginBatch();
        auto& root = world.CreateObject("Crowd");
        root.SetTag("Player");
        auto& side = world.CreateObject("Horizontal", &root.GetTransform());
        auto& numParent = world.CreateObject("NumParent", &side.GetTransform());
        numParent.GetTransform().SetLocalPosition({0, 3, 0});
        labelParent = &numParent.GetTransform();
        label = &world.CreateObject("NumText", labelParent).AddComponent<engine::TextMesh>();
        mgr = &root.AddComponent<VoxelPlayerMgr>();
        move = &root.AddComponent<VoxelMove>();
        move->_horizontalMoveTr = engine::Ref<engine::Transform>(&side.GetTransform());
        VoxelPlayerKind vehicles{VoxelType::Vehicle, {}};
        for (int capacity : capacities) {
            figures.push_back(&Figure(side.GetTransform(), capacity));
            vehicles.VoxelPlayers.emplace_back(figures.back());
        }
        VoxelPlayerKind animals{VoxelType::Animal,
                                {engine::Ref<VoxelPlayer>(&Figure(side.GetTransform(), 30))}};
        mgr->_allKindsVoxelPlayer = {vehicles, animals};
        mgr->_numText = engine::Ref<engine::TextMesh>(label);
        mgr->_numParent = engine::Ref<engine::Transform>(labelParent);
        mgr->_startCount = 10;
        world.EndBatch();
    }
    int Held() const { return mgr->CurrentFigure()->HeldCount(); }
    std::size_t FreeBalls() const { return ObjPools::Instance()->Templates().FreeCount("BlueSphere"); }
    void Press(float x, std::int64_t frame) {
        ASSERT_TRUE(pointer->Add({frame, {engine::PointerEventKind::Down, {x, 500}}}));
    }
    void MoveTo(float x, std::int64_t frame) {
        ASSERT_TRUE(pointer->Add({frame, {engine::PointerEventKind::Move, {x, 500}}}));
    }
};

TEST_F(CrowdTest, FigureChoiceFollowsTheCapacityTable) {
    ASSERT_EQ(*mgr->Sections(VoxelType::Vehicle), (std::vector<int>{0, 40, 80, 150, 250, 400}));
    for (const auto& [count, index] :
         {std::pair{39, 0}, {40, 1}, {79, 1}, {80, 2}, {150, 3}, {250, 4}, {400, 4}}) {
        mgr->Sub(mgr->Count());
        mgr->Add(count);
        EXPECT_EQ(mgr->Index(), index) << count;
        EXPECT_EQ(Held(), std::min(count, mgr->CurrentFigure()->TotalCount())) << count;
        EXPECT_EQ(label->Text(), std::to_string(count));
    }
}

TEST_F(CrowdTest, AddAndSubBoundariesAndVibrations) {
    mgr->Add(0);
    mgr->Add(-3);
    EXPECT_EQ(mgr->Count(), 10);
    EXPECT_EQ(Vibrations().RequestCount(), 0u);
    mgr->Sub(0);
    EXPECT_EQ(mgr->Count(), 10);
    EXPECT_EQ(Vibrations().RequestCount(), 1u);
    mgr->Add(1000);
    EXPECT_EQ(mgr->Count(), 400);
    EXPECT_EQ(label->Text(), "400");
    EXPECT_EQ(Held(), 400);
    EXPECT_EQ(Vibrations().Requests().back(), 300);
    mgr->Sub(300);  // 100 left: the balls move into figure 2, none spawned
    EXPECT_EQ(mgr->Index(), 2);
    EXPECT_EQ(Held(), 100);
    mgr->Sub(100);
    EXPECT_EQ(mgr->Count(), 0);
    EXPECT_EQ(mgr->Index(), 0);
    EXPECT_EQ(Held(), 0);
}

TEST_F(CrowdTest, LabelStandsHigherOnTheLastStageUntilALowerAddition) {
    mgr->Add(300);
    EXPECT_FLOAT_EQ(labelParent->LocalPosition().y, 3.5f);
    mgr->Sub(200);
    EXPECT_FLOAT_EQ(labelParent->LocalPosition().y, 3.5f);
    mgr->Add(1);
    EXPECT_FLOAT_EQ(labelParent->LocalPosition().y, 3.0f);
}

TEST_F(CrowdTest, TheLabelStandsAboveAFigureTallerThanItsHeight) {
    // Figure 2 (80 to 149 balls) is raised so that its row of balls stands at 4 units.
    auto* row = figures[2]->PosList().front().Parent;
    row->SetLocalPosition(row->LocalPosition() + glm::vec3(0.0f, 4.0f, 0.0f));
    figures[2]->Initi([] {});
    EXPECT_NEAR(figures[2]->Top(), 4.0f + 0.5f * VoxelPlayer::Scale, 1e-5f);
    mgr->Add(90);  // 100 balls
    ASSERT_EQ(mgr->Index(), 2);
    EXPECT_NEAR(labelParent->LocalPosition().y, figures[2]->Top() + VoxelPlayerMgr::LabelClearance, 1e-5f);
    mgr->Sub(60);  // 40: figure 1, lower than the label's own height
    mgr->Add(1);
    EXPECT_FLOAT_EQ(labelParent->LocalPosition().y, 3.0f);
}

TEST_F(CrowdTest, BallsGlideIntoTheirSlotsFromTheGround) {
    Frames(1);
    auto* ball = figures[0]->BallAt(0);
    ASSERT_NE(ball, nullptr);
    auto* fly = ball->GetComponent<BodyPartFly>();
    ASSERT_TRUE(fly->IsFly());
    fly->SyncTransform();  // the transform lags behind a glide until asked
    const glm::vec3 start = ball->GetTransform().LocalPosition();
    const float before = glm::length(start - fly->Target());
    Frames(1);
    EXPECT_EQ(ball->GetTransform().LocalPosition(), start);
    fly->SyncTransform();
    const float after = glm::length(ball->GetTransform().LocalPosition() - fly->Target());
    EXPECT_NEAR(after / before, 1.0f - 5.0f / 60.0f, 1e-3f);  // about 8 % a frame
    Frames(1, 0.25f);                                         // a long frame jumps onto the slot
    EXPECT_FALSE(fly->IsFly());
    EXPECT_NEAR(glm::length(ball->GetTransform().LocalPosition() - fly->Target()), 0.0f, 1e-5f);
}

// The figure draws its balls from its own arrays: every drawn sphere must be where the ball's
// transform (caught up with its glide) puts it, through glides, swinging bones and a moving crowd;
// a ball that leaves is drawn by its own renderer again.
TEST_F(CrowdTest, TheFigureDrawsEveryHeldBallWhereItsTransformIs) {
    mgr->Add(60);  // 70 balls: figure 1 (40 to 79)
    VoxelPlayer* figure = mgr->CurrentFigure();
    ASSERT_EQ(figure, figures[1]);
    auto* bone = figure->PosList().front().Parent;
    const auto expectDrawnWhereSimulated = [&](const char* when) {
        SCOPED_TRACE(when);
        figure->UpdateSpheres();
        const auto spheres = figure->Spheres();
        const auto balls = figure->AllObjects();
        ASSERT_EQ(spheres.size(), balls.size());
        for (auto* ball : balls) {
            ball->GetComponent<BodyPartFly>()->SyncTransform();
        }
        for (std::size_t i = 0; i < balls.size(); ++i) {
            // Equal up to rounding: a ball taken over from another figure keeps a turn of its own,
            // which a sphere does not show but its matrix carries in the last bits.
            const glm::mat4& model = balls[i]->GetTransform().LocalToWorldMatrix();
            EXPECT_LT(glm::length(glm::vec3(spheres[i]) - glm::vec3(model[3])), 1e-5f) << "ball " << i;
            EXPECT_NEAR(spheres[i].w, 0.5f * glm::length(glm::vec3(model[0])), 1e-6f) << "ball " << i;
            auto* renderer = balls[i]->GetComponent<engine::MeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            EXPECT_FALSE(renderer->Enabled()) << "ball " << i << " would be drawn twice";
        }
    };
    Frames(1);
    ASSERT_TRUE(figure->BallAt(0)->GetComponent<BodyPartFly>()->IsFly());
    expectDrawnWhereSimulated("gliding");
    bone->SetLocalRotation(glm::angleAxis(0.7f, glm::vec3(0.0f, 0.0f, 1.0f)));
    bone->SetLocalScale(glm::vec3(1.3f));
    mgr->GetTransform().SetPosition({1.5f, 0.0f, 20.0f});
    Frames(3);
    expectDrawnWhereSimulated("swung, scaled and moved");
    Frames(120);
    ASSERT_FALSE(figure->BallAt(0)->GetComponent<BodyPartFly>()->IsFly());
    bone->SetLocalRotation(glm::angleAxis(-0.4f, glm::vec3(0.0f, 1.0f, 0.0f)));
    expectDrawnWhereSimulated("settled, bone swung");

    engine::GameObject* last = figure->BallAt(69);
    ASSERT_NE(last, nullptr);
    mgr->Sub(1);
    ASSERT_EQ(mgr->CurrentFigure(), figure);
    EXPECT_TRUE(last->GetComponent<engine::MeshRenderer>()->Enabled());
    expectDrawnWhereSimulated("one let go");
    EXPECT_EQ(figure->Spheres().size(), 69u);

    const auto held = figure->AllObjects();
    mgr->Blast();  // 69 balls: all fly off in the first frame
    figure->UpdateSpheres();
    EXPECT_TRUE(figure->Spheres().empty());
    for (auto* ball : held) {
        EXPECT_TRUE(ball->GetComponent<engine::MeshRenderer>()->Enabled());
    }
}

// The trigger pass poses a held ball from the figure's slot instead of its transform: the slot must
// hold the very numbers the transform's world matrix gives (the gates, walls and hazards a ball
// touches must not change by a bit), through glides, swinging and scaled bones and a moving crowd.
// A ball that comes back from the pool with the body of its last flight waits until the body is gone.
TEST_F(CrowdTest, TheTriggerPassPosesEveryHeldBallExactlyAsItsTransformWould) {
    mgr->Add(60);  // 70 balls: figure 1
    VoxelPlayer* figure = mgr->CurrentFigure();
    ASSERT_EQ(figure, figures[1]);
    auto* bone = figure->PosList().front().Parent;
    const auto expectPosedAsTransforms = [&](const char* when, std::size_t posedAtLeast) {
        SCOPED_TRACE(when);
        figure->UpdateTriggerSpheres();
        const auto slots = figure->TriggerSlots();
        for (auto* ball : figure->AllObjects()) {
            ball->GetComponent<BodyPartFly>()->SyncTransform();
        }
        std::size_t posed = 0;
        for (int k = 0; k < figure->TotalCount(); ++k) {
            const engine::GameObject* ball = figure->BallAt(k);
            const glm::vec4 slot = slots[static_cast<std::size_t>(k)];
            if (ball == nullptr || slot.w < 0.0f) {
                continue;
            }
            ++posed;
            const glm::mat4& m = ball->GetTransform().LocalToWorldMatrix();
            const glm::vec3 c0(m[0]);
            const glm::vec3 c1(m[1]);
            const glm::vec3 c2(m[2]);
            EXPECT_EQ(glm::vec3(slot), glm::vec3(m[3])) << "slot " << k;
            EXPECT_EQ(slot.w,
                      std::sqrt(std::max(glm::dot(c0, c0), std::max(glm::dot(c1, c1), glm::dot(c2, c2)))))
                << "slot " << k;
        }
        EXPECT_GE(posed, posedAtLeast);
    };
    Frames(1);
    ASSERT_TRUE(figure->BallAt(0)->GetComponent<BodyPartFly>()->IsFly());
    expectPosedAsTransforms("gliding", 70);
    bone->SetLocalRotation(glm::angleAxis(0.7f, glm::vec3(0.0f, 0.0f, 1.0f)));
    bone->SetLocalScale(glm::vec3(1.3f));
    mgr->GetTransform().SetPosition({1.5f, 0.0f, 20.0f});
    Frames(3);
    expectPosedAsTransforms("swung, scaled and moved", 70);
    Frames(120);
    bone->SetLocalRotation(glm::angleAxis(-0.4f, glm::vec3(0.0f, 1.0f, 0.0f)));
    expectPosedAsTransforms("settled, bone swung", 70);

    // Ten let go with bodies that fling them, then back from the pool into the same slots.
    mgr->Sub(10);
    ASSERT_EQ(mgr->CurrentFigure(), figure);
    Frames(200);  // 3 s of tumbling, then the pool has them
    mgr->Add(10);
    ASSERT_EQ(figure->HeldCount(), 70);
    bool waiting = false;
    figure->UpdateTriggerSpheres();
    for (int k = 0; k < figure->TotalCount(); ++k) {
        const auto* ball = figure->BallAt(k);
        if (ball != nullptr &&
            ball->GetComponent<BodyPartFly>()->BallCollider()->AttachedRigidbody() != nullptr) {
            waiting = true;
            EXPECT_LT(figure->TriggerSlots()[static_cast<std::size_t>(k)].w, 0.0f) << "slot " << k;
        }
    }
    EXPECT_TRUE(waiting) << "a recycled ball keeps its body until the frame ends";
    Frames(2);
    expectPosedAsTransforms("recycled balls in their slots", 70);
}

// A glide moves the figure's copy alone; whatever takes the ball out of the figure mid-glide (a hazard,
// a kind change, the final burst) must find its transform where the figure drew it.
TEST_F(CrowdTest, ABallTakenMidGlideLeavesFromWhereItWasDrawn) {
    mgr->Add(60);  // 70 balls: figure 1
    VoxelPlayer* figure = mgr->CurrentFigure();
    Frames(5);
    engine::GameObject* ball = figure->AllObjects().front();
    auto* fly = ball->GetComponent<BodyPartFly>();
    ASSERT_TRUE(fly->IsFly());
    ASSERT_NE(fly->LocalMirror(), nullptr);
    const auto* bone = figure->PosList()[static_cast<std::size_t>(fly->HolderSlot())].Parent;
    const glm::vec3 drawn(bone->LocalToWorldMatrix() * glm::vec4(*fly->LocalMirror(), 1.0f));
    EXPECT_GT(glm::length(ball->GetTransform().Position() - drawn), 1e-3f);  // lags behind
    fly->Remove(*ball, glm::vec3(0.0f, 0.0f, 1.0f), false);
    EXPECT_EQ(fly->Holder(), nullptr);
    EXPECT_LT(glm::length(ball->GetTransform().Position() - drawn), 1e-5f);

    // A kind change mid-glide: every ball starts its glide into the new figure, whose bone sits
    // elsewhere, from where the old one drew it.
    Frames(2);
    mgr->_allKindsVoxelPlayer[1].VoxelPlayers[0]->GetTransform().SetLocalPosition({0.7f, 0.4f, -0.3f});
    std::vector<std::pair<engine::GameObject*, glm::vec3>> before;
    for (auto* held : figure->AllObjects()) {
        auto* glider = held->GetComponent<BodyPartFly>();
        ASSERT_TRUE(glider->IsFly());
        const auto* slotBone = figure->PosList()[static_cast<std::size_t>(glider->HolderSlot())].Parent;
        before.emplace_back(
            held, glm::vec3(slotBone->LocalToWorldMatrix() * glm::vec4(*glider->LocalMirror(), 1.0f)));
    }
    mgr->ChangeVoxelType(VoxelType::Animal);
    ASSERT_NE(mgr->CurrentFigure(), figure);
    for (const auto& [held, where] : before) {
        auto* glider = held->GetComponent<BodyPartFly>();
        if (glider->Holder() != mgr->CurrentFigure()) {
            continue;  // did not fit the new figure
        }
        glider->SyncTransform();
        EXPECT_LT(glm::length(held->GetTransform().Position() - where), 1e-4f);
    }
}

TEST_F(CrowdTest, KnockOffsRecountOnce0_1SecondsAfterTheLast) {
    mgr->Add(35);  // 45: figure 1
    ASSERT_EQ(mgr->Index(), 1);
    Vibrations().ClearRequests();
    for (int i = 0; i < 5; ++i) {
        for (int f = 0; i > 0 && f < 3; ++f) {  // 0.05 s between knock-offs
            Frames(1);
            mgr->OnUpdate();
        }
        auto* ball = mgr->CurrentFigure()->BallAt(44 - i);
        auto* fly = ball->GetComponent<BodyPartFly>();
        fly->Remove(*ball, {0, 0, 1}, false);
        fly->Remove(*ball, {0, 0, 1}, false);  // a second report of the same ball is ignored
    }
    EXPECT_EQ(mgr->Count(), 40);
    EXPECT_EQ(mgr->Index(), 1);  // 40 is still figure 1's count; the recount is pending
    mgr->Sub(1);
    ASSERT_FALSE(mgr->IsCount());
    EXPECT_EQ(Vibrations().RequestCount(), 1u);  // the gate's only
    int frames = 0;
    while (!mgr->IsCount() && frames < 20) {
        Frames(1);
        mgr->OnUpdate();
        ++frames;
    }
    EXPECT_GE(frames, 6);  // 0.1 s at 60 frames a second, give or take the rounding of 1/60
    EXPECT_LE(frames, 7);
    EXPECT_EQ(mgr->Index(), 0);
    EXPECT_EQ(Held(), 39);
    EXPECT_EQ(Vibrations().RequestCount(), 2u);
}

TEST_F(CrowdTest, SubOneAtOneEndsAndBelowZeroGoesOn) {
    mgr->Sub(9);
    Vibrations().ClearRequests();
    mgr->SubOne();
    EXPECT_EQ(mgr->Count(), 0);
    EXPECT_EQ(Vibrations().RequestCount(), 1u);
    mgr->SubOne();
    EXPECT_EQ(mgr->Count(), -1);
    EXPECT_EQ(Vibrations().RequestCount(), 1u);
}

TEST_F(CrowdTest, ReinitiRestoresAtLeastOneBallAndThreeSecondsOfInvincibility) {
    mgr->Sub(10);
    mgr->Reiniti(0);
    EXPECT_EQ(mgr->Count(), 1);
    EXPECT_EQ(Held(), 1);
    EXPECT_TRUE(mgr->Invincible());
    for (int i = 0; i < 170; ++i) {
        Frames(1);
        mgr->OnUpdate();
    }
    EXPECT_TRUE(mgr->Invincible());
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        mgr->OnUpdate();
    }
    EXPECT_FALSE(mgr->Invincible());
}

TEST_F(CrowdTest, KindChangeMovesTheBallsAndReturnsWhatDoesNotFit) {
    mgr->Add(30);                              // 40 balls: figure 1 of the vehicles
    mgr->ChangeVoxelType(VoxelType::Vehicle);  // the current kind: nothing
    EXPECT_EQ(mgr->Index(), 1);
    Frames(2);
    const std::size_t freeBefore = FreeBalls();
    mgr->ChangeVoxelType(VoxelType::Animal);
    EXPECT_EQ(mgr->Count(), 40);  // the count is kept
    EXPECT_EQ(mgr->Index(), 0);
    EXPECT_EQ(Held(), 30);
    EXPECT_EQ(FreeBalls(), freeBefore + 10);
    EXPECT_EQ(figures[1]->HeldCount(), 0);
    EXPECT_FALSE(figures[1]->GetGameObject().ActiveSelf());
}

TEST_F(CrowdTest, BlastOf1000BallsTakesFourFrames) {
    mgr->_allKindsVoxelPlayer.clear();
    figures.clear();
    BuildCrowd({1000});
    mgr->_startCount = 1000;
    mgr->OnIniti([this] { ++attacks; });
    Frames(1);
    ASSERT_EQ(Held(), 1000);
    const std::size_t freeBefore = FreeBalls();
    mgr->Blast();
    EXPECT_EQ(mgr->BlastPending(), 700u);
    std::size_t freeNow = FreeBalls();
    EXPECT_EQ(freeNow, freeBefore);
    for (std::size_t back : {300u, 300u, 100u}) {
        Frames(1);
        EXPECT_EQ(FreeBalls(), freeNow + back);
        freeNow = FreeBalls();
    }
    EXPECT_EQ(mgr->BlastPending(), 0u);
    EXPECT_EQ(mgr->Count(), 1000);  // the burst changes no count
    // The 300 that fly are back in the pool 5 seconds after they set off.
    Frames(290);
    EXPECT_EQ(FreeBalls(), freeNow);
    Frames(12);
    EXPECT_EQ(FreeBalls(), freeNow + 300);
}

TEST_F(CrowdTest, FreeFlightRisesPeaksAndFalls) {
    Frames(1);
    auto* ball = figures[0]->BallAt(0);
    auto* fly = ball->GetComponent<BodyPartFly>();
    ball->GetTransform().SetParent(nullptr, true);
    const float startY = ball->GetTransform().Position().y;
    fly->Fly(glm::vec3(0, 10, 0));
    float peak = startY;
    int peakFrame = 0;
    for (int i = 1; i <= 240; ++i) {
        Frames(1);
        if (ball->GetTransform().Position().y > peak) {
            peak = ball->GetTransform().Position().y;
            peakFrame = i;
        }
    }
    EXPECT_NEAR(peak - startY, 10.0f, 0.2f);
    EXPECT_NEAR(peakFrame, 120, 1);
}

TEST_F(CrowdTest, SteeringFollowsTheFingerWithinTheBorders) {
    move->_leftBorder = -2;
    move->_rightBorder = 2;
    move->OnIniti();
    const auto base = pointer->NextFrame();
    Press(100, base);
    MoveTo(220, base + 1);
    MoveTo(100000, base + 2);
    MoveTo(99880, base + 3);
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        mgr->OnUpdate();
        if (i == 0) {
            EXPECT_FALSE(move->IsStop());
            EXPECT_FLOAT_EQ(move->CurX(), 0.0f);
        }
        if (i == 1) {
            EXPECT_NEAR(move->CurX(), 1.0f, 1e-5f);  // 120 px at 1/60 s and 0.5
        }
        if (i == 2) {
            EXPECT_FLOAT_EQ(move->CurX(), 2.0f);
        }
    }
    EXPECT_NEAR(move->CurX(), 1.0f, 1e-4f);  // back at once: no travel kept beyond the border
    EXPECT_GT(mgr->GetTransform().Position().z, 0.0f);
}

TEST_F(CrowdTest, BattleEnergyChargesByPressesOnly) {
    const nlohmann::json fields = {{"_maxEnergy", 2},      {"_baseEnergy", 1},        {"_addEnergy", 0.2},
                                   {"_role1Energy", 10},   {"_role2Energy", 20},      {"_role3Energy", 30},
                                   {"_skateEnergy", 40},   {"_motorcycleEnergy", 50}, {"_carEnergy", 60},
                                   {"_aircraftEnergy", 70}};
    auto& world = engine->GetWorld();
    world.BeginBatch();
    engine::FieldReader reader(fields, nullptr, nullptr, "GameConfig");
    world.CreateObject("GameConfig").AddComponent<GameConfig>().ReadFields(reader);
    world.EndBatch();
    for (const auto& [index, energy] :
         {std::pair{1, 10.0f}, {3, 30.0f}, {4, 40.0f}, {7, 70.0f}, {0, 0.0f}, {8, 0.0f}}) {
        VoxelBattle battle;
        battle.OnIniti(index);
        EXPECT_FLOAT_EQ(battle.GetLastEnergy(), energy / 2.0f) << index;
    }
    mgr->OnBattleEnter();
    EXPECT_EQ(mgr->GetAttackIndex(), 1);
    EXPECT_FLOAT_EQ(mgr->Battle().Progress(), 0.0f);
    const auto base = pointer->NextFrame();
    for (int i = 0; i < 10; ++i) {
        Press(100, base + 2 * i);
        ASSERT_TRUE(pointer->Add({base + 2 * i + 1, {engine::PointerEventKind::Up, {100, 500}}}));
    }
    for (int frame = 1; frame <= 20; ++frame) {
        Frames(1);
        mgr->OnBattleUpdate();
        if (frame == 9) {
            EXPECT_NEAR(mgr->Battle().Progress(), 1.0f, 1e-6f);  // full after the fifth press
        }
    }
    EXPECT_FLOAT_EQ(mgr->Battle().Progress(), 1.0f);
    EXPECT_FLOAT_EQ(mgr->GetLastEnergy(), 10.0f);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(CrowdTest, HeldPressChargesAtTheFastestKeptUpTapRateOnlyWithTheSwitchOn) {
    const nlohmann::json fields = {
        {"_maxEnergy", 2}, {"_baseEnergy", 1}, {"_addEnergy", 0.2}, {"_role1Energy", 10}};
    auto& world = engine->GetWorld();
    world.BeginBatch();
    engine::FieldReader reader(fields, nullptr, nullptr, "GameConfig");
    world.CreateObject("GameConfig").AddComponent<GameConfig>().ReadFields(reader);
    world.EndBatch();
    // Runs `frames` frames of 1/60 s in a fresh battle with the pointer going down on the frames
    // `down` says and up on the others; the bar's progress at the end (the bar holds 1 = five taps).
    auto battle = [&](bool holdSwitch, int frames, auto down) {
        GameDataAdapter::HoldCharge = holdSwitch ? 1 : 0;
        mgr->OnBattleEnter();
        const auto base = pointer->NextFrame();
        bool wasDown = false;
        for (int i = 0; i < frames; ++i) {
            const bool isDown = down(i);
            if (isDown != wasDown) {
                EXPECT_TRUE(pointer->Add(
                    {base + i,
                     {isDown ? engine::PointerEventKind::Down : engine::PointerEventKind::Up, {100, 500}}}));
            }
            wasDown = isDown;
        }
        if (wasDown) {
            EXPECT_TRUE(pointer->Add({base + frames, {engine::PointerEventKind::Up, {100, 500}}}));
        }
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            mgr->OnBattleUpdate();
        }
        Frames(1);
        GameDataAdapter::HoldCharge = 0;
        return mgr->Battle().Progress();
    };
    const auto held = [](int) { return true; };
    const auto bot = [](int i) { return i % 2 == 0; };  // the bot's taps: down one frame, up the next
    // The press is one tap (0.2); each of the 29 held frames adds 7 taps a second: 0.2 x 7 x 29 / 60.
    EXPECT_NEAR(battle(true, 30, held), 0.2f + 0.2f * 7.0f * 29.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(battle(false, 30, held), 0.2f, 1e-6f) << "without the switch a hold is one tap";
    EXPECT_FLOAT_EQ(battle(true, 8, bot), battle(false, 8, bot)) << "taps charge alike either way";
    EXPECT_NEAR(battle(true, 8, bot), 0.8f, 1e-6f);
    EXPECT_FLOAT_EQ(battle(true, 120, held), 1.0f) << "a long hold fills the bar and stops there";
}

TEST_F(CrowdTest, ChangeColorRecoloursTheSharedMaterialOfEveryBall) {
    mgr->_sphereMaterial = std::make_shared<engine::Material>();
    mgr->CurrentFigure()->RefreshAllMat();
    const engine::Color main{1.0f, 0.2f, 0.1f, 1.0f};
    const engine::Color shadow{0.4f, 0.05f, 0.0f, 1.0f};
    mgr->ChangeColor(main, shadow);
    mgr->Add(5);  // balls spawned afterwards share it too
    for (engine::GameObject* ball : mgr->CurrentFigure()->AllObjects()) {
        const auto& material = ball->GetComponent<engine::MeshRenderer>()->SharedMaterial();
        ASSERT_EQ(material.get(), mgr->_sphereMaterial.get());
    }
    EXPECT_EQ(mgr->_sphereMaterial->GetColor("_Color"), main);
    EXPECT_EQ(mgr->_sphereMaterial->GetColor("_SColor"), shadow);
    mgr->_sphereMaterial.reset();
    mgr->ChangeColor(main, shadow);  // no material: nothing to recolour, and no fault
}

TEST_F(CrowdTest, DebugKeysGrowAndShrinkFigureByFigure) {
    // Capacities [0, 40, 80, 150, 250, 400]; the crowd starts with 10 balls on figure 0.
    struct Step {
        const char* keys;
        int count;
        int index;
    };
    for (const Step& step : {Step{"+", 20, 0},
                             {"]", 40, 1},
                             {"]", 80, 2},
                             {"]]", 250, 4},
                             {"]", 400, 4},
                             {"[", 249, 3},
                             {"-", 239, 3},
                             {"[[", 79, 1},
                             {"[", 39, 0},
                             {"=", 49, 1}}) {
        CrowdDebugKeys::Apply(engine->GetWorld(), step.keys);
        EXPECT_EQ(mgr->Count(), step.count) << step.keys;
        EXPECT_EQ(mgr->Index(), step.index) << step.keys;
        EXPECT_EQ(Held(), std::min(step.count, mgr->CurrentFigure()->TotalCount())) << step.keys;
    }
    CrowdDebugKeys::Apply(engine->GetWorld(), ".");  // knocks the last ball off as an obstacle does
    EXPECT_EQ(mgr->Count(), 48);
    EXPECT_EQ(Held(), 48);
    EXPECT_FALSE(mgr->IsCount());  // the recount is pending, as after any knock-off
    CrowdDebugKeys::Apply(engine->GetWorld(), "4");
    EXPECT_EQ(mgr->CurVoxelType(), VoxelType::Animal);
    CrowdDebugKeys::Apply(engine->GetWorld(), "1x?");  // other characters are ignored
    EXPECT_EQ(mgr->CurVoxelType(), VoxelType::Vehicle);
    mgr->_sphereMaterial = std::make_shared<engine::Material>();
    CrowdDebugKeys::Apply(engine->GetWorld(), "6");
    EXPECT_NE(mgr->_sphereMaterial->GetColor("_Color"), engine::Color{});
}

}  // namespace
}  // namespace game
