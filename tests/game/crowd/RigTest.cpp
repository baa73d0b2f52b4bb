// Slot layouts of body parts, vehicles, weapons, and the role's run and attack states.

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "game/crowd/VoxelAnimator.h"
#include "game/crowd/VoxelBody.h"
#include "game/crowd/VoxelHead.h"
#include "game/crowd/VoxelLimbs.h"
#include "game/crowd/VoxelPlayer.h"
#include "game/crowd/VoxelRole.h"
#include "game/crowd/VoxelVehicle.h"
#include "game/crowd/VoxelWeapon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace game {
namespace {

// GoogleTest builds a new fixture for each test, so no bones carry over between tests. Objects
// made inside a loop do stay in the world until the test ends, which is why the loops keep
// references to their own bones instead of looking them up by name.
class RigTest : public ::testing::Test {
protected:
    engine::World world;
    // The offset is local to the parent. Where a test gives a bone a length, it puts the next bone
    // on the negative x axis, so slots along a bone have x values of zero or less.
    engine::Transform& Bone(const char* name, engine::Transform* parent = nullptr, glm::vec3 local = {}) {
        auto& object = world.CreateObject(name, parent);
        object.GetTransform().SetLocalPosition(local);
        return object.GetTransform();
    }
};

// A count of zero or below gives an empty list. A count of one still applies the radius along the
// second axis: z is 3 + 1 × 0.5 = 3.5.
TEST_F(RigTest, RingsOfNoneOrOneSlot) {
    auto& bone = Bone("b");
    EXPECT_TRUE(SpawnOneCirclePosList(bone, {}, {1, 0, 0}, {0, 0, 1}, 0, 1.0f).empty());
    EXPECT_TRUE(SpawnOneCirclePosList(bone, {}, {1, 0, 0}, {0, 0, 1}, -2, 1.0f).empty());
    auto one = SpawnOneCirclePosList(bone, {1, 2, 3}, {1, 0, 0}, {0, 0, 1}, 1, 0.5f);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FLOAT_EQ(one[0].LocalPos.z, 3.5f);  // pos + a2 × r
}

TEST_F(RigTest, TrunkGetsAnEllipseEvery015UpToTheNextBone) {
    // The rings include both ends when the length is a multiple of the step: 0.3 takes 0, 0.15 and
    // 0.30, so 3 ellipses and 33 slots. At 0.29 the third no longer fits, which leaves 2 ellipses
    // and 22 slots.
    for (const auto& [distance, ellipses] : {std::pair{0.3f, 3}, std::pair{0.29f, 2}}) {
        auto& root = Bone("root");
        Bone("next", &root, {-distance, 0, 0});
        auto& body = world.CreateObject("trunk").AddComponent<VoxelBody>();
        body.BaseAxis1 = AxisType::Up;  // the rings' plane across the bone's x axis
        body.BonesList = {engine::Ref<engine::Transform>(&root),
                          engine::Ref<engine::Transform>(root.GetChild(0))};
        body.Initi();
        EXPECT_EQ(body.PosList().size(), static_cast<std::size_t>(ellipses * 11)) << distance;
        // Reversed: the trunk fills from the far end of its last bone.
        EXPECT_FLOAT_EQ(body.PosList().front().LocalPos.x, -0.15f * static_cast<float>(ellipses - 1));
    }
}

TEST_F(RigTest, HeadHas117SlotsFilledFromTheTopRing) {
    auto& head = world.CreateObject("head").AddComponent<VoxelHead>();
    head.BaseAxis1 = AxisType::Up;
    head.HeadTransform = engine::Ref<engine::Transform>(&Bone("bone"));
    head.Initi();
    ASSERT_EQ(head.PosList().size(), 117u);
    // The first slot to fill lies 0.7 out along the bone's negative x axis and the last one lies
    // at the bone itself, so the order runs inward.
    EXPECT_NEAR(head.PosList().front().LocalPos.x, -0.7f, 1e-6f);
    EXPECT_NEAR(head.PosList().back().LocalPos.x, 0.0f, 1e-6f);
}

// The end cap adds rings of its own after those along the bones: one fewer than the circle count,
// then 3, then 1. A circle of 8 gives 7 + 3 + 1, while a circle of 1 keeps 1 in the first cap ring
// instead of dropping to 0. With a single bone there is no length to put rings on, so the cap's 11
// slots are all there is.
TEST_F(RigTest, LimbEndsAndRings) {
    struct Case {
        int circle;
        int bones;
        std::size_t slots;
    };
    // One bone 0.2 long: rings at 0, 0.1, 0.2 (0.1 + 0.1 sums to 0.2 in single precision).
    for (const Case& c :
         {Case{1, 2, 3 * 1 + 1 + 3 + 1}, Case{8, 2, 3 * 8 + 7 + 3 + 1}, Case{8, 1, 7 + 3 + 1}}) {
        auto& root = Bone("shoulder");
        auto& limb = world.CreateObject("arm").AddComponent<VoxelLimbs>();
        limb.CircleCount = c.circle;
        limb.BonesList = {engine::Ref<engine::Transform>(&root)};
        if (c.bones == 2) {
            limb.BonesList.emplace_back(&Bone("hand", &root, {-0.2f, 0, 0}));
        }
        limb.Initi();
        EXPECT_EQ(limb.PosList().size(), c.slots) << c.circle << " " << c.bones;
    }
}

TEST_F(RigTest, VehicleRowsSumTheStepInSinglePrecision) {
    // The step is 0.15. A row of 0.5 holds 0, 0.15, 0.30 and 0.45, so 4 balls. At 0.45 the running
    // sum 0.15 + 0.15 + 0.15 comes out just above 0.45 in single precision, so the fourth ball is
    // dropped. Multiplying the step by an index, or summing in double, could change this count and
    // with it every later slot number.
    for (const auto& [distance, balls] : {std::pair{0.5f, 4u}, std::pair{0.45f, 3u}}) {
        auto& root = Bone("Bone");
        auto& next = Bone("tip", &root, {-distance, 0, 0});
        auto& vehicle = world.CreateObject("v").AddComponent<VoxelVehicle>();
        vehicle._voxelLines = {
            VoxelLine{{engine::Ref<engine::Transform>(&root), engine::Ref<engine::Transform>(&next)}}};
        vehicle.Initi();
        EXPECT_EQ(vehicle.PosList().size(), balls) << distance;
    }
    // Wheels need no voxel lines: each circle transform brings 7 slots, so two give 14.
    auto& wheels = world.CreateObject("w").AddComponent<VoxelVehicle>();
    wheels._circleTransforms = {engine::Ref<engine::Transform>(&Bone("w1")),
                                engine::Ref<engine::Transform>(&Bone("w2"))};
    wheels.Initi();
    EXPECT_EQ(wheels.TotalCount(), 14);
}

TEST_F(RigTest, CarFillsFromTheBottomAndAircraftFromTheNose) {
    // One layout tells both orders apart from the order of building. The row is at height 2 and z
    // 0, the wheel at height 0.5 and z 5, so the wheel comes first by lowest y for the car and by
    // greatest z for the aircraft, although the row is the first part listed.
    auto& high = Bone("Bone", nullptr, {0, 2, 0});
    auto& highTip = Bone("tip", &high, {-0.3f, 0, 0});
    auto& wheel = Bone("wheel", nullptr, {0, 0.5f, 5});
    for (VehicleType type : {VehicleType::Car, VehicleType::Aircraft}) {
        auto& vehicle = world.CreateObject("v").AddComponent<VoxelVehicle>();
        vehicle._vehicleType = type;
        vehicle._voxelLines = {
            VoxelLine{{engine::Ref<engine::Transform>(&high), engine::Ref<engine::Transform>(&highTip)}}};
        vehicle._circleTransforms = {engine::Ref<engine::Transform>(&wheel)};
        vehicle.Initi();
        const auto& slots = vehicle.PosList();
        ASSERT_EQ(slots.size(), 3u + 7u);
        // Neighbours may be equal, since the three slots of the level row share one height. Only a
        // step in the wrong direction fails.
        for (std::size_t i = 1; i < slots.size(); ++i) {
            if (type == VehicleType::Car) {
                EXPECT_LE(slots[i - 1].WorldPos.y, slots[i].WorldPos.y);
            } else {
                EXPECT_GE(slots[i - 1].WorldPos.z, slots[i].WorldPos.z);
            }
        }
        EXPECT_EQ(slots.front().Parent, &wheel);  // lowest and foremost: the wheel
    }
}

// The root search is sensitive to case: Bone_Root is taken and bone_lower is not. The chains then
// branch at the root, giving Bone_Root, c1, g1 and Bone_Root, c2. Each chain starts with the root
// again, so the shared bone is listed in both.
TEST_F(RigTest, AutoFillFindsChainsFromRootBonesToEachLeaf) {
    auto& vehicleObject = world.CreateObject("vehicle");
    auto& root = Bone("Bone_Root", &vehicleObject.GetTransform());
    auto& child1 = Bone("c1", &root);
    Bone("g1", &child1);
    Bone("c2", &root);
    Bone("bone_lower", &vehicleObject.GetTransform());
    auto& vehicle = vehicleObject.AddComponent<VoxelVehicle>();
    vehicle.AutoFillRootBone();
    ASSERT_EQ(vehicle._rootBones.size(), 1u);
    // Works from the root bones found by the call before, so the two must run in this order.
    vehicle.AutoFill();
    ASSERT_EQ(vehicle._voxelLines.size(), 2u);
    EXPECT_EQ(vehicle._voxelLines[0].VoxelBones.size(), 3u);
    EXPECT_EQ(vehicle._voxelLines[1].VoxelBones.size(), 2u);
    EXPECT_EQ(vehicle._voxelLines[1].VoxelBones[0].Get(), &root);
}

// The count is rounded up to whole rings. The first ring has 5 positions and the second 8, so
// asking for 6 yields 13.
TEST_F(RigTest, WeaponRingsGrowAlongTheCone) {
    auto& weapon = world.CreateObject("gun").AddComponent<VoxelWeapon>();
    weapon._offset = 1.0f;
    weapon.Initi(5);
    EXPECT_EQ(weapon.AllPos().size(), 5u);
    weapon.Initi(6);
    EXPECT_EQ(weapon.AllPos().size(), 13u);
    // Even a count of 0 leaves the first ring. Getting 5 after the earlier 13 also shows that each
    // call rebuilds the positions instead of adding to them.
    weapon.Initi(0);
    EXPECT_EQ(weapon.AllPos().size(), 5u);
    weapon.Blast();  // nothing handed over: nothing pending
    EXPECT_EQ(weapon.Pending(), 0u);
}

TEST_F(RigTest, FigureHoldingAWeaponGetsItsConeAfterTheVehicle) {
    auto& object = world.CreateObject("figure");
    auto& root = Bone("Bone", &object.GetTransform());
    Bone("Tip", &root, {-0.5f, 0, 0});
    auto& vehicle = object.AddComponent<VoxelVehicle>();
    vehicle._voxelLines = {
        VoxelLine{{engine::Ref<engine::Transform>(&root), engine::Ref<engine::Transform>(root.GetChild(0))}}};
    auto& gun = Bone("Gun", &object.GetTransform());
    auto& weapon = gun.GetGameObject().AddComponent<VoxelWeapon>();
    weapon._bone = engine::Ref<engine::Transform>(&gun);
    weapon._offset = 1.0f;
    auto& figure = object.AddComponent<VoxelPlayer>();
    figure._voxelVehicle = engine::Ref<VoxelVehicle>(&vehicle);
    figure._voxelWeapon = engine::Ref<VoxelWeapon>(&weapon);
    figure._weaponCount = 6;  // two whole rings: 5 and 8
    figure.Initi([] {});
    // The vehicle's row of 0.5 takes slots 0 to 3 and the cone takes 4 to 16. The next checks look
    // at both sides of that border: slot 3 hangs on the vehicle's bone, slot 4 on the weapon's
    // bone with the cone's first local position.
    ASSERT_EQ(figure.TotalCount(), 4 + 13);
    EXPECT_EQ(figure.PosList()[3].Parent, &root);
    EXPECT_EQ(figure.PosList()[4].Parent, &gun);
    EXPECT_EQ(figure.PosList()[4].LocalPos, weapon.AllPos()[0]);
    // The figure has to treat 0 as no weapon itself, because the weapon asked for 0 positions
    // would still make a ring of 5. The repeated setup also has to drop the 13 cone slots of the
    // first one.
    figure._weaponCount = 0;  // no count asked: no cone
    figure.Initi([] {});
    EXPECT_EQ(figure.TotalCount(), 4);
}

/// A role whose six body parts have 10 slots each, in type order.
class RoleTest : public RigTest {
protected:
    VoxelRole* role = nullptr;
    std::vector<bool> slots = std::vector<bool>(60, false);
    void SetUp() override {
        auto& object = world.CreateObject("role");
        role = &object.AddComponent<VoxelRole>();
        // Listing the parts from type 5 down to 0 makes the list order differ from the type order,
        // so code that took a part's place in the list for its type would mix up the ranges.
        for (int type = 5; type >= 0; --type) {  // listed out of order on purpose
            auto& root = Bone("root", &object.GetTransform());
            auto& limb = object.AddComponent<VoxelLimbs>();
            limb.BodyType_ = static_cast<BodyType>(type);
            limb.CircleCount = 6;  // a ring of 6 at the bone (the next bone is 0 away) and the end
            limb.BonesList = {engine::Ref<engine::Transform>(&root),
                              engine::Ref<engine::Transform>(&Bone("t", &root))};
            role->_voxelBodies.emplace_back(&limb);
        }
        // Must come after the whole list is filled. The limbs are not set up one by one here; this
        // call is what gives them their slots.
        role->Initi();
    }
    // Rewrites the whole range of one part: the leading slots up to the fraction are set and the
    // rest cleared, so a later call can also lower a part. Both ends of the range are inclusive,
    // hence the + 1. The type must have a range, as the result is dereferenced unchecked.
    void Fill(BodyType type, float fraction) {
        const auto [x, y] = *role->BodyRange(type);
        const int n = y - x + 1;
        for (int k = x; k <= y; ++k) {
            slots[static_cast<std::size_t>(k)] = static_cast<float>(k - x) < fraction * static_cast<float>(n);
        }
    }
};

TEST_F(RoleTest, RunAndAttackStatesFollowLimbsAboveEightyPercent) {
    ASSERT_EQ(role->TotalCount(), 6 * 15);  // ring of 6 at 0 plus the end's 5 + 3 + 1
    // One flag for each of the 90 slots. The size has to match before the first Fill, which writes
    // by slot number without a bounds check.
    slots.assign(90, false);
    Fill(BodyType::Head, 1);
    Fill(BodyType::Body, 1);
    Fill(BodyType::LeftArm, 1);
    Fill(BodyType::RightArm, 1);
    EXPECT_EQ(role->GetRunType(slots), 3);
    Fill(BodyType::LeftLeg, 0.8f);  // 12 of 15: exactly 80 % is not full
    EXPECT_EQ(role->GetRunType(slots), 3);
    // 0.81 × 15 = 12.15, and the offsets 0 to 12 are below that, so 13 slots are set and the leg
    // passes 80 %.
    Fill(BodyType::LeftLeg, 0.81f);  // 13 of 15
    EXPECT_EQ(role->GetRunType(slots), 4);
    EXPECT_EQ(role->GetAttackState(slots), 2);
    Fill(BodyType::RightLeg, 1);
    EXPECT_EQ(role->GetRunType(slots), 5);
    EXPECT_EQ(role->GetAttackState(slots), 3);
    Fill(BodyType::LeftLeg, 0);
    Fill(BodyType::RightLeg, 0);
    // 0.79 × 15 = 11.85 sets offsets 0 to 11, again 12 of 15 and so not full. The right arm is
    // then the only full limb, which lowers the run type to 2 and the attack state to 1.
    Fill(BodyType::LeftArm, 0.79f);
    EXPECT_EQ(role->GetRunType(slots), 2);
    EXPECT_EQ(role->GetAttackState(slots), 1);
}

// A figure with a body fills so that a few balls draw the whole person, not the first part of the
// slot list (the head alone has 117 slots); a rider fills side by side with its vehicle.
TEST_F(RoleTest, AFigureSpreadsItsFirstBallsOverEveryBodyPartAndRidesBesideItsVehicle) {
    // The six parts stand a unit apart, so that each part's slots are near each other only.
    auto& object = role->GetGameObject();
    // The limbs are components of the role's own object, so its direct children are just the six
    // root bones; each takes its end bone along when it moves.
    for (int i = 0; i < object.GetTransform().ChildCount(); ++i) {
        object.GetTransform().GetChild(i)->SetLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
    }
    role->Initi();
    auto& figure = object.AddComponent<VoxelPlayer>();
    figure._voxelRole = engine::Ref<VoxelRole>(role);
    figure.Initi([] {});
    const auto partOf = [&](int slot) {
        for (int type = 0; type < 6; ++type) {
            const auto [x, y] = *role->BodyRange(static_cast<BodyType>(type));
            if (slot >= x && slot <= y) {
                return type;
            }
        }
        return -1;
    };
    const auto& order = figure.FillOrder();
    ASSERT_EQ(order.size(), 90u);
    // Sorts a copy, because the fill order itself is still needed below. If the sorted copy reads
    // 0 to 89, no slot is missing and none is repeated.
    std::vector<int> sorted(order);
    std::sort(sorted.begin(), sorted.end());
    for (int k = 0; k < 90; ++k) {
        ASSERT_EQ(sorted[static_cast<std::size_t>(k)], k) << "not every slot once";
    }
    std::set<int> parts;
    for (std::size_t rank = 0; rank < 6; ++rank) {
        parts.insert(partOf(order[rank]));
    }
    EXPECT_EQ(parts.size(), 6u) << "the first six balls miss a body part";

    // A rider on a row of 10 slots: after any number of balls each has about its share.
    auto& bone = Bone("row", &object.GetTransform(), {0.0f, 0.0f, 3.0f});
    // Nine steps of 0.15 reach 1.35, so the row has 10 slots. The extra 0.01 keeps rounding in the
    // running sum from dropping the last one.
    Bone("tip", &bone, {-1.36f, 0.0f, 0.0f});
    auto& vehicle = object.AddComponent<VoxelVehicle>();
    vehicle._voxelLines = {
        VoxelLine{{engine::Ref<engine::Transform>(&bone), engine::Ref<engine::Transform>(bone.GetChild(0))}}};
    figure._voxelVehicle = engine::Ref<VoxelVehicle>(&vehicle);
    // Setting up again takes in the vehicle, whose slots follow the role's 90 and are numbered 90
    // to 99.
    figure.Initi([] {});
    ASSERT_EQ(figure.TotalCount(), 100);
    int vehicleBalls = 0;
    for (std::size_t rank = 0; rank < 100; ++rank) {
        const int slot = figure.FillOrder()[rank];
        if (slot >= 90) {
            EXPECT_EQ(slot, 90 + vehicleBalls) << "the vehicle fills in its own order";
            ++vehicleBalls;
        }
        const int filled = static_cast<int>(rank) + 1;
        // The vehicle owns 10 of the 100 slots, so its fair share is a tenth of the balls placed.
        // After 25 balls the integer division gives 2, and 1 to 3 are accepted.
        EXPECT_NEAR(vehicleBalls, filled / 10, 1) << "after " << filled << " balls";
    }
}

// The number of parts is right, but all six claim the same type. The role then ends up with no
// slots at all instead of a partial layout, and asking for a body state gives 0 even with an empty
// slot list.
TEST_F(RigTest, RoleWithARepeatedBodyTypeHasNoSlots) {
    auto& object = world.CreateObject("role");
    auto& role = object.AddComponent<VoxelRole>();
    for (int i = 0; i < 6; ++i) {
        auto& limb = object.AddComponent<VoxelLimbs>();
        limb.BodyType_ = BodyType::LeftArm;
        limb.BonesList = {engine::Ref<engine::Transform>(&Bone("b"))};
        role._voxelBodies.emplace_back(&limb);
    }
    role.Initi();
    EXPECT_EQ(role.TotalCount(), 0);
    EXPECT_EQ(role.GetBodyState(BodyType::Head, {}), 0.0f);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

/// An engine animator with every crowd trigger and one state that holds the pose, under each of the
/// figure animators.
class FigureAnimatorTest : public ::testing::Test {
protected:
    engine::World world;
    std::vector<std::string> triggers{"Run_1",    "Run_2",    "Run_3", "Attack_1",
                                      "Attack_2", "Attack_3", "Attack"};

    template <class T>
    T& Make(engine::Animator*& animator) {
        // The engine animator is added before the figure animator on the same object, and is
        // handed back through the parameter so that a test can inspect its triggers and speed. The
        // controller has no transitions, so there is none for a trigger to set off and use up.
        auto& object = world.CreateObject("Figure");
        animator = &object.AddComponent<engine::Animator>();
        std::vector<engine::AnimatorState> states(1);
        states[0].name = "Idle";
        animator->SetController(std::make_shared<engine::AnimatorController>(
            std::move(states), std::vector<engine::AnimatorTransition>{}, triggers, 0));
        auto& figure = object.AddComponent<T>();
        return figure;
    }
    // Names come out in the order of the trigger list, not the order they were set, each followed
    // by a space. The expected strings therefore end in a space.
    [[nodiscard]] std::string Set(const engine::Animator& animator) const {
        std::string names;
        for (const auto& name : triggers) {
            if (animator.IsTriggerSet(name)) {
                names += name + " ";
            }
        }
        return names;
    }
};

TEST_F(FigureAnimatorTest, RoleAnimatorAlwaysClearsWhereTheFlagDecides) {
    engine::Animator* plain = nullptr;
    auto& voxel = Make<VoxelAnimator>(plain);
    engine::Animator* rider = nullptr;
    VoxelAnimator& role = Make<VoxelRoleAnimator>(rider);  // used through its base, as a figure does
    // Both get the same calls through the base type, so any difference in the result comes from
    // the overriding class. The second run and attack states show whether the first ones are
    // cleared.
    for (VoxelAnimator* each : {&voxel, &role}) {
        each->SetRunState(1);
        each->SetRunState(3);
        each->SetAttackState(1);
        each->SetAttackState(2);
    }
    EXPECT_EQ(Set(*plain), "Run_1 Run_3 Attack_1 Attack_2 ");  // _isResetRunTirgger false
    EXPECT_EQ(Set(*rider), "Run_3 Attack_2 ");
    EXPECT_FLOAT_EQ(rider->Speed(), 1.0f / 12.0f);
    role.ResetSpeed();
    EXPECT_FLOAT_EQ(rider->Speed(), 0.6f);
}

// Run states set no trigger here, and attack state 3 sets the plain Attack trigger instead of a
// numbered one. Of the two events, only Attack is reported as handled and runs the callback, so
// the counter ends at 1.
TEST_F(FigureAnimatorTest, VehicleAnimatorOnlyHasTheSingleAttack) {
    engine::Animator* animator = nullptr;
    VoxelAnimator& vehicle = Make<VoxelVehicleAnimator>(animator);
    int attacks = 0;
    vehicle.InitiAttackAction([&] { ++attacks; });
    vehicle.SetRunState(2);
    EXPECT_EQ(Set(*animator), "");
    vehicle.SetAttackState(3);
    EXPECT_EQ(Set(*animator), "Attack ");
    EXPECT_FLOAT_EQ(animator->Speed(), 1.0f / 12.0f);
    EXPECT_TRUE(vehicle.OnAnimationEvent("Attack"));
    EXPECT_FALSE(vehicle.OnAnimationEvent("Step"));
    EXPECT_EQ(attacks, 1);
}

}  // namespace
}  // namespace game
