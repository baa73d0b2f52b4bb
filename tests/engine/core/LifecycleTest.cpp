/*
 * Pins down when component hooks run as objects are created, shown, hidden, enabled, batched,
 * unloaded and destroyed. The tests share a world, a loop and a main scene from the fixture, and
 * Recorder components append their hook names to the fixture's journal, which is then compared in
 * order. Waking and enabling happen inside the call that causes them, while Start and the update
 * hooks wait for a frame. Clearing the journal between steps limits a comparison to what the last
 * step caused.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "tests/support/Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

using testing::ElementsAre;
using testing_support::Recorder;

class LifecycleTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the world, whose teardown still reports
    World world;
    // Members are built in declaration order, so the world must stay above the loop that runs it
    // and the scene it creates.
    FrameLoop loop{world};
    Scene& scene = world.CreateScene("Main", 0);

    // The default length gives one physics step. Tests pass 0.0f to run a frame without
    // FixedUpdate, which keeps the expected list short.
    void Frame(float seconds = 0.02f) { loop.RunFrame(seconds); }
};

TEST_F(LifecycleTest, HooksRunInOrderOverAFrameAndADestruction) {
    auto& object = world.CreateObject("A");
    object.AddComponent<Recorder>(&journal, "a");
    Frame(0.02f);
    // The object is still updated in the frame that follows, since the destruction is carried out
    // at its end. The second Update and LateUpdate in the list come from that frame.
    world.Destroy(object);
    EXPECT_EQ(world.Find("A"), nullptr) << "a destroyed object is no longer found";
    Frame(0.0f);
    EXPECT_THAT(journal,
                ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate",
                            "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenFirstActivated) {
    auto& parent = world.CreateObject("Parent");
    parent.SetActive(false);
    // The child's own flag stays true. It is inactive only through its parent, which is enough to
    // hold back even Awake.
    auto& child = world.CreateObject("Child", &parent.GetTransform());
    child.AddComponent<Recorder>(&journal, "c");
    Frame();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());

    // Awake and OnEnable run inside this call, before any frame. Start is left for the next frame.
    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable"));
    journal.clear();
    Frame(0.0f);
    EXPECT_THAT(journal, ElementsAre("c.Start", "c.Update", "c.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledComponentStartsWhenFirstEnabledAndSkipsUpdates) {
    auto& object = world.CreateObject("A");
    auto& recorder = object.AddComponent<Recorder>(&journal, "a");
    // AddComponent has already run Awake and OnEnable, so this adds OnDisable at once. The start
    // is still owed and comes in the first frame after the component is enabled again.
    recorder.SetEnabled(false);
    Frame(0.0f);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
    journal.clear();
    Frame(0.0f);
    EXPECT_TRUE(journal.empty());
    recorder.SetEnabled(true);
    Frame(0.0f);
    EXPECT_THAT(journal, ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, HandlesReadEmptyOnceTheObjectIsDestroyedAtFrameEnd) {
    auto& object = world.CreateObject("A");
    auto& recorder = object.AddComponent<Recorder>();
    // Handles to the object, to a component and to its transform must all notice the destruction.
    // The plain references above dangle after the frame, so nothing below may use them.
    Ref<GameObject> objectRef(&object);
    Ref<Recorder> componentRef(&recorder);
    Ref<Transform> transformRef(&object.GetTransform());

    world.Destroy(object);
    EXPECT_TRUE(objectRef) << "destruction is deferred to the end of the frame";
    EXPECT_TRUE(object.IsDestroying());
    Frame();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(transformRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
    auto& parent = world.CreateObject("Parent");
    auto& child = world.CreateObject("Child", &parent.GetTransform());
    child.AddComponent<Recorder>(&journal, "child");
    Ref<GameObject> childRef(&child);
    Frame();
    journal.clear();
    world.Destroy(parent);
    // Carries out the pending destruction without running a frame, so no update hooks get into the
    // journal.
    world.FlushDestroyed();
    EXPECT_FALSE(childRef);
    EXPECT_THAT(journal, ElementsAre("child.OnDisable", "child.OnDestroy"));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    auto& object = world.CreateObject("A");
    auto& first = object.AddComponent<Recorder>(&journal, "first");
    object.AddComponent<Recorder>(&journal, "second");
    Frame();
    journal.clear();
    // Unlike a component whose whole object is being destroyed, this one gets no further updates:
    // the next frame calls just "second", then takes "first" away at its end.
    world.Destroy(first);
    Frame(0.0f);
    EXPECT_THAT(journal,
                ElementsAre("second.Update", "second.LateUpdate", "first.OnDisable", "first.OnDestroy"));
    EXPECT_EQ(object.GetComponents<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, FindsByTagAndTypeAmongActiveObjectsOnly) {
    auto& player = world.CreateObject("Player");
    player.SetTag("Player");
    auto& hidden = world.CreateObject("Hidden");
    hidden.SetTag("Player");
    hidden.AddComponent<Recorder>();
    hidden.SetActive(false);
    auto& shown = world.CreateObject("Shown");
    auto& recorder = shown.AddComponent<Recorder>();

    // Two objects carry the tag, but the hidden one is inactive and is passed over, so the count
    // below is 1.
    EXPECT_EQ(world.FindWithTag("Player"), &player);
    EXPECT_EQ(world.FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(world.FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), &recorder);
    // With true the search takes in inactive objects as well: the recorders on Hidden and Shown
    // make 2.
    EXPECT_EQ(world.FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveUnloadingTheirScene) {
    Scene& level = world.CreateScene("Level1", 1);
    auto& keeper = world.CreateObject("Keeper", nullptr, &level);
    auto& keeperChild = world.CreateObject("KeeperChild", &keeper.GetTransform());
    auto& goner = world.CreateObject("Goner", nullptr, &level);
    goner.AddComponent<Recorder>(&journal, "goner");
    world.DontDestroyOnLoad(keeperChild);  // moves the whole tree from its root
    Ref<GameObject> keeperRef(&keeper);
    Ref<GameObject> gonerRef(&goner);

    // Unloading destroys at once, with no frame in between. The goner never reached its Start, yet
    // it is still disabled and destroyed in the usual order.
    world.UnloadScene(level);
    EXPECT_TRUE(keeperRef);
    EXPECT_FALSE(gonerRef);
    EXPECT_EQ(&keeper.GetScene(), &world.PersistentScene());
    EXPECT_EQ(&keeperChild.GetScene(), &world.PersistentScene());
    EXPECT_THAT(journal, ElementsAre("goner.Awake", "goner.OnEnable", "goner.OnDisable", "goner.OnDestroy"));
    EXPECT_EQ(world.FindSceneByBuildIndex(1), nullptr);
}

TEST_F(LifecycleTest, BatchDefersWakingUntilItCloses) {
    world.BeginBatch();
    auto& a = world.CreateObject("A");
    a.AddComponent<Recorder>(&journal, "a");
    auto& b = world.CreateObject("B");
    b.AddComponent<Recorder>(&journal, "b");
    // Switched off before the batch closes, so "b" is not woken by EndBatch and leaves no line at
    // all.
    b.SetActive(false);
    EXPECT_TRUE(journal.empty());
    world.EndBatch();
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
}

// Creates one object from inside its first Update, so that a component is added while the update
// pass is running. The flag keeps later frames from adding more.
class Spawner : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    void Update() override {
        if (!_spawned) {
            _spawned = true;
            GetWorld().CreateObject("Spawned").AddComponent<testing_support::Recorder>(journal, "spawned");
        }
    }

private:
    bool _spawned = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    world.CreateObject("S").AddComponent<Spawner>().journal = &journal;
    // The new component is woken and enabled within the spawner's Update, but it gets neither
    // Start nor the LateUpdate of the same frame.
    Frame(0.0f);
    EXPECT_THAT(journal, ElementsAre("spawned.Awake", "spawned.OnEnable"));
    journal.clear();
    Frame(0.0f);
    EXPECT_THAT(journal, ElementsAre("spawned.Start", "spawned.Update", "spawned.LateUpdate"));
}

// Shows another object from its Start, as a manager showing a pooled copy does.
class Shower : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    GameObject* show = nullptr;
    void Start() override {
        journal->push_back("shower.Start");
        show->SetActive(true);
    }
};

// Components put away before their start (pooled copies, hidden panels) leave the start list until
// they are shown again; they must come back at the place of their first wait.
TEST_F(LifecycleTest, ACopyPutAwayBeforeItsStartStartsAtThePlaceOfItsFirstWait) {
    auto& early = world.CreateObject("Early");
    early.AddComponent<Recorder>(&journal, "early");
    // Early has waited for its start since it was added. It leaves the list here, and the frame
    // below passes without starting it.
    early.SetActive(false);
    Frame(0.0f);
    auto& late = world.CreateObject("Late");
    late.AddComponent<Recorder>(&journal, "late");
    // Early comes back after Late began to wait, yet starts first, because its place dates from
    // its first wait.
    early.SetActive(true);
    journal.clear();
    Frame(0.0f);
    EXPECT_THAT(journal, ElementsAre("early.Start", "late.Start", "early.Update", "late.Update",
                                     "early.LateUpdate", "late.LateUpdate"));
}

TEST_F(LifecycleTest, ACopyShownByAStartStartsInThatSamePass) {
    // Put away before the shower waited: the pass has gone past its place, so it starts at the end.
    auto& before = world.CreateObject("Before");
    before.AddComponent<Recorder>(&journal, "before");
    before.SetActive(false);
    Frame(0.0f);
    // The waits began in the order before, shower, other. Before is away when the pass reaches its
    // place, so only shower and other are in line at first.
    auto& shower = world.CreateObject("Shower").AddComponent<Shower>();
    shower.journal = &journal;
    shower.show = &before;
    world.CreateObject("Other").AddComponent<Recorder>(&journal, "other");
    journal.clear();
    // The copy's OnEnable runs inside the shower's Start. Its own Start follows "other", still
    // ahead of the physics step, so its FixedUpdate never comes before its Start.
    Frame(0.02f);  // a physics step between this pass and the next
    EXPECT_THAT(journal, ElementsAre("shower.Start", "before.OnEnable", "other.Start", "before.Start",
                                     "before.FixedUpdate", "other.FixedUpdate", "before.Update",
                                     "other.Update", "before.LateUpdate", "other.LateUpdate"));
}

TEST_F(LifecycleTest, ACopyShownByAnEarlierStartKeepsItsPlaceAheadOfLaterOnes) {
    // The shower waited first and was put away too; the copy waited after it, the third one last.
    auto& showerObject = world.CreateObject("Shower");
    auto& shower = showerObject.AddComponent<Shower>();
    shower.journal = &journal;
    showerObject.SetActive(false);
    auto& copy = world.CreateObject("Copy");
    copy.AddComponent<Recorder>(&journal, "copy");
    copy.SetActive(false);
    shower.show = &copy;
    Frame(0.0f);
    // The shower returns to the first place, ahead of the copy's. When its Start shows the copy,
    // the pass has not yet reached that place, so the copy starts before the third object.
    showerObject.SetActive(true);
    world.CreateObject("Third").AddComponent<Recorder>(&journal, "third");
    journal.clear();
    Frame(0.0f);
    EXPECT_THAT(journal, ElementsAre("shower.Start", "copy.OnEnable", "copy.Start", "third.Start",
                                     "copy.Update", "third.Update", "copy.LateUpdate", "third.LateUpdate"));
}

// A loader's Start may unload a scene at once: components of it that started earlier in the same
// pass, and ones still waiting after it, are freed in the middle of the pass.
class Unloader : public Component {
public:
    Scene* unload = nullptr;
    // The component itself must live in another scene, as it does in the test below, or it would
    // be destroyed during its own Start.
    void Start() override { GetWorld().UnloadScene(*unload); }
};

TEST_F(LifecycleTest, AStartThatUnloadsASceneFreesItsComponentsInTheMiddleOfThePass) {
    Scene& level = world.CreateScene("Level", 1);
    world.CreateObject("Before", nullptr, &level).AddComponent<Recorder>(&journal, "before");
    // Created between the two level objects so that one has started and the other is still waiting
    // when the scene goes.
    world.CreateObject("Unloader").AddComponent<Unloader>().unload = &level;
    world.CreateObject("After", nullptr, &level).AddComponent<Recorder>(&journal, "after");
    journal.clear();
    Frame(0.0f);
    // A second frame would reveal a component that was freed but still listed for a start or an
    // update. The "after" recorder goes from waiting to destroyed without a Start.
    Frame(0.0f);
    EXPECT_THAT(journal, ElementsAre("before.Start", "before.OnDisable", "before.OnDestroy",
                                     "after.OnDisable", "after.OnDestroy"));
    // The unloader's own component is the one left.
    EXPECT_EQ(world.ComponentCount(), 1u);
}

TEST_F(LifecycleTest, ACopyShownInsideABatchAfterBeingPutAwayStillStarts) {
    auto& copy = world.CreateObject("Copy");
    copy.AddComponent<Recorder>(&journal, "copy");
    copy.SetActive(false);
    Frame(0.0f);
    journal.clear();
    world.BeginBatch();
    // Inside the batch the waking is put off until EndBatch. The component was woken once before,
    // so this covers the return of an already woken component to the start list.
    copy.SetActive(true);
    world.EndBatch();
    Frame(0.0f);
    // Looks for the start alone and leaves the other hooks of the frame open.
    EXPECT_THAT(journal, testing::Contains("copy.Start"));
}

// A class that leaves Update to the base is no longer asked for it; its other hooks still run.
class LateOnly : public Component {
public:
    int lateUpdates = 0;
    void LateUpdate() override { ++lateUpdates; }
};

TEST_F(LifecycleTest, AClassWithOneFrameHookGetsItEveryFrame) {
    auto& late = world.CreateObject("L").AddComponent<LateOnly>();
    world.CreateObject("R").AddComponent<Recorder>(&journal, "r");
    // Several frames are needed: a class found to lack a hook must lose that hook alone, and the
    // recorder beside it must lose nothing.
    for (int i = 0; i < 3; ++i) {
        Frame(0.02f);
    }
    EXPECT_EQ(late.lateUpdates, 3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Update"), 3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.LateUpdate"), 3);
    // The bound is 2 rather than 3, so a step that rounding pushes out of these three frames does
    // not fail the test.
    EXPECT_GE(std::count(journal.begin(), journal.end(), "r.FixedUpdate"), 2) << "a step of 0.02 s a frame";
}

}  // namespace
}  // namespace engine
