/*
 * Checks that a prefab template loads through Resources and that Instantiate copies it into a
 * World. A template needs exactly one root, and a copy's references must lead to objects of that
 * same copy. Probe keeps what it saw during Awake in its "AtAwake" fields, so the tests can tell
 * that names, references, poses and field values were in place before the copy woke.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/scene/Prefab.h"
#include "tests/engine/scene/SceneTestTypes.h"

namespace engine {
namespace {

using scene_test::Probe;

class PrefabTest : public testing::Test {
protected:
    void SetUp() override {
        scene_test::RegisterTestTypes();
        RegisterSceneAssetKinds(resources);
        // Instantiate is handed only a template and a world, so the resources are made reachable
        // through the world's services.
        world.GetServices().resources = &resources;
    }

    // Declared before resources, whose constructor takes the world's completions; members are
    // built in this order and destroyed in reverse.
    World world;
    Scene& scene = world.CreateScene("Main");
    Resources resources{std::string(MARBLEMOB_TEST_ASSETS) + "/Resources", world.Completions()};
};

TEST_F(PrefabTest, LoadsThroughResourcesAndRefusesTemplatesWithoutOneRoot) {
    LogCapture capture;
    auto turret = resources.Load<Prefab>("Prefabs/Turret");
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->Name(), "Turret");
    EXPECT_EQ(turret->Document().ObjectCount(), 2u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);

    EXPECT_EQ(resources.Load<Prefab>("Prefabs/TwoRoots"), nullptr);
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error,
        "Prefabs/TwoRoots.prefab: a template must have exactly one root object, this one has 2"));
    EXPECT_EQ(resources.Load<Prefab>("Prefabs/Empty"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "this one has 0"));

    // Building a Prefab directly bypasses the refusal seen in Load, so Instantiate has to count
    // the roots itself. It must do so before creating anything: the world still holds 0 objects
    // afterwards.
    Prefab handMade(
        *SceneDocument::Parse(R"({"objects": [{"name": "A"}, {"name": "B"}]})", "HandMade.prefab"));
    capture.Clear();
    EXPECT_EQ(Instantiate(handMade, world), nullptr);
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "HandMade.prefab: a template must have exactly one root object"));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(PrefabTest, CopiesAreIndependentAndReferToTheirOwnObjects) {
    auto turret = resources.Load<Prefab>("Prefabs/Turret");
    ASSERT_NE(turret, nullptr);
    GameObject* a = Instantiate(*turret, world);
    GameObject* b = Instantiate(*turret, world);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Name(), "Turret(Clone)");
    EXPECT_EQ(&a->GetScene(), &scene);

    // Run for both copies, because references bound to the first copy would look right for a and
    // wrong for b.
    for (GameObject* copy : {a, b}) {
        Transform* barrel = copy->GetTransform().Find("Barrel");
        ASSERT_NE(barrel, nullptr);
        auto* rootProbe = copy->GetComponent<Probe>();
        auto* barrelProbe = barrel->GetGameObject().GetComponent<Probe>();
        EXPECT_EQ(rootProbe->target.Get(), &barrel->GetGameObject());
        EXPECT_EQ(rootProbe->peer.Get(), barrelProbe);
        EXPECT_EQ(barrelProbe->anchor.Get(), &copy->GetTransform());
        EXPECT_EQ(rootProbe->nameAtAwake, "Turret(Clone)");
        EXPECT_EQ(rootProbe->peerAtAwake, barrelProbe);
    }

    // A Ref, because it is read after its object is destroyed and must then be empty; a raw
    // pointer would dangle. The b copy stays alive, so a plain pointer is enough there.
    Ref<Probe> probeA = a->GetComponent<Probe>();
    Probe* probeB = b->GetComponent<Probe>();
    probeA->count = 42;
    a->GetTransform().Find("Barrel")->SetLocalPosition({9, 9, 9});
    EXPECT_EQ(probeB->count, 3);
    EXPECT_EQ(b->GetTransform().Find("Barrel")->LocalPosition(), glm::vec3(0, 1, 0));

    world.Destroy(*a);
    world.FlushDestroyed();
    EXPECT_FALSE(probeA);
    EXPECT_EQ(probeB->target.Get(), &b->GetTransform().Find("Barrel")->GetGameObject());
    GameObject* c = Instantiate(*turret, world);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetComponent<Probe>()->count, 3) << "the template itself is never changed by a copy";
}

TEST_F(PrefabTest, PlacesTheCopyUnderAParentOrAtAPoseBeforeItWakes) {
    auto turret = resources.Load<Prefab>("Prefabs/Turret");
    ASSERT_NE(turret, nullptr);
    auto& holder = world.CreateObject("Holder");
    holder.GetTransform().SetPosition({10, 0, 0});

    // With a parent and no pose, the template's own pose is kept as the local one: (0, 0, 5) under
    // a holder at (10, 0, 0) is (10, 0, 5) in the world.
    GameObject* child = Instantiate(*turret, world, &holder.GetTransform());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetTransform().Parent(), &holder.GetTransform());
    EXPECT_EQ(child->GetTransform().LocalPosition(), glm::vec3(0, 0, 5));
    EXPECT_EQ(child->GetTransform().LocalScale(), glm::vec3(1, 2, 1));
    EXPECT_EQ(child->GetComponent<Probe>()->positionAtAwake, glm::vec3(10, 0, 5));

    const glm::quat yaw = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // An explicit pose is a world pose even under a parent: the copy stands at (1, 2, 3) although
    // the holder is at (10, 0, 0).
    GameObject* placed = Instantiate(*turret, world, glm::vec3(1, 2, 3), yaw, &holder.GetTransform());
    ASSERT_NE(placed, nullptr);
    EXPECT_NEAR(glm::distance(placed->GetTransform().Position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(placed->GetComponent<Probe>()->positionAtAwake, glm::vec3(1, 2, 3)), 0.0f,
                1e-5f);
    // Forward is +z without rotation, and a quarter turn about y carries (0, 0, 1) to (1, 0, 0).
    EXPECT_NEAR(glm::distance(placed->GetTransform().Forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
}

TEST_F(PrefabTest, ACopyUnderAnInactiveParentWakesWhenTheParentDoes) {
    auto turret = resources.Load<Prefab>("Prefabs/Turret");
    ASSERT_NE(turret, nullptr);
    auto& pool = world.CreateObject("Pool");
    pool.SetActive(false);
    GameObject* copy = Instantiate(*turret, world, &pool.GetTransform());
    ASSERT_NE(copy, nullptr);
    // Here -1 shows that Awake has not run yet. Once the pool is activated, Awake sees 3, the
    // count from the template.
    EXPECT_EQ(copy->GetComponent<Probe>()->countAtAwake, -1);
    pool.SetActive(true);
    EXPECT_EQ(copy->GetComponent<Probe>()->countAtAwake, 3);
}

}  // namespace
}  // namespace engine
