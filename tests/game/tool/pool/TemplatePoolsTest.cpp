/*
 * Checks ObjPools, EffectPools and ExplosionPools, which keep a free list of copies for each
 * template they find. The first list fills as the pool wakes and the next one a frame later, so
 * most checks depend on how many frames have run. Spawn takes the oldest free copy or makes a new
 * one, and DeSpawn finds the list again by the object's name, destroying an object that belongs to
 * none. The three differ in what they do about a missing list, in trimming and in the callback
 * after filling.
 */
#include "engine/core/Log.h"
#include "game/tool/pool/EffectPools.h"
#include "game/tool/pool/ExplosionPools.h"
#include "game/tool/pool/ObjPools.h"
#include "tests/game/tool/pool/PoolTestWorld.h"

#include <string>
#include <vector>

namespace game {
namespace {

using engine::GameObject;
using engine::LogLevel;

class TemplatePoolsTest : public pool_test::PoolTestWorld {
protected:
    // OriginCount is used as soon as the pool wakes, so it is set while the object is still
    // inactive. T::Path serves here only as the object's name.
    template <class T>
    T& MakePool(int originCount) {
        T& pool = Dormant<T>(std::string(T::Path));
        pool.OriginCount = originCount;
        pool.GetGameObject().SetActive(true);
        return pool;
    }
};

TEST_F(TemplatePoolsTest, FillsOneTemplatePerFrameUnderThePoolObject) {
    ObjPools& pool = MakePool<ObjPools>(5);
    const TemplatePool& templates = pool.Templates();
    ASSERT_EQ(templates.TemplateList().size(), 2u);
    EXPECT_EQ(templates.FreeCount("BlueSphere"), 5u) << "the first template fills as the pool wakes";
    EXPECT_FALSE(templates.HasFreeList("ScoreBoard"));
    Frames(1);
    EXPECT_EQ(templates.FreeCount("ScoreBoard"), 5u);
    // Two templates with five free copies each, all kept as children of the pool object.
    EXPECT_EQ(pool.GetTransform().ChildCount(), 10);
    for (auto* child : pool.GetTransform().Children()) {
        EXPECT_FALSE(child->GetGameObject().ActiveSelf());
    }
}

TEST_F(TemplatePoolsTest, SpawnsOldestFirstAndASixthCopyJoinsTheListWhenGivenBack) {
    ObjPools& pool = MakePool<ObjPools>(5);
    Frames(2);
    std::vector<GameObject*> out;
    // Five copies come from the list and the sixth is made on demand. Giving them back in the same
    // order leaves six in the list with out[0] as the oldest. Pools, by contrast, hands out the
    // latest one first.
    for (int i = 0; i < 6; ++i) {
        out.push_back(pool.Spawn("BlueSphere"));
        ASSERT_NE(out.back(), nullptr);
        EXPECT_EQ(out.back()->Name(), "BlueSphere");
        EXPECT_TRUE(out.back()->ActiveInHierarchy());
        EXPECT_EQ(out.back()->GetTransform().Parent(), nullptr);
        EXPECT_EQ(out.back()->CompareTag("BodyPart"), true);
    }
    EXPECT_EQ(pool.Templates().FreeCount("BlueSphere"), 0u);
    for (auto* copy : out) {
        pool.DeSpawn(copy, 0.0f);
    }
    EXPECT_EQ(pool.Templates().FreeCount("BlueSphere"), 6u);
    EXPECT_FALSE(out[5]->ActiveSelf());
    EXPECT_EQ(out[5]->GetTransform().Parent(), &pool.GetTransform());
    EXPECT_EQ(pool.Spawn("BlueSphere"), out[0]) << "the oldest free copy goes first";
}

TEST_F(TemplatePoolsTest, DelayedGiveBackWaitsGameTimeAndAGiveBackTwiceListsOnce) {
    ObjPools& pool = MakePool<ObjPools>(1);
    GameObject* ball = pool.Spawn("BlueSphere");
    ASSERT_NE(ball, nullptr);
    pool.DeSpawn(ball, 3.0f);
    world.GetTime().SetTimeScale(0.0f);
    Frames(20);
    EXPECT_TRUE(ball->ActiveSelf()) << "paused game time holds the give-back";
    world.GetTime().SetTimeScale(1.0f);
    // Eleven frames are 2.75 s of the 3 s delay; the twelfth reaches exactly 3 s, which is enough.
    Frames(11);
    EXPECT_TRUE(ball->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(ball->ActiveSelf());
    EXPECT_EQ(pool.Templates().FreeCount("BlueSphere"), 1u);

    GameObject* again = pool.Spawn("BlueSphere");
    ASSERT_EQ(again, ball);
    pool.DeSpawn(again, 3.0f);
    // Returns the copy while its 3 s give-back is still waiting. The 16 frames, 4 s, run past that
    // moment, and the copy must not be listed a second time, or two Spawn calls would hand out the
    // same ball.
    pool.DeSpawn(again, 0.0f);
    Frames(16);
    EXPECT_EQ(pool.Templates().FreeCount("BlueSphere"), 1u);
    EXPECT_EQ(pool.Spawn("BlueSphere"), ball);
    EXPECT_NE(pool.Spawn("BlueSphere"), ball);
}

TEST_F(TemplatePoolsTest, AFreeCopyDestroyedByOthersIsSkippedAndDropped) {
    ObjPools& pool = MakePool<ObjPools>(3);
    std::vector<engine::Ref<GameObject>> free;
    // No frame has run yet, so the children are the 3 BlueSphere copies, oldest first. They are
    // held as Refs because free[0] is destroyed below.
    for (auto* child : pool.GetTransform().Children()) {
        free.emplace_back(&child->GetGameObject());
    }
    ASSERT_EQ(free.size(), 3u);
    world.Destroy(*free[0]);
    Frames(1);
    EXPECT_EQ(pool.Templates().FreeCount("BlueSphere"), 2u);
    EXPECT_EQ(pool.Spawn("BlueSphere"), free[1].Get());
    EXPECT_EQ(pool.Spawn("BlueSphere"), free[2].Get());
    GameObject* made = pool.Spawn("BlueSphere");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "BlueSphere") << "an empty list makes a new copy under the template's name";
}

TEST_F(TemplatePoolsTest, BeforeThePreFillObjPoolsLoadsDirectlyAndExplosionPoolsRefuses) {
    ObjPools& objects = MakePool<ObjPools>(2);
    GameObject* board = objects.Spawn("ScoreBoard");  // its template fills in the next frame
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Name(), "ScoreBoard(Clone)");
    EXPECT_TRUE(board->ActiveInHierarchy());
    engine::Ref<GameObject> boardRef(board);
    // The copy still carries the name ScoreBoard(Clone), and no free list goes by that name, so it
    // is destroyed instead of being kept.
    objects.DeSpawn(board, 0.0f);
    Frames(1);
    EXPECT_FALSE(boardRef) << "a copy under the engine's copy name is destroyed when given back";

    engine::LogCapture capture;
    auto& explosions = Dormant<ExplosionPools>("Explosions");
    // With a count of 0 no list is built. ExplosionPools then returns null, where ObjPools above
    // fell back to loading the template directly.
    explosions.OriginCount = 0;
    explosions.GetGameObject().SetActive(true);
    EXPECT_EQ(explosions.Spawn("Boom"), nullptr);
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error,
        "attempted to spawn a GameObject from recycle bin (Boom) but there is no recycle bin setup for it"));
}

TEST_F(TemplatePoolsTest, UnknownNamesYieldNoneAndUnknownObjectsAreDestroyed) {
    ObjPools& objects = MakePool<ObjPools>(1);
    EffectPools& effects = MakePool<EffectPools>(1);
    engine::LogCapture capture;
    EXPECT_EQ(objects.Spawn("NoSuchBall"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "ObjPools: no template at 'Prefab/Objs/NoSuchBall'"));
    EXPECT_EQ(effects.Spawn("NoSuchEffect"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "EffectPools: no template at 'Effects/NoSuchEffect'"));

    engine::Ref<GameObject> stranger(&world.CreateObject("Stranger"));
    objects.DeSpawn(stranger.Get(), 3.0f);
    objects.DeSpawn(nullptr, 0.0f);
    Frames(1);
    EXPECT_FALSE(stranger) << "an object of no free list goes at once, delay or not";
}

TEST_F(TemplatePoolsTest, WithOriginCountZeroEverySpawnIsANewCopyAndGoesWhenGivenBack) {
    // At 0 no list appears even after the filling frames, so a returned copy has nowhere to go and
    // is destroyed.
    ObjPools& pool = MakePool<ObjPools>(0);
    Frames(2);
    EXPECT_FALSE(pool.Templates().HasFreeList("BlueSphere"));
    GameObject* first = pool.Spawn("BlueSphere");
    GameObject* second = pool.Spawn("BlueSphere");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    engine::Ref<GameObject> firstRef(first);
    pool.DeSpawn(first, 0.0f);
    Frames(1);
    EXPECT_FALSE(firstRef);
}

TEST_F(TemplatePoolsTest, EffectPoolsTrimTheOldestDownToOriginCountEveryTenSeconds) {
    EffectPools& effects = MakePool<EffectPools>(5);
    Frames(2);
    EXPECT_EQ(effects.Templates().FreeCount("Spark"), 5u);
    std::vector<GameObject*> out;
    for (int i = 0; i < 8; ++i) {
        out.push_back(effects.Spawn("Spark"));
        EXPECT_EQ(out.back()->Name(), "Spark");
    }
    std::vector<engine::Ref<GameObject>> order;
    // Eight copies were out, five from the list and three made new, and they return in the order 0
    // to 7. Trimming to 5 removes the three oldest, so copies 0 to 2 are gone and 3 to 7 remain.
    for (auto* copy : out) {
        effects.DeSpawn(copy, 0.0f);
        order.emplace_back(copy);
    }
    ASSERT_EQ(effects.Templates().FreeCount("Spark"), 8u);
    Frames(36);  // 9.5 s since the pool woke
    EXPECT_EQ(effects.Templates().FreeCount("Spark"), 8u);
    // Brings the total to 10.5 s, just past the trim at ten seconds.
    Frames(4);
    EXPECT_EQ(effects.Templates().FreeCount("Spark"), 5u);
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(static_cast<bool>(order[i]), i >= 3) << "copy " << i;
    }
    EXPECT_EQ(effects.Templates().FreeCount("Smoke"), 5u) << "lists at their size keep every copy";
}

TEST_F(TemplatePoolsTest, ExplosionPoolsCallInitiCallBackOnceFilled) {
    auto& explosions = Dormant<ExplosionPools>("Explosions");
    explosions.OriginCount = 2;
    int calls = 0;
    // Set before waking so that it cannot be missed. Waking alone does not call it; the next frame
    // does, and three further frames add no second call.
    explosions.InitiCallBack = [&] { ++calls; };
    explosions.GetGameObject().SetActive(true);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    GameObject* boom = explosions.Spawn("Boom");
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->Name(), "Boom");
    Frames(3);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace game
