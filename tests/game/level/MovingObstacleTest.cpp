/*
 * Runs moving level obstacles through simulated time and compares their motion with times and
 * positions worked out by hand, then checks random child placing and weighted draws. The obstacle
 * tests share one order: Dormant makes the component, its public fields are set, and only then is
 * the object activated, so the values are in place when it starts. Steps advances the world by
 * 0.02 s a step, and Now gives the time reached. The ChanceRoll tests need no world and pass fixed
 * seeds, so each run repeats the same draws.
 */
#include "engine/core/Random.h"
#include "game/level/ChanceRoll.h"
#include "game/level/ColliderEntityRandom.h"
#include "game/level/DynamicObject.h"
#include "tests/game/level/LevelTestWorld.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace game::level_test {
namespace {

using MovingObstacle = LevelTestWorld;

TEST_F(MovingObstacle, SlidesAcrossItsXBoundsInSixAndAHalfSecondsAndWaitsAtEachEnd) {
    auto& mover = Dormant<DynamicObject>("Block");
    mover.enableMovement = true;
    mover.GetGameObject().SetActive(true);

    // Record when the block turns and when it starts moving again after the pause.
    std::vector<double> turns;
    std::vector<double> restarts;
    // Taken before the first step, so that any later difference from moveDirection marks a turn.
    int direction = mover.moveDirection;
    float lastX = mover.GetTransform().LocalPosition().x;
    bool waiting = false;
    // The cap of 1500 steps is 30 s of simulated time. A block that never turns leaves the loop
    // that way and fails the size checks below instead of hanging the run.
    for (int i = 0; i < 1500 && restarts.size() < 2; ++i) {
        Steps(1);
        const float x = mover.GetTransform().LocalPosition().x;
        // The turn is tested first because the block may still have moved in the step that turns
        // it. That movement must not count as the restart after the pause.
        if (mover.moveDirection != direction) {
            direction = mover.moveDirection;
            turns.push_back(Now());
            waiting = true;
        } else if (waiting && x != lastX) {
            restarts.push_back(Now());
            waiting = false;
        }
        lastX = x;
        // One step at 3 units per second covers 0.06, so the limit is 9.81, plus 0.0001 for float
        // rounding.
        EXPECT_LE(std::abs(x), 9.75f + 3.0f * 0.02f + 1e-4f) << "overshoots a bound by at most one step";
    }
    ASSERT_EQ(turns.size(), 2u);
    ASSERT_EQ(restarts.size(), 2u);
    // From one end to the other: 19.5 units at 3 per second, plus the pause at the far end.
    EXPECT_NEAR(turns[1] - turns[0], 6.5 + 0.25, 0.05);
    // The tolerance is one and a half steps, since both times can only fall on step boundaries.
    EXPECT_NEAR(restarts[0] - turns[0], 0.25, 0.03);
}

TEST_F(MovingObstacle, SlidingOnAnAxisWithoutBoundsWarnsEveryStep) {
    auto& mover = Dormant<DynamicObject>("Lift");
    mover.enableMovement = true;
    mover.movementAxis = DynamicObject::MovementAxis::y;
    mover.GetGameObject().SetActive(true);
    int slid = 0;
    for (int i = 0; i < 40; ++i) {
        const float before = mover.GetTransform().LocalPosition().y;
        Steps(1);
        slid += mover.GetTransform().LocalPosition().y != before ? 1 : 0;
    }
    int warnings = 0;
    for (const auto& entry : capture.Entries()) {
        warnings += entry.text == "Set min and max y bounds first" ? 1 : 0;
    }
    // Both bounds at 0: it turns and pauses at once, so it slides in few steps, and warns in each.
    EXPECT_GE(slid, 4);
    // Equality also shows that the paused steps, in which y stays put, give no warning.
    EXPECT_EQ(warnings, slid);
}

TEST_F(MovingObstacle, SwingsFromMinusEightyToEightyInTwoSecondsAndBack) {
    auto& hammer = Dormant<DynamicObject>("Hammer");
    hammer.curAniType = DynamicObject::AniType::Rotate;
    hammer.rotateAxis = DynamicObject::MovementAxis::z;
    hammer.GetGameObject().SetActive(true);
    // Maps angles above 180 to negative ones, so a reading of 280 becomes -80 and can be compared
    // with the swing's limits.
    const auto angleZ = [&] {
        const float z = hammer.GetTransform().LocalEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    };
    // Read before any step: activation alone has to put the hammer at its starting angle.
    EXPECT_NEAR(angleZ(), -80.0f, 0.01f);
    Steps(50);  // one second: half way
    // A swing of 160 degrees in 2 s averages 1.6 degrees a step, so a tolerance of 2 allows little
    // more than one step.
    EXPECT_NEAR(angleZ(), 0.0f, 2.0f);
    Steps(50);
    EXPECT_NEAR(angleZ(), 80.0f, 2.0f);
    Steps(100);  // and back
    EXPECT_NEAR(angleZ(), -80.0f, 2.0f);
    Steps(100);
    EXPECT_NEAR(angleZ(), 80.0f, 2.0f);
}

TEST_F(MovingObstacle, SpinsAboutItsAxisAtItsSpeed) {
    auto& spinner = Dormant<DynamicObject>("Spinner");
    spinner.enableRotation = true;
    spinner.rotationAxis = DynamicObject::RotationAxis::y;
    spinner.rotateSpeed = 90.0f;
    spinner.GetGameObject().SetActive(true);
    Steps(50);
    // One step turns 1.8 degrees, so a tolerance of 1 catches a spinner that is a whole step ahead
    // or behind.
    EXPECT_NEAR(spinner.GetTransform().EulerAngles().y, 90.0f * static_cast<float>(Now()), 1.0f);
}

TEST_F(MovingObstacle, PulsesBetweenItsOwnSizeAndTheTargetSize) {
    auto& pulser = Dormant<DynamicObject>("Pulser");
    pulser.enableScaling = true;
    pulser.sizeTo = 3.0f;
    pulser.scaleTime = 1.0f;
    pulser.GetGameObject().SetActive(true);
    float largest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        // The size falls again after its peak, so the maximum is kept over all 150 steps, three
        // seconds in total.
        largest = std::max(largest, pulser.GetTransform().LocalScale().x);
    }
    EXPECT_GT(largest, 2.4f);
    EXPECT_LT(largest, 3.0f + 1e-4f);
    EXPECT_LT(tweens.ActiveCount(), 3u) << "each frame's new pulse replaces the last";
}

TEST_F(MovingObstacle, ShuffledGroupHandsOutEachListedValueOnce) {
    auto& group = Dormant<ColliderEntityRandom>("Group");
    group.PosXList = {-4.0f, 0.0f, 4.0f};
    std::vector<engine::Transform*> children;
    for (int i = 0; i < 6; ++i) {
        auto& child = world.CreateObject("Child", &group.GetTransform());
        // Starting x values from 100 up cannot be mistaken for a listed value, so a child at 100
        // or more has kept its place. The fixed y of 1 shows that the shuffle leaves height alone.
        child.GetTransform().SetLocalPosition({100.0f + static_cast<float>(i), 1.0f, static_cast<float>(i)});
        children.push_back(&child.GetTransform());
    }
    // Must come before the group is activated, because that is when the values are handed out.
    children[1]->GetGameObject().SetActive(false);
    group.GetGameObject().SetActive(true);

    EXPECT_EQ(children[1]->LocalPosition().x, 101.0f) << "an inactive child is left alone";
    std::set<float> handedOut;
    int kept = 0;
    for (engine::Transform* child : children) {
        if (child == children[1]) {
            continue;
        }
        const float x = child->LocalPosition().x;
        if (x >= 100.0f) {
            ++kept;
        } else {
            handedOut.insert(x);
        }
        EXPECT_EQ(child->LocalPosition().y, 1.0f);
    }
    // Five active children with two kept means three were moved, and three different values among
    // them rule out a repeat.
    EXPECT_EQ(handedOut, (std::set<float>{-4.0f, 0.0f, 4.0f}));
    EXPECT_EQ(kept, 2);
    // Active children are served in order: the first three take the values, the last two keep theirs.
    EXPECT_EQ(children[4]->LocalPosition().x, 104.0f);
    EXPECT_EQ(children[5]->LocalPosition().x, 105.0f);
}

TEST(ChanceRollTest, DrawsInProportionToRarity) {
    engine::Random random(7);
    ChanceRoll roll(false);
    roll.Add(1.0f);
    roll.Add(3.0f);
    int counts[2] = {0, 0};
    for (int i = 0; i < 20000; ++i) {
        const int drawn = roll.Roll(random);
        // Stops the test before a result of -1 could index outside counts.
        ASSERT_TRUE(drawn == 0 || drawn == 1);
        ++counts[drawn];
    }
    // Weights 1 and 3 should give about 5000 and 15000 draws, a ratio of 3; the limits allow a
    // tenth either way.
    const double ratio = static_cast<double>(counts[1]) / counts[0];
    EXPECT_GT(ratio, 2.7);
    EXPECT_LT(ratio, 3.3);
}

TEST(ChanceRollTest, TakeAwayFinishesEachDrawUntilCleared) {
    engine::Random random(3);
    ChanceRoll roll(true);
    roll.Add(1.0f);
    roll.Add(3.0f);
    const int first = roll.Roll(random);
    const int second = roll.Roll(random);
    // Compared as a set because either entry may come first; only the lack of a repeat is fixed.
    EXPECT_EQ(std::set<int>({first, second}), (std::set<int>{0, 1}));
    EXPECT_EQ(roll.Roll(random), -1);
    roll.Clear();
    EXPECT_EQ(roll.Count(), 0);
    EXPECT_EQ(roll.Roll(random), -1);
    // Numbering starts again after Clear, so the new entry is index 0 and, being the only one, is
    // drawn whatever the seed.
    roll.Add(2.0f);
    EXPECT_EQ(roll.Roll(random), 0);
}

}  // namespace
}  // namespace game::level_test
