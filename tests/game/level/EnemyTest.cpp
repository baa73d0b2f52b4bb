/*
 * Knocks a small jointed rig away and follows it through launch, flight, rest, win and freeze.
 * BuildEnemy makes a chain of three bodies, hands its root to the enemy, binds it and only then
 * wakes it. The tests call Death with an energy and read the result from the first bound body, the
 * hip, whose speed also drives the rest countdown. Time moves only through Steps, at 0.02 s a
 * step, so the expected times are step counts.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/Enemy.h"
#include "game/ui/BatteStateEvent.h"
#include "game/ui/EventManager.h"
#include "tests/game/level/LevelTestWorld.h"

#include <glm/geometric.hpp>

namespace game::level_test {
namespace {

/// Counts the knock-away events.
class BattleListener final : public Tool::IEventListener<BatteStateEvent> {
public:
    // Events without IsUpdate arrive here too but are not counted.
    void OnEvent(BatteStateEvent e) override { received += e.IsUpdate ? 1 : 0; }
    int received = 0;
};

class EnemyTest : public LevelTestWorld {
protected:
    /// A hip with a chest on it and a head on that, floating without gravity, bound and awake.
    Enemy& BuildEnemy() {
        auto& enemy = Dormant<Enemy>("Enemy");
        auto& root = world.CreateObject("Rig", &enemy.GetTransform());
        engine::Transform* parent = &root.GetTransform();
        engine::Rigidbody* previous = nullptr;
        for (const char* name : {"Hip", "Chest", "Head"}) {
            auto& part = world.CreateObject(name, parent);
            // Positions are relative to the parent part, so the heights above the rig are 1.0, 1.6
            // and 2.2. With boxes of 0.5 that leaves a gap of 0.1 between neighbours.
            part.GetTransform().SetLocalPosition({0.0f, previous == nullptr ? 1.0f : 0.6f, 0.0f});
            part.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.5f));
            auto& body = part.AddComponent<engine::Rigidbody>();
            body.SetUseGravity(false);
            if (previous != nullptr) {
                // Ties each part to the one it hangs on; the hip is first and gets no joint.
                part.AddComponent<engine::CharacterJoint>().SetConnectedBody(previous);
            }
            previous = &body;
            parent = &part.GetTransform();
        }
        enemy.SetRig(&root.GetTransform(), {.friction = 0.9f, .bounciness = 0.0f});
        // Needs the finished chain and the root from SetRig, since it collects the bodies and
        // colliders from there.
        enemy.BindColiders();
        enemy.GetGameObject().SetActive(true);
        return enemy;
    }
    static engine::Rigidbody& Main(Enemy& enemy) { return *enemy.Rigidbodies().front(); }
};

TEST_F(EnemyTest, BindsTheRigDepthFirstAndStandsKinematicWithTriggersUntilKnockedAway) {
    Enemy& enemy = BuildEnemy();
    ASSERT_EQ(enemy.Rigidbodies().size(), 3u);
    ASSERT_EQ(enemy.Colliders().size(), 3u);
    EXPECT_EQ(enemy.BattleTransform()->GetGameObject().Name(), "Hip");
    EXPECT_EQ(enemy.Rigidbodies()[2]->GetGameObject().Name(), "Head");
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(enemy.Rigidbodies()[i]->IsKinematic());
        EXPECT_TRUE(enemy.Colliders()[i]->IsTrigger());
    }
    BattleListener listener;
    Tool::EventManager::AddListener<BatteStateEvent>(listener);
    enemy.Death(0.0f);
    EXPECT_EQ(listener.received, 1);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(enemy.Rigidbodies()[i]->IsKinematic());
        EXPECT_FALSE(enemy.Colliders()[i]->IsTrigger());
        EXPECT_FLOAT_EQ(enemy.Colliders()[i]->Material().friction, 0.9f);
    }
    // The listener lives on the stack, so it must be unregistered before it goes out of scope.
    Tool::EventManager::RemoveListener<BatteStateEvent>(listener);
}

TEST_F(EnemyTest, LaunchesAtOneHundredAndTwentyAtLeast) {
    struct Case {
        float energy;
        float speed;
    };
    // The launch speed is the larger of the energy and 120: 50 gives 120, while 300 stays 300.
    for (const Case c :
         {Case{0.0f, 120.0f}, Case{50.0f, 120.0f}, Case{120.0f, 120.0f}, Case{300.0f, 300.0f}}) {
        Enemy& enemy = BuildEnemy();
        enemy.Death(c.energy);
        EXPECT_FLOAT_EQ(Main(enemy).Velocity().z, c.speed) << "energy " << c.energy;
        // Removes this rig before the next one is built at the same place.
        world.Destroy(enemy.GetGameObject());
        Steps(1);
    }
}

TEST_F(EnemyTest, HoldsItsXThroughTheFlight) {
    Enemy& enemy = BuildEnemy();
    const float x = enemy.BattleTransform()->Position().x;
    enemy.Death(150.0f);
    Main(enemy).AddForce({40.0f, 0.0f, 0.0f}, engine::ForceMode::VelocityChange);
    Steps(20);
    EXPECT_FLOAT_EQ(enemy.BattleTransform()->Position().x, x);
    // At 150 units a second, 20 steps (0.4 s) would cover about 60 units, so 10 leaves wide room
    // for losses.
    EXPECT_GT(enemy.BattleTransform()->Position().z, 10.0f);
}

TEST_F(EnemyTest, ABounceResetsTheRestCountdownAndTheWinComesOnce) {
    Enemy& enemy = BuildEnemy();
    enemy.Death(0.0f);
    engine::Rigidbody& hip = Main(enemy);
    const auto hold = [&](const glm::vec3& velocity, int steps) {
        for (int i = 0; i < steps; ++i) {
            // Set again before each step, because the launch speed and the joints would otherwise
            // keep changing it.
            hip.SetVelocity(velocity);
            Steps(1);
        }
    };
    hold(glm::vec3(0.0f), 5);  // 0.1 s at rest
    EXPECT_NEAR(enemy.TotalTime(), 0.1f, 1e-4f);
    EXPECT_EQ(enemy.WinCount(), 0);
    hold({0.0f, 0.0f, 5.0f}, 1);  // a bounce
    EXPECT_FLOAT_EQ(enemy.TotalTime(), Enemy::RestTime);
    hold(glm::vec3(0.0f), 9);
    EXPECT_EQ(enemy.WinCount(), 0);
    // 0.2 s in a row: the tenth step, or the eleventh when the float countdown stops just above 0.
    int more = 0;
    // The cap of five ends the loop even when no win arrives, so the test fails below instead of
    // hanging.
    while (enemy.WinCount() == 0 && more < 5) {
        hold(glm::vec3(0.0f), 1);
        ++more;
    }
    EXPECT_EQ(enemy.WinCount(), 1);
    EXPECT_LE(more, 2);
    EXPECT_FALSE(enemy.IsRagdoll());
    hold({0.0f, 0.0f, 5.0f}, 3);
    hold(glm::vec3(0.0f), 20);
    EXPECT_EQ(enemy.WinCount(), 1);
    // Two seconds after the win the rig freezes where it lies.
    Steps(100);
    // The 23 held steps and these 100 make 2.46 s since the win.
    EXPECT_TRUE(hip.IsKinematic());
    EXPECT_TRUE(enemy.Colliders().front()->IsTrigger());
}

}  // namespace
}  // namespace game::level_test
