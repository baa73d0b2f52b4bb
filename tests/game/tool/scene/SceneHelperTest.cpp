/*
 * Checks the static helpers of SceneHelper: file locations, class lookup, object trees, screen
 * arithmetic, dates and texts. Some take their surroundings as arguments; others read the services
 * of the world, so a test builds an engine::World and plugs in a service or leaves it out to see
 * the refusal. Refused input is told by an empty, null or zero result and a log line, which a
 * LogCapture picks up. The static settings changed here, the interface registry and the language,
 * are put back before their tests end.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/StreamingAssets.h"
#include "engine/render/Camera.h"
#include "engine/scene/Prefab.h"
#include "game/data/store/ConfigClass.h"
#include "game/flow/GameTypeRegistry.h"
#include "game/tool/scene/SceneHelper.h"

namespace game {
namespace {

using engine::LogLevel;
using Platform = SceneHelper::Platform;

// Carries no fields, as the lookup is checked by type_index alone.
class SceneHelperProbe : public engine::Component {};

TEST(SceneHelperPaths, StreamingLocationFollowsThePlatform) {
    const std::string relative = "Config/BasicConfig.bytes";
    // Platform and data folder are passed in, so the four layouts can be checked on one machine.
    // Android keeps its assets inside the package, hence the jar: prefix and the !/assets part;
    // the others name plain folders.
    EXPECT_EQ(SceneHelper::GetStreamingFilePath(relative, Platform::Android, "/data/app/base.apk"),
              "jar:file:///data/app/base.apk!/assets/Config/BasicConfig.bytes");
    EXPECT_EQ(SceneHelper::GetStreamingFilePath(relative, Platform::IPhone, "/var/App"),
              "file:///var/App/Raw/Config/BasicConfig.bytes");
    EXPECT_EQ(SceneHelper::GetStreamingFilePath(relative, Platform::Editor, "/p/Assets"),
              "file:///p/Assets/StreamingAssets/Config/BasicConfig.bytes");
    EXPECT_EQ(SceneHelper::GetStreamingFilePath(relative, Platform::Other, "/opt/game"),
              "file:///opt/game/StreamingAssets/Config/BasicConfig.bytes");
}

TEST(SceneHelperPaths, RunningGameLocationIsInsideItsStreamingFolder) {
    engine::World world;
    {
        engine::LogCapture log;
        // The world has no streamingAssets service yet, so there is no folder to build from and
        // the result is empty, not half a URL.
        EXPECT_EQ(SceneHelper::GetStreamingFilePath("Config/A.bytes"), "");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "no streaming-assets folder"));
    }
    const auto root = std::filesystem::temp_directory_path() / "StreamingAssets";
    engine::StreamingAssets streaming(root, world.Completions());
    world.GetServices().streamingAssets = &streaming;
    EXPECT_EQ(SceneHelper::GetStreamingFilePath("Config/A.bytes"),
              "file://" + root.generic_string() + "/Config/A.bytes");
    // One path climbs out of the folder, one is absolute and one names nothing. Each has its own
    // capture, so the message for one cannot satisfy the check of the next.
    for (const char* unsafe : {"../secret", "/etc/passwd", ""}) {
        engine::LogCapture log;
        EXPECT_EQ(SceneHelper::GetStreamingFilePath(unsafe), "") << unsafe;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "refused")) << unsafe;
    }
}

TEST(SceneHelperPaths, PersistentLocationIsAFileUrlInTheDataFolder) {
    EXPECT_EQ(SceneHelper::GetPersistentFilePath("events.jsonl", "/home/u/.local/share/marblemob"),
              "file:///home/u/.local/share/marblemob/events.jsonl");
    engine::World world;
    // Preferences held in memory have no file, and so no data folder in which to place a.txt.
    auto memory = engine::Preferences::InMemory();
    world.GetServices().preferences = &memory;
    engine::LogCapture log;
    EXPECT_EQ(SceneHelper::GetPersistentFilePath("a.txt"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no data folder"));
}

TEST(SceneHelperTypes, GetTypeFindsRegisteredClassesOnly) {
    engine::TypeRegistry::Global().Register<SceneHelperProbe>("SceneHelperProbe");
    const auto* info = SceneHelper::GetType("SceneHelperProbe");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->type, std::type_index(typeid(SceneHelperProbe)));
    EXPECT_EQ(SceneHelper::GetType("NoSuchPanel"), nullptr);
    engine::LogCapture log;
    EXPECT_EQ(SceneHelper::GetType(""), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SceneHelper.GetType: typeName is null or empty"));
}

// Separate types, so that the type_index of a hit tells which registry answered.
class GameClash : public engine::Component {};
class EngineClash : public engine::Component {};
class InterfaceClash : public engine::Component {};
class InterfaceOnly : public engine::Component {};

// The game's own classes, then the engine's, then the interface toolkit's: the first hit wins.
TEST(SceneHelperTypes, GetTypeSearchesTheGameThenTheEngineThenTheInterfaceToolkit) {
    engine::LogCapture quiet;                                        // the clashing registration is reported
    // Each clash is registered in the reverse of the search order: ClashA in the engine before the
    // game, ClashB in the interface types before the engine. The expected GameClash and
    // EngineClash can therefore come only from the order of the search, not from who registered
    // first.
    engine::TypeRegistry::Global().Register<EngineClash>("ClashA");  // the engine came first
    RegisterGameType<GameClash>("ClashA");
    engine::TypeRegistry interfaceTypes;
    interfaceTypes.Register<InterfaceClash>("ClashB");
    interfaceTypes.Register<InterfaceOnly>("InterfaceOnly");
    engine::TypeRegistry::Global().Register<EngineClash>("ClashB");
    SceneHelper::SetInterfaceTypes(&interfaceTypes);

    const std::pair<const char*, std::type_index> cases[] = {
        {"ClashA", typeid(GameClash)},
        {"ClashB", typeid(EngineClash)},
        {"InterfaceOnly", typeid(InterfaceOnly)},
    };
    for (const auto& [name, type] : cases) {
        const auto* info = SceneHelper::GetType(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->type, type) << name;
    }
    // interfaceTypes is local, so the pointer to it is taken back before it goes out of scope.
    SceneHelper::SetInterfaceTypes(nullptr);
    EXPECT_EQ(SceneHelper::GetType("InterfaceOnly"), nullptr);
}

/// Root/{Mid/{Leaf}, Target, Hidden(inactive)/{Leaf}} in a world of its own.
class SceneHelperTree : public ::testing::Test {
protected:
    // The tests count on the order Mid, Target, Hidden. Two objects are named Leaf, and
    // depth-first the one under Mid comes before the one under Hidden.
    SceneHelperTree() {
        mid = &world.CreateObject("Mid", &root.GetTransform()).GetTransform();
        leaf = &world.CreateObject("Leaf", mid).GetTransform();
        target = &world.CreateObject("Target", &root.GetTransform()).GetTransform();
        hidden = &world.CreateObject("Hidden", &root.GetTransform());
        world.CreateObject("Leaf", &hidden->GetTransform());
        hidden->SetActive(false);
    }

    engine::World world;
    engine::FrameLoop loop{world};
    engine::Scene& scene = world.CreateScene("Main", 0);
    // Created by its initializer, so world and scene have to be declared above it.
    engine::GameObject& root = world.CreateObject("Root");
    engine::Transform* mid = nullptr;
    engine::Transform* leaf = nullptr;
    engine::Transform* target = nullptr;
    engine::GameObject* hidden = nullptr;
};

TEST_F(SceneHelperTree, TransformPathRunsFromTheRootDown) {
    EXPECT_EQ(SceneHelper::GetTransformPath(leaf), "/Root/Mid/Leaf");
    EXPECT_EQ(SceneHelper::GetTransformPath(&root.GetTransform()), "/Root");
    engine::LogCapture log;
    EXPECT_EQ(SceneHelper::GetTransformPath(nullptr), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SceneHelper.GetTransformPath: trans is null or empty"));
}

TEST_F(SceneHelperTree, TransFromPathFindsActiveObjectsByPathOrName) {
    EXPECT_EQ(SceneHelper::GetTransFromPath("/Root/Mid/Leaf"), leaf);
    // Without a leading slash the path may start below a root; with one, its first name has to be
    // a root itself.
    EXPECT_EQ(SceneHelper::GetTransFromPath("Mid/Leaf"), leaf);
    EXPECT_EQ(SceneHelper::GetTransFromPath("Target"), target);
    EXPECT_EQ(SceneHelper::GetTransFromPath("/Root"), &root.GetTransform());
    EXPECT_EQ(SceneHelper::GetTransFromPath("/Mid/Leaf"), nullptr) << "Mid is not a root";
    EXPECT_EQ(SceneHelper::GetTransFromPath("/Root/Hidden/Leaf"), nullptr) << "inactive";
    EXPECT_EQ(SceneHelper::GetTransFromPath("Root/Nothing"), nullptr);
}

TEST_F(SceneHelperTree, ChildByNamePrefersADirectChildThenSearchesInOrder) {
    // Depth-first, this Target under Mid comes before the one directly under Root, so only the
    // preference for direct children makes the next call return target.
    auto& deepTarget = world.CreateObject("Target", mid);
    EXPECT_EQ(SceneHelper::GetChildByName(&root.GetTransform(), "Target"), target);
    EXPECT_EQ(SceneHelper::GetChildByName(&root.GetTransform(), "Leaf"), leaf);
    EXPECT_EQ(SceneHelper::GetChildByName(mid, "Target"), &deepTarget.GetTransform());
    EXPECT_EQ(SceneHelper::GetChildTr(&root.GetTransform(), "Leaf"), nullptr) << "direct children only";
    EXPECT_EQ(SceneHelper::GetChildTr(&root.GetTransform(), "Mid"), mid);
    engine::LogCapture log;
    EXPECT_EQ(SceneHelper::GetChildByName(nullptr, "Leaf"), nullptr);
    EXPECT_EQ(SceneHelper::GetChildTr(mid, ""), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SceneHelper.GetChildByName: parentTr is null or empty"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SceneHelper.GetChildTr: childName is null or empty"));
}

TEST_F(SceneHelperTree, InstantiatedCopiesAreNamedAndResetUnderTheirParent) {
    // Position, rotation and scale all differ from identity, so any part that a copy failed to
    // reset would show.
    auto mould = engine::Prefab::Parse(
        R"({"objects": [{"name": "Mould", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
                         "children": [{"name": "Part"}]}]})",
        "test");
    ASSERT_NE(mould, nullptr);
    auto* copy = SceneHelper::InstantiateToParent(mould.get(), mid, "Copy", false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Copy");
    EXPECT_EQ(copy->GetTransform().Parent(), mid);
    EXPECT_EQ(copy->GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(copy->GetTransform().LocalScale(), glm::vec3(1.0f));
    // A quaternion and its negative are the same rotation, so the size of w is compared; 1 means
    // no rotation.
    EXPECT_NEAR(std::abs(copy->GetTransform().LocalRotation().w), 1.0f, 1e-6f);
    EXPECT_NE(copy->GetTransform().Find("Part"), nullptr);

    {
        engine::LogCapture log;
        // Asked for as an interface object, but the mould has no rectangle transform. The copy is
        // still made and named, and it keeps the mould's position instead of being reset.
        auto* interfaceCopy = SceneHelper::InstantiateToParent(mould.get(), mid, "UICopy", true);
        ASSERT_NE(interfaceCopy, nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'UICopy' has no rectangle transform"));
        EXPECT_EQ(interfaceCopy->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    }
    auto* rootCopy = SceneHelper::InstantiateToRoot(mould.get(), "AtRoot");
    ASSERT_NE(rootCopy, nullptr);
    EXPECT_EQ(rootCopy->GetTransform().Parent(), nullptr);
    EXPECT_EQ(rootCopy->Name(), "AtRoot");

    engine::LogCapture log;
    EXPECT_EQ(SceneHelper::InstantiateToRoot(nullptr, "X"), nullptr);
    EXPECT_EQ(SceneHelper::InstantiateToParent(mould.get(), mid, "", false), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SceneHelper.InstantiateToRoot: mould is null or empty"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SceneHelper.InstantiateToParent: name is null or empty"));
}

TEST_F(SceneHelperTree, EmptyObjectsAndReparentingGetAnIdentityLocalPose) {
    auto* empty = SceneHelper::InstantiateEmptyToParent(mid, "Empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetTransform().Parent(), mid);
    EXPECT_EQ(SceneHelper::InstantiateEmptyToRoot("Loose")->GetTransform().Parent(), nullptr);

    leaf->SetLocalPose({4, 5, 6}, glm::angleAxis(1.0f, glm::vec3(0, 1, 0)), {3, 3, 3});
    SceneHelper::SetGoToParent(&leaf->GetGameObject(), target);
    EXPECT_EQ(leaf->Parent(), target);
    EXPECT_EQ(leaf->LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(leaf->LocalScale(), glm::vec3(1.0f));
    EXPECT_FLOAT_EQ(leaf->LocalRotation().w, 1.0f);

    // The scale is 2 beforehand because InsReset clears only position and rotation, while
    // SetGoToParent above reset the scale too.
    target->SetLocalPose({1, 1, 1}, glm::angleAxis(1.0f, glm::vec3(0, 1, 0)), {2, 2, 2});
    SceneHelper::InsReset(&target->GetGameObject());
    EXPECT_EQ(target->LocalPosition(), glm::vec3(0.0f));
    EXPECT_NEAR(std::abs(target->LocalRotation().w), 1.0f, 1e-6f);
    EXPECT_EQ(target->LocalScale(), glm::vec3(2.0f)) << "the scale stays";

    SceneHelper::SetUIDepth(&target->GetGameObject(), -7.0f);
    EXPECT_EQ(target->LocalPosition(), glm::vec3(0, 0, -7));
}

TEST_F(SceneHelperTree, ShowingAndHidingObjects) {
    // The null entry is passed over. hidden is both in the list and the one to keep, so it goes
    // from inactive to active while the others are switched off.
    std::vector<engine::GameObject*> list = {&mid->GetGameObject(), &target->GetGameObject(), nullptr,
                                             hidden};
    SceneHelper::SetOtherUnable(list, hidden);
    EXPECT_TRUE(hidden->ActiveSelf());
    EXPECT_FALSE(mid->GetGameObject().ActiveSelf());
    EXPECT_FALSE(target->GetGameObject().ActiveSelf());

    SceneHelper::CallAllGobjChildHide(&root);
    EXPECT_TRUE(root.ActiveSelf());
    EXPECT_FALSE(hidden->ActiveSelf());
    // ActiveSelf is the object's own flag and does not follow its parent, so false here means that
    // the call reached Leaf itself.
    EXPECT_FALSE(leaf->GetGameObject().ActiveSelf()) << "descendants below the first level too";
}

TEST_F(SceneHelperTree, LayersGoToAllDescendantsOrToDirectChildrenOnly) {
    const int ui = engine::LayerMask::NameToLayer("UI");
    // SetLayer changes direct children only, so Root and the grandchild Leaf stay on layer 0.
    // ChangeLayer below takes in Root and its descendants.
    SceneHelper::SetLayer(&root.GetTransform(), "UI");
    EXPECT_EQ(root.Layer(), 0);
    EXPECT_EQ(mid->GetGameObject().Layer(), ui);
    EXPECT_EQ(leaf->GetGameObject().Layer(), 0);

    SceneHelper::ChangeLayer(&root, "Ground");
    EXPECT_EQ(root.Layer(), engine::LayerMask::kGround);
    EXPECT_EQ(leaf->GetGameObject().Layer(), engine::LayerMask::kGround);

    engine::LogCapture log;
    SceneHelper::ChangeLayer(&root, "NoSuchLayer");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no layer is named 'NoSuchLayer'"));
    EXPECT_EQ(root.Layer(), engine::LayerMask::kGround);
}

TEST_F(SceneHelperTree, StageItemsAreTheChildrenNamedItemAndAnIndexBelowTheCount) {
    auto& list = world.CreateObject("List");
    auto& item0 = world.CreateObject("Item0", &list.GetTransform());
    world.CreateObject("Other", &list.GetTransform());
    auto& item2 = world.CreateObject("Item2", &list.GetTransform());
    world.CreateObject("Item9", &list.GetTransform());
    // The list has four children, so indexes 0 to 3 count. Item1 and Item3 do not exist and leave
    // no gap in the result, Other does not match, and Item9 lies beyond the count.
    const std::vector<engine::Transform*> expected = {&item0.GetTransform(), &item2.GetTransform()};
    EXPECT_EQ(SceneHelper::GetStageUITRListInfo(&list.GetTransform()), expected);
}

TEST_F(SceneHelperTree, CallbacksVisitDepthFirstAndTheirExceptionsAreSwallowed) {
    std::vector<std::string> seen;
    const SceneHelper::ChildCallback record = [&](engine::GameObject& go) { seen.push_back(go.Name()); };
    // This call begins with the object passed in, while CallEveryDescendant leaves Root out.
    // Inactive objects are visited too, so Hidden and its Leaf appear at the end.
    SceneHelper::CallEveryChildRecursive(&mid->GetGameObject(), record);
    EXPECT_EQ(seen, (std::vector<std::string>{"Mid", "Leaf"}));
    seen.clear();
    SceneHelper::CallEveryDescendant(&root, record);
    EXPECT_EQ(seen, (std::vector<std::string>{"Mid", "Leaf", "Target", "Hidden", "Leaf"}));

    engine::LogCapture log;
    SceneHelper::CallEveryChild(&root, [](engine::GameObject&) { throw std::runtime_error("boom"); });
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "boom"));
    // A null object and then a null callback: each is refused with an error, which makes the count
    // 2. The exception above is logged at a level of its own.
    SceneHelper::CallEveryChild(nullptr, record);
    SceneHelper::CallEveryChild(&root, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "callback is null or go is null!"));
}

TEST_F(SceneHelperTree, SideTestSeesTheFlattenedForwardFromAbove) {
    struct Case {
        float yaw;
        glm::vec3 pos;
        bool left;
    };
    // At yaw 0 forward is +z and left is -x; a point on the line counts as left, and its height of
    // 3 plays no part. At yaw 90 forward is +x, so left is +z. At yaw 180 forward is -z, so left
    // is +x.
    const Case cases[] = {
        {0.0f, {-1, 0, 5}, true}, {0.0f, {1, 0, 5}, false},   {0.0f, {0, 3, 9}, true},  // on the line
        {90.0f, {0, 0, 1}, true}, {90.0f, {0, 0, -1}, false}, {180.0f, {1, 0, 0}, true},
    };
    for (const auto& c : cases) {
        root.GetTransform().SetLocalEulerAngles({0, c.yaw, 0});
        EXPECT_EQ(SceneHelper::IsPosOnVectorLeft(&root.GetTransform(), c.pos), c.left) << c.yaw;
    }
    // A pitched transform still tests against its ground-plane direction.
    root.GetTransform().SetLocalEulerAngles({-30, 0, 0});
    EXPECT_TRUE(SceneHelper::IsPosOnVectorLeft(&root.GetTransform(), {-1, 0, 5}));
}

TEST_F(SceneHelperTree, SceneCameraPointFollowsTheInterfaceViewport) {
    auto& sceneCamera = world.CreateObject("SceneCamera").AddComponent<engine::Camera>();
    auto& uiCamera = world.CreateObject("UICamera").AddComponent<engine::Camera>();
    sceneCamera.GetGameObject().GetTransform().SetLocalPosition({0, 1, 0});
    // The point lies in the middle of the interface camera's view, so the result lies straight
    // ahead of the scene camera: from (0, 1, 0) it is 5 units along +z, at (0, 1, 5).
    const glm::vec3 centre = SceneHelper::UIPosToScenePos(&sceneCamera, &uiCamera, {0, 0, 10});
    EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 1.0f, 1e-4f);
    EXPECT_NEAR(centre.z, 5.0f, 1e-4f);
    const glm::vec3 right = SceneHelper::UIPosToScenePos(&sceneCamera, &uiCamera, {2, 0, 10});
    EXPECT_GT(right.x, 0.0f);
    // The 5 units are measured along the ray from the camera, not as depth, so a point off the
    // centre is still 5 away.
    EXPECT_NEAR(glm::distance(right, glm::vec3(0, 1, 0)), 5.0f, 1e-4f);
}

TEST(SceneHelperMath, AnglesUseTheShortPi) {
    // The compare is exact so as to tell the constants apart: as a float, 3.1415926 becomes about
    // 3.1415925, one step below the 3.1415927 that full pi gives.
    EXPECT_EQ(SceneHelper::ConvertAngleToRadius(1.0f), static_cast<float>(0.017453292222222222));
    EXPECT_EQ(SceneHelper::ConvertAngleToRadius(180.0f), static_cast<float>(3.1415926));
    EXPECT_NEAR(SceneHelper::CosOfAngle(60.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(SceneHelper::SinOfAngle(30.0f), 0.5f, 1e-6f);
}

TEST(SceneHelperMath, ScreenFractionsAndRevisedValues) {
    const glm::vec2 screen(540, 960);
    EXPECT_EQ(SceneHelper::GetGenScreenPos({270, 240}, screen), glm::vec2(0.5f, 0.25f));
    EXPECT_EQ(SceneHelper::GetScreenPosFromGen({0.5f, 0.25f}, screen), glm::vec2(270, 240));
    EXPECT_FLOAT_EQ(SceneHelper::GetGenScreenDis({0, 0}, {540, 0}, screen), 1.0f);
    // 375 counts as half a width, giving half of 540, and 667 as half a height, giving half of
    // 960. The Float forms pair them the other way: 667 with the width and 375 with the height.
    EXPECT_FLOAT_EQ(SceneHelper::ReviseValuesX(375, screen), 270.0f);
    EXPECT_FLOAT_EQ(SceneHelper::ReviseValuesY(667, screen), 480.0f);
    EXPECT_FLOAT_EQ(SceneHelper::ReviseValuesFloatX(667.0f, screen), 270.0f);
    EXPECT_FLOAT_EQ(SceneHelper::ReviseValuesFloatY(375.0f, screen), 480.0f);
    // 0.5625 is 540 / 960, the shape of this screen. The result is about 1.0005, and the tolerance
    // of 0.00001 is tight enough to tell it from an unchanged 1.
    EXPECT_NEAR(SceneHelper::ReviseValues(1.0f, 12.0f, screen), 100.0f / 0.5622189f * 0.5625f / 100.0f,
                1e-5f);
    engine::LogCapture log;
    // A screen of size zero, and a second argument of zero in the next call, would mean dividing
    // by zero; each gives zero and one error instead.
    EXPECT_EQ(SceneHelper::GetGenScreenPos({1, 1}, {0, 0}), glm::vec2(0.0f));
    EXPECT_EQ(SceneHelper::ReviseValues(1.0f, 0.0f, screen), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(SceneHelperTime, TimeStampsCountFromTheEpoch) {
    const std::chrono::system_clock::time_point epoch{};
    const auto dayLater = epoch + std::chrono::hours(24);
    // The flag chooses the unit: true gives whole seconds, 86400 for a day, and false gives
    // milliseconds.
    EXPECT_EQ(SceneHelper::GetTimeStamp(true, dayLater), 86400);
    EXPECT_EQ(SceneHelper::GetTimeStamp(false, dayLater), 86400000);
    EXPECT_EQ(SceneHelper::GetTimeStamp(true, epoch + std::chrono::milliseconds(1500)), 2) << "rounded";
    EXPECT_EQ(SceneHelper::GetDays(0, epoch + std::chrono::hours(48)), 2);
    EXPECT_EQ(SceneHelper::GetDays(0, epoch + std::chrono::hours(48) + std::chrono::seconds(1)), 3)
        << "rounded up";
    // With no time passed in, the system clock is read. Rounding and the moment between the two
    // readings can make them differ, hence the tolerance of 2 seconds.
    const auto now = SceneHelper::GetTimeStamp(true);
    EXPECT_NEAR(static_cast<double>(now),
                static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count()),
                2.0);
    const auto before = SceneHelper::GetTimestamp();
    // Equal values are allowed, since both calls can fall within one step of the clock.
    EXPECT_LE(before, SceneHelper::GetTimestamp());
}

TEST(SceneHelperTexts, SpriteNamesTakeTheChineseVariantForChineseSettings) {
    // Relies on the default language, which is static, so the last line of this test sets it back
    // for later tests.
    EXPECT_EQ(ConfigClass::CurLanguageType, LanguageType::SimpleChinese);
    EXPECT_EQ(ConfigClass::EffectPath, "Effects/");
    EXPECT_EQ(ConfigClass::SoundPath, "Sounds/");
    EXPECT_EQ(SceneHelper::GetSpriteName("btn_start"), "btn_start_cn");
    ConfigClass::CurLanguageType = LanguageType::Chinese;
    EXPECT_EQ(SceneHelper::GetSpriteName("btn_start"), "btn_start_cn");
    ConfigClass::CurLanguageType = LanguageType::English;
    EXPECT_EQ(SceneHelper::GetSpriteName("btn_start"), "btn_start");
    ConfigClass::CurLanguageType = LanguageType::SimpleChinese;
}

TEST(SceneHelperTexts, DecimalsBecomeFractions) {
    struct Case {
        float value;
        SceneHelper::Fraction reduced;
        SceneHelper::Fraction unreduced;
    };
    // The unreduced form writes the decimal digits over a power of ten, and the reduced form
    // divides both by their common factor: 12.375 is 12375/1000, and dividing by 125 gives 99/8. A
    // minus sign stays on the numerator. 0.1f is not exactly a tenth in binary, so 1/10 shows that
    // the short decimal text is used. 1e20 does not fit a 64-bit integer, which the string parts
    // can hold.
    const Case cases[] = {
        {0.25f, {"1", "4"}, {"25", "100"}},
        {3.0f, {"3", "1"}, {"3", "1"}},
        {1.5f, {"3", "2"}, {"15", "10"}},
        {-0.5f, {"-1", "2"}, {"-5", "10"}},
        {0.0f, {"0", "1"}, {"0", "1"}},
        {1e-5f, {"1", "100000"}, {"1", "100000"}},
        {1e20f, {"100000000000000000000", "1"}, {"100000000000000000000", "1"}},
        {0.1f, {"1", "10"}, {"1", "10"}},
        {12.375f, {"99", "8"}, {"12375", "1000"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SceneHelper::dicimalToFraction(c.value), c.reduced) << c.value;
        EXPECT_EQ(SceneHelper::dicimalToFraction1(c.value), c.unreduced) << c.value;
    }
    // 1e-45f is the smallest positive float. Its short decimal form has the single digit 1, so the
    // denominator is a 1 followed by 45 zeros.
    const auto tiny = SceneHelper::dicimalToFraction(1e-45f);
    EXPECT_EQ(tiny.numerator, "1");
    EXPECT_EQ(tiny.denominator, "1" + std::string(45, '0'));
    engine::LogCapture log;
    // Not a number has no digits to work from, so the result is a default Fraction and an error is
    // logged.
    EXPECT_EQ(SceneHelper::dicimalToFraction(std::nanf("")), SceneHelper::Fraction{});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no fraction"));
}

}  // namespace
}  // namespace game

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UITestWorld.h"

namespace game {
namespace {

TEST(SceneHelperOverUI, FindsTheTopmostObjectOfThatCanvasUnderThePointer) {
    engine::ui::testing::UITestWorld ui;
    auto& back = ui.AddBox("Back", {0, 0}, {200, 200});
    // Both boxes are centred on the same point. Front reaches 50 units each way and Back 100, so
    // the centre hits Front, which was added later, while (80, 80) lies outside Front and hits
    // Back.
    auto& front = ui.AddBox("Front", {0, 0}, {100, 100});
    auto& otherCanvas = ui.world.CreateObject("Other").AddComponent<engine::ui::Canvas>();
    auto& elsewhere = ui.world.CreateObject("Elsewhere", &otherCanvas.GetTransform());
    elsewhere.AddComponent<engine::ui::RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                            {300, 0}, {100, 100});
    elsewhere.AddComponent<engine::ui::Image>();
    ui.Frame();

    auto over = [&](glm::vec2 design, const engine::ui::Canvas& canvas) {
        // GetOverUI takes no position; it goes by the pointer, so the move is queued and a frame
        // run to deliver it before asking.
        ui.Queue(engine::PointerEventKind::Move, engine::ui::testing::UITestWorld::Screen(design));
        ui.Frame();
        return SceneHelper::GetOverUI(canvas);
    };
    EXPECT_EQ(over({0, 0}, *ui.canvas), &front);
    EXPECT_EQ(over({80, 80}, *ui.canvas), &back);
    EXPECT_EQ(over({300, 0}, *ui.canvas), nullptr);  // only the other canvas is there
    EXPECT_EQ(over({300, 0}, otherCanvas), &elsewhere);
    // Neither canvas has a box at this point, so the result is null.
    EXPECT_EQ(over({-600, 0}, *ui.canvas), nullptr);
}

}  // namespace
}  // namespace game
