/*
 * Checks Pools, which keeps bins of ready copies and hands them out by template name through
 * static calls. Waking the pool fills the bins; Spawn takes a free copy or makes one within the
 * bin's limit, and Despawn puts it back, switched off, under the pool object. Frames then drive
 * delayed give-backs, culling and the return of finished particle copies. A pool's fields have to
 * be set before it wakes, so it is built on an inactive object.
 */
#include "engine/core/Log.h"
#include "game/tool/pool/Pools.h"
#include "tests/game/tool/pool/PoolTestWorld.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace game {
namespace {

using engine::GameObject;
using engine::LogLevel;
using pool_test::PoolTestEmitter;

// glm::quat takes w first, so this one has length zero and is no rotation at all, while kIdentity,
// with w = 1, is the unit rotation.
const glm::quat kZeroRotation{0.0f, 0.0f, 0.0f, 0.0f};
const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

class PoolsTest : public pool_test::PoolTestWorld {
protected:
    // Runs ahead of the base destructor. Both settings are static and outlive this test's world,
    // so a value left set would carry over into the next test.
    ~PoolsTest() override {
        Pools::SetParticleRunTime({});
        Pools::PersistBetweenScenes = false;
    }

    Pools& MakePools(std::vector<Pool> bins, float cullInterval = 0.0f) {
        Pools& pools = Dormant<Pools>("Pools");
        pools.recycleBinCollection = std::move(bins);
        pools.cullExcessObjectsInterval = cullInterval;
        // Waking fills the bins within this call, so a caller can read FreeCount or spawn without
        // running a frame first.
        pools.GetGameObject().SetActive(true);
        return pools;
    }
    Pool Bin(const std::string& path, int preallocate) {
        Pool bin;
        bin.Template = Template(path);
        bin.InstancesToPreallocate = preallocate;
        return bin;
    }
};

TEST_F(PoolsTest, SpawnPlacesAFreeCopyAndGivingItBackMakesItFreeAgain) {
    Pools& pools = MakePools({Bin("UI/FloatText", 2)});
    // Counts have to be read from the bin that the pool holds; the Pool value passed to MakePools
    // is a separate copy.
    Pool& bin = *pools.FindBin("FloatText");
    ASSERT_EQ(bin.FreeCount(), 2);
    EXPECT_EQ(pools.GetTransform().ChildCount(), 2);

    GameObject* copy = Pools::Spawn("FloatText", {1.0f, 2.0f, 3.0f}, kIdentity);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "FloatText");
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_EQ(copy->GetTransform().Parent(), nullptr);
    EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(bin.FreeCount(), 1);
    EXPECT_EQ(bin.SpawnedCount(), 1);

    Pools::Despawn(copy);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetTransform().Parent(), &pools.GetTransform());
    EXPECT_EQ(bin.SpawnedCount(), 0);
    EXPECT_EQ(Pools::Spawn("FloatText", {}, kZeroRotation), copy) << "the last one given back is on top";
}

TEST_F(PoolsTest, HardLimitsCapPreallocationAndHandedOutCopies) {
    struct Case {
        int hardLimit;
        int preallocate;
        int freeAtStart;
        int spawnable;
    };
    // Limit 3 with 5 asked for makes only 3 copies at the start. Limit 4 with 1 made at the start
    // allows 3 more on demand, so 4 go out before Spawn returns null.
    for (const Case& c : {Case{5, 5, 5, 5}, Case{3, 5, 3, 3}, Case{4, 1, 1, 4}}) {
        SCOPED_TRACE(testing::Message() << "limit " << c.hardLimit << ", preallocate " << c.preallocate);
        Pool bin = Bin("UI/FloatText", c.preallocate);
        bin.ImposeHardLimit = true;
        bin.HardLimit = c.hardLimit;
        Pools& pools = MakePools({bin});
        EXPECT_EQ(pools.FindBin("FloatText")->FreeCount(), c.freeAtStart);
        std::vector<GameObject*> out;
        for (int i = 0; i < c.spawnable; ++i) {
            out.push_back(Pools::Spawn("FloatText", {}, kZeroRotation));
            ASSERT_NE(out.back(), nullptr) << "spawn " << i;
        }
        engine::LogCapture capture;
        EXPECT_EQ(Pools::Spawn("FloatText", {}, kZeroRotation), nullptr);
        EXPECT_EQ(capture.Count(LogLevel::Error), 0) << "an exhausted bin says nothing";
        Pools::Despawn(out.front());
        EXPECT_EQ(Pools::Spawn("FloatText", {}, kZeroRotation), out.front());
        // Destruction completes in the following frame, so that frame ends this pool before the
        // next case wakes its own behind the same static calls.
        world.Destroy(pools.GetGameObject());
        Frames(1);
    }
}

TEST_F(PoolsTest, AnUnknownNameIsRefusedAndAnObjectOfNoBinIsDestroyed) {
    MakePools({Bin("UI/FloatText", 1)});
    engine::LogCapture capture;
    EXPECT_EQ(Pools::Spawn("Prefect", {}, kZeroRotation), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "attempted to spawn a GameObject from recycle bin (Prefect) but there is no "
                                 "recycle bin setup for it"));

    // A Ref turns false once its object is gone, so the outcome can be read after the frame
    // without touching a dead pointer.
    engine::Ref<GameObject> stranger(&world.CreateObject("Stranger"));
    Pools::Despawn(stranger.Get());
    Pools::Despawn(nullptr);
    Frames(1);
    EXPECT_FALSE(stranger);
}

TEST_F(PoolsTest, CullingRemovesHalfTheSurplusAndOneMorePerDuePass) {
    Pool bin = Bin("UI/FloatText", 12);
    bin.CullExcessTemplates = true;
    bin.InstancesToMaintainInPool = 5;
    bin.CullInterval = 1.0f;
    Pools& pools = MakePools({bin}, 0.5f);
    Pool& live = *pools.FindBin("FloatText");
    // The first pass runs when the pool wakes; later ones every half second, each bin culling once a second.
    EXPECT_EQ(live.FreeCount(), 8);
    // The bin keeps 5. At waking, the surplus of 7 lost 3 + 1, leaving 8. Each round here runs
    // 1.25 s: the surplus of 3 then loses 1 + 1, giving 6, and the surplus of 1 loses 0 + 1,
    // giving 5. With no surplus left the count stands still.
    std::vector<int> counts;
    for (int i = 0; i < 4; ++i) {
        Frames(5, 0.25f);
        counts.push_back(live.FreeCount());
    }
    EXPECT_EQ(counts, (std::vector<int>{8, 6, 5, 5}));
}

TEST_F(PoolsTest, DelayedGiveBackWaitsGameTimeAndStandsStillWhilePaused) {
    MakePools({Bin("UI/FloatText", 1)});
    GameObject* copy = Pools::Spawn("FloatText", {}, kZeroRotation);
    Pools::DespawnAfterDelay(copy, 1.0f);
    world.GetTime().SetTimeScale(0.0f);
    Frames(20);
    EXPECT_TRUE(copy->ActiveSelf()) << "five real seconds at time scale 0 are no game time";
    world.GetTime().SetTimeScale(1.0f);
    // Three frames make 0.75 s of the 1 s delay, two more make 1.25 s; the paused frames added
    // nothing.
    Frames(3);
    EXPECT_TRUE(copy->ActiveSelf());
    Frames(2);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(Pools::Instance()->FindBin("FloatText")->FreeCount(), 1);
}

TEST_F(PoolsTest, AGiveBackOfAFreeCopyIsIgnored) {
    Pools& pools = MakePools({Bin("UI/FloatText", 0)});
    GameObject* first = Pools::Spawn("FloatText", {}, kZeroRotation);
    GameObject* second = Pools::Spawn("FloatText", {}, kZeroRotation);
    // This give-back is still waiting when first is returned by hand. Four frames, 1 s, let it
    // come due on a copy that is already free; listing it again would make FreeCount 3.
    Pools::DespawnAfterDelay(first, 0.5f);
    Pools::Despawn(first);
    Pools::Despawn(second);
    Frames(4);
    Pool& bin = *pools.FindBin("FloatText");
    EXPECT_EQ(bin.FreeCount(), 2);
    EXPECT_EQ(bin.SpawnedCount(), 0);
    GameObject* a = Pools::Spawn("FloatText", {}, kZeroRotation);
    GameObject* b = Pools::Spawn("FloatText", {}, kZeroRotation);
    EXPECT_NE(a, b) << "one copy listed twice would be handed out twice";
}

TEST_F(PoolsTest, AFreeCopyDestroyedByOthersIsPassedOver) {
    Pools& pools = MakePools({Bin("UI/FloatText", 2)});
    GameObject* kept = Pools::Spawn("FloatText", {}, kZeroRotation);
    GameObject* doomed = Pools::Spawn("FloatText", {}, kZeroRotation);
    Pools::Despawn(kept);
    // Given back last, doomed lies on top, so the next Spawn meets it first and has to pass over
    // it to reach kept.
    Pools::Despawn(doomed);
    world.Destroy(*doomed);
    EXPECT_EQ(Pools::Spawn("FloatText", {}, kZeroRotation), kept)
        << "same frame, while it is being destroyed";
    Pools::Despawn(kept);
    Frames(1);
    EXPECT_EQ(pools.FindBin("FloatText")->FreeCount(), 1);
    EXPECT_EQ(Pools::Spawn("FloatText", {}, kZeroRotation), kept);
    GameObject* fresh = Pools::Spawn("FloatText", {}, kZeroRotation);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, kept);
}

TEST_F(PoolsTest, AutoRecyclingBinsGiveParticleCopiesBackAfterTheirRunTime) {
    Pools::SetParticleRunTime([](GameObject& copy) -> std::optional<float> {
        auto* emitter = copy.GetComponent<PoolTestEmitter>();
        // No value means that the copy has no run time to wait for; the pool then logs an error,
        // as the FloatText bin shows below.
        if (emitter == nullptr) {
            return std::nullopt;
        }
        return emitter->duration + emitter->startLifetime;
    });
    Pool coin = Bin("UI/Effect_Coin", 1);
    coin.AutomaticallyRecycleParticleSystems = true;
    Pool text = Bin("UI/FloatText", 1);
    text.AutomaticallyRecycleParticleSystems = true;
    MakePools({coin, text});

    GameObject* effect = Pools::Spawn("Effect_Coin", {}, kZeroRotation);
    ASSERT_NE(effect, nullptr);
    Frames(7);  // 1.75 s of the 2 s that its particles run
    EXPECT_TRUE(effect->ActiveSelf());
    Frames(2);
    EXPECT_FALSE(effect->ActiveSelf());

    engine::LogCapture capture;
    GameObject* plain = Pools::Spawn("FloatText", {}, kZeroRotation);
    EXPECT_NE(plain, nullptr) << "the copy is still handed out";
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error,
        "automaticallyRecycleParticleSystems is true but there is no ParticleSystem on this GameObject!"));
}

TEST_F(PoolsTest, BinsComeFromTheSceneFields) {
    auto host = Template("Hosts/PoolsHost");
    ASSERT_NE(host, nullptr);
    engine::LogCapture capture;
    // The host wakes as it is instantiated, so its bins are already filled from the scene fields
    // when this returns.
    GameObject* object = engine::Instantiate(*host, world);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    Pools* pools = object->GetComponent<Pools>();
    ASSERT_NE(pools, nullptr);
    EXPECT_FLOAT_EQ(pools->cullExcessObjectsInterval, 2.0f);
    ASSERT_EQ(pools->recycleBinCollection.size(), 2u);
    const Pool& text = *pools->FindBin("FloatText");
    EXPECT_EQ(text.FreeCount(), 3);
    EXPECT_TRUE(text.ImposeHardLimit);
    EXPECT_EQ(text.HardLimit, 4);
    EXPECT_EQ(text.InstancesToAllocateIfEmpty, 1) << "absent fields keep their defaults";
    EXPECT_TRUE(pools->FindBin("Effect_Coin")->AutomaticallyRecycleParticleSystems);
}

TEST_F(PoolsTest, APersistentPoolSurvivesItsScene) {
    engine::Scene& level = world.CreateScene("Level", 1);
    // New objects go to the active scene, so the pool starts out in level and would be unloaded
    // with it if it did not persist.
    world.SetActiveScene(level);
    Pools& pools = Dormant<Pools>("Pools");
    pools.persistBetweenScenes = true;
    pools.recycleBinCollection = {Bin("UI/FloatText", 1)};
    pools.GetGameObject().SetActive(true);
    engine::Ref<Pools> kept(&pools);
    world.UnloadScene(level);
    ASSERT_TRUE(kept);
    EXPECT_EQ(&kept->GetGameObject().GetScene(), &world.PersistentScene());
    EXPECT_EQ(Pools::Instance(), kept.Get());
    EXPECT_NE(Pools::Spawn("FloatText", {}, kZeroRotation), nullptr);
}

}  // namespace
}  // namespace game
