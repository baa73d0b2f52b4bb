/*
 * Checks how a singleton component is made, found, kept and replaced in a world, how a delayed
 * call runs as a routine on a component, and how energy settings are read from JSON. The fixtures
 * build a world with one scene and drive it by hand through FrameLoop, so game time advances by
 * the amounts a test passes in. Tests that destroy something run a frame before they check the
 * result.
 */
#include "engine/core/FieldReader.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "game/flow/DelayCall.h"
#include "game/flow/GameConfig.h"
#include "game/flow/Singleton.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class Manager : public Singleton<Manager> {};

class Keeper : public Singleton<Keeper> {};

class SingletonTest : public ::testing::Test {
protected:
    // The loop and the scene are built from the world, and members are initialised in declaration
    // order, so the world has to come first.
    engine::World world;
    engine::FrameLoop loop{world};
    engine::Scene& scene = world.CreateScene("Main", 0);
};

TEST_F(SingletonTest, MakesANamedObjectWhenNoneExists) {
    GameConfig* config = GameConfig::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->GetGameObject().Name(), "[singleton]GameConfig");
    EXPECT_EQ(GameConfig::Instance(), config);
    EXPECT_FLOAT_EQ(config->EnergyTime(), 0.0f) << "a made-up config has every value 0";
}

TEST_F(SingletonTest, TakesTheFirstFoundAndDestroysTheObjectsOfTheOthers) {
    auto& first = world.CreateObject("First").AddComponent<Manager>();
    auto& second = world.CreateObject("Second").AddComponent<Manager>();
    // `second` must not be touched once its object is gone, while the Ref can still be asked and
    // then tests false.
    engine::Ref<engine::GameObject> secondObject(&second.GetGameObject());

    EXPECT_EQ(Manager::Instance(), &first);
    // A frame of zero length is enough for the destruction to take effect.
    loop.RunFrame(0.0f);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(Manager::Instance(), &first);
}

TEST_F(SingletonTest, ADestroyedInstanceCountsAsAbsent) {
    Manager* first = Manager::Instance();
    world.Destroy(first->GetGameObject());
    loop.RunFrame(0.0f);
    EXPECT_FALSE(Manager::HasInstance());
    Manager* second = Manager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(world.FindObjectsOfType<Manager>().size(), 1u);
}

TEST_F(SingletonTest, PersistentInstancesSurviveUnloadingTheirScene) {
    engine::Scene& level = world.CreateScene("Level", 1);
    world.SetActiveScene(level);
    Keeper::PersistBetweenScenes = true;
    Keeper* keeper = Keeper::Instance();
    // Cleared before the unload, so survival has to come from what was done when the instance was
    // made. It also keeps the static flag from leaking into later tests.
    Keeper::PersistBetweenScenes = false;
    world.UnloadScene(level);
    EXPECT_TRUE(Keeper::HasInstance());
    EXPECT_EQ(Keeper::Instance(), keeper);
    EXPECT_EQ(&keeper->GetGameObject().GetScene(), &world.PersistentScene());
}

class Answerer;

/// Asks for its own instance, and for another singleton's that asks back, while it wakes.
class Asker : public Singleton<Asker> {
public:
    Asker* self = nullptr;
    Answerer* other = nullptr;
    void Awake() override;
};

class Answerer : public Singleton<Answerer> {
public:
    Asker* asker = nullptr;
    void Awake() override { asker = Asker::Instance(); }
};

// Defined down here because calling Answerer::Instance() needs the complete class.
void Asker::Awake() {
    self = Asker::Instance();
    other = Answerer::Instance();
}

TEST_F(SingletonTest, AnInstanceThatAsksForItselfOrIsAskedBackWhileWakingIsTheOneBeingMade) {
    // Awake runs inside this call: it asks for Asker, then makes Answerer, whose own Awake asks
    // for Asker again. Both inner requests must get the instance under construction, or the two
    // classes would create each other without end.
    Asker* asker = Asker::Instance();
    ASSERT_NE(asker, nullptr);
    EXPECT_EQ(asker->self, asker);
    ASSERT_NE(asker->other, nullptr);
    EXPECT_EQ(asker->other->asker, asker);
    EXPECT_EQ(Answerer::Instance(), asker->other);
    EXPECT_EQ(world.FindObjectsOfType<Asker>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<Answerer>().size(), 1u);
    EXPECT_TRUE(asker->GetGameObject().ActiveInHierarchy());
}

class Host : public engine::Component {};

class DelayCallTest : public SingletonTest {
protected:
    engine::GameObject& object = world.CreateObject("Host");
    Host& host = object.AddComponent<Host>();
    int calls = 0;
    // Steps of 0.25 s are exact in binary, so four of them make exactly 1.0 with no rounding.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop.RunFrame(0.25f);
        }
    }
};

TEST_F(DelayCallTest, CallsOnceAfterTheDelayOfGameTime) {
    host.StartRoutine(DelayCall(1.0f, [&] { ++calls; }));
    // Three frames give 0.75 s, short of the delay; the fourth reaches 1.0 s.
    Frames(3);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(8);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayCallTest, PausesWhileTheTimeScaleIsZero) {
    host.StartRoutine(DelayCall(0.5f, [&] { ++calls; }));
    world.GetTime().SetTimeScale(0.0f);
    Frames(10);
    EXPECT_EQ(calls, 0);
    world.GetTime().SetTimeScale(1.0f);
    Frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayCallTest, IsNotCalledWhenTheObjectIsDisabledOrDestroyedFirst) {
    host.StartRoutine(DelayCall(0.5f, [&] { ++calls; }));
    // Deactivating ends the routine for good: after reactivation, four frames (1.0 s) pass the 0.5
    // s delay without a call.
    object.SetActive(false);
    Frames(1);
    object.SetActive(true);
    Frames(4);
    EXPECT_EQ(calls, 0);

    host.StartRoutine(DelayCall(0.5f, [&] { ++calls; }));
    world.Destroy(object);
    Frames(4);
    EXPECT_EQ(calls, 0);
}

// The largest kind charge here is 40. The 100 of _maxEnergy is higher, so the result shows that it
// takes no part.
TEST(GameConfigTest, FullEnergyIsTheLargestKindCharge) {
    engine::World world;
    world.CreateScene("Main");
    auto& config = world.CreateObject("GameConfig").AddComponent<GameConfig>();
    const auto fields = nlohmann::json::parse(
        R"({"_maxEnergy": 100, "_baseEnergy": 20, "_energyTime": 5, "_role1Energy": 10, "_carEnergy": 40,
            "_aircraftEnergy": 35})");
    engine::FieldReader reader(fields, nullptr, nullptr, "GameConfig");
    config.ReadFields(reader);
    EXPECT_FLOAT_EQ(config.MaxEnergy(), 100.0f);
    EXPECT_FLOAT_EQ(config.EnergyTime(), 5.0f);
    EXPECT_FLOAT_EQ(config.FullEnergy(), 40.0f);
    // In the JSON 40 belongs to _carEnergy alone, which ties index 5 to that field.
    EXPECT_FLOAT_EQ(config.KindEnergies()[5], 40.0f);
}

}  // namespace
}  // namespace game
