#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/tool/FileLocation.h"

namespace engine {
class Camera;
class GameObject;
class Prefab;
class Transform;
struct TypeInfo;
class TypeRegistry;
}  // namespace engine

namespace engine::ui {
class Canvas;
}

namespace game {

/// Small static tools around the scene graph, file locations, screen coordinates and time.
/// Operations given a null object or an empty name log an error line naming the operation and the
/// argument, and return none (an empty text for texts). Main thread only; the scene tools act on
/// `engine::World::Current()`.
class SceneHelper {
public:
    SceneHelper() = delete;

    static constexpr std::string_view pathSeparator = "/";
    /// Pi cut after seven decimals: the angle conversions are defined by it.
    static constexpr double PI = 3.1415926;

    /// The platforms whose streaming-assets folders sit in different places.
    using Platform = FileLocation::Platform;

    /// Numerator and denominator as decimal texts.
    struct Fraction {
        std::string numerator;
        std::string denominator;
        friend bool operator==(const Fraction&, const Fraction&) = default;
    };

    using ChildCallback = std::function<void(engine::GameObject&)>;

    // Locations.
    /// The location of `relativePath` in the running game's streaming-assets folder, which its file
    /// request reads (`FileLocation::Streaming`). Empty, with an error line, for a path that would leave
    /// the folder or when the world has no streaming assets.
    [[nodiscard]] static std::string GetStreamingFilePath(std::string_view relativePath);
    /// The location of `relativePath` on `platform` whose application data folder is `dataPath`.
    [[nodiscard]] static std::string GetStreamingFilePath(std::string_view relativePath, Platform platform,
                                                          std::string_view dataPath);
    /// "file:///" + the user's data folder (the folder of the preference store) + "/" + `relativePath`.
    [[nodiscard]] static std::string GetPersistentFilePath(std::string_view relativePath);
    /// As above, with the data folder given; a leading "/" of `persistentDataPath` is not doubled.
    [[nodiscard]] static std::string GetPersistentFilePath(std::string_view relativePath,
                                                           std::string_view persistentDataPath);
    /// The class named `typeName`, first hit wins: a class of the game's own (`RegisterGameType`), then
    /// one the engine registered, then one of the interface toolkit's registry; null for none.
    [[nodiscard]] static const engine::TypeInfo* GetType(std::string_view typeName);
    /// The interface toolkit's class registry, the last place `GetType` searches; null for none (the
    /// default). It must outlive its use.
    static void SetInterfaceTypes(const engine::TypeRegistry* registry);

    // Scene graph.
    /// "/Root/Child/trans": "/" and the name of each node from the root down.
    [[nodiscard]] static std::string GetTransformPath(const engine::Transform* trans);
    /// The active object at `path`: "/Root/Child" from a scene root, "Name/Child" from any object named
    /// "Name", or a bare name anywhere.
    [[nodiscard]] static engine::Transform* GetTransFromPath(std::string_view path);
    /// Depth search: a direct child named `childName`, else the same search in each child in order.
    [[nodiscard]] static engine::Transform* GetChildByName(const engine::Transform* parentTr,
                                                           std::string_view childName);
    /// The first direct child named `childName`, or null (quietly).
    [[nodiscard]] static engine::Transform* GetChildTr(const engine::Transform* parentTr,
                                                       std::string_view childName);
    /// A copy of `mould` at the root of the active scene, named `name`.
    static engine::GameObject* InstantiateToRoot(const engine::Prefab* mould, std::string_view name);
    /// A copy of `mould` under `parentTr`, named `name`, with an identity local pose. `isUI` asks for an
    /// interface rectangle reset instead; this engine's objects have no rectangles yet, so such a copy
    /// is reported and keeps the template's pose.
    static engine::GameObject* InstantiateToParent(const engine::Prefab* mould, engine::Transform* parentTr,
                                                   std::string_view name, bool isUI);
    static engine::GameObject* InstantiateEmptyToParent(engine::Transform* parentTr, std::string_view name);
    static engine::GameObject* InstantiateEmptyToRoot(std::string_view name);
    /// Attaches with an identity local pose.
    static void SetGoToParent(engine::GameObject* childGo, engine::Transform* parentTr);
    /// Shows `showGo` and hides every other object of `goList`.
    static void SetOtherUnable(std::span<engine::GameObject* const> goList, engine::GameObject* showGo);
    /// Local position zero and local rotation none; the scale stays.
    static void InsReset(engine::GameObject* gIns);
    /// Puts `go` and all its descendants on the layer named `layerName`.
    static void ChangeLayer(engine::GameObject* go, std::string_view layerName);
    /// Puts the direct children of `tr` on the layer named `layerName`.
    static void SetLayer(engine::Transform* tr, std::string_view layerName);
    /// The direct children "Item0", "Item1", ... "Item<childCount-1>" that exist, in that order.
    [[nodiscard]] static std::vector<engine::Transform*> GetStageUITRListInfo(
        const engine::Transform* parentTr);
    /// Calls `callback(*go)`; an exception it throws is logged and swallowed.
    static void CallEveryChild(engine::GameObject* go, const ChildCallback& callback);
    /// `CallEveryChild` on `parentGo` and then its descendants, depth first.
    static void CallEveryChildRecursive(engine::GameObject* parentGo, const ChildCallback& callback);
    /// `CallEveryChild` on the descendants of `parentGo` only, depth first.
    static void CallEveryDescendant(engine::GameObject* parentGo, const ChildCallback& callback);
    /// Hides every descendant of `parentGo`; `parentGo` itself stays as it is.
    static void CallAllGobjChildHide(engine::GameObject* parentGo);
    static void HideChild(engine::GameObject* obj);
    /// Seen from above: true when `pos` lies left of, or on, the line through `relativeTr` along its
    /// forward direction flattened to the ground.
    /// The topmost interface object of `canvas` under the pointer, or null (also without an interface).
    [[nodiscard]] static engine::GameObject* GetOverUI(const engine::ui::Canvas& canvas);
    [[nodiscard]] static bool IsPosOnVectorLeft(const engine::Transform* relativeTr, const glm::vec3& pos);
    /// Local z := `depth`.
    static void SetUIDepth(engine::GameObject* go, float depth);

    // Angles: degrees * PI / 180 in double precision.
    [[nodiscard]] static float ConvertAngleToRadius(float angle);
    [[nodiscard]] static float CosOfAngle(float angle);
    [[nodiscard]] static float SinOfAngle(float angle);

    // Screen coordinates. `screenSize` is the screen in pixels; a zero size gives zero (reported).
    /// Pixels to fractions of the screen.
    [[nodiscard]] static glm::vec2 GetGenScreenPos(const glm::vec2& originPos, const glm::vec2& screenSize);
    [[nodiscard]] static glm::vec2 GetScreenPosFromGen(const glm::vec2& genPos, const glm::vec2& screenSize);
    /// The distance of two pixel positions, in screen fractions.
    [[nodiscard]] static float GetGenScreenDis(const glm::vec2& pos1, const glm::vec2& pos2,
                                               const glm::vec2& screenSize);
    [[nodiscard]] static float ReviseValues(float value, float wid, const glm::vec2& screenSize);
    /// `value` / 750 * width, in floating point.
    [[nodiscard]] static float ReviseValuesX(int value, const glm::vec2& screenSize);
    /// `value` / 1334 * height, in floating point.
    [[nodiscard]] static float ReviseValuesY(int value, const glm::vec2& screenSize);
    [[nodiscard]] static float ReviseValuesFloatX(float value, const glm::vec2& screenSize);
    [[nodiscard]] static float ReviseValuesFloatY(float value, const glm::vec2& screenSize);
    /// The point 5 units from `sceneCamera` along the ray through the viewport position that `uiPos` has
    /// in `uiCamera`.
    [[nodiscard]] static glm::vec3 UIPosToScenePos(const engine::Camera* sceneCamera,
                                                   const engine::Camera* uiCamera, const glm::vec3& uiPos);

    // Time.
    /// The steady high-resolution clock's tick count.
    [[nodiscard]] static std::int64_t GetTimestamp();
    /// Time since 1970-01-01 00:00 UTC, rounded: seconds when `bflag`, else milliseconds.
    [[nodiscard]] static std::int64_t GetTimeStamp(bool bflag);
    [[nodiscard]] static std::int64_t GetTimeStamp(bool bflag, std::chrono::system_clock::time_point now);
    /// Whole days, rounded up, from `time` (seconds since 1970) to now.
    [[nodiscard]] static std::int64_t GetDays(std::int64_t time);
    [[nodiscard]] static std::int64_t GetDays(std::int64_t time, std::chrono::system_clock::time_point now);

    // Texts.
    /// `name` + "_cn" while `ConfigClass::CurLanguageType` is Chinese or SimpleChinese, else `name`.
    [[nodiscard]] static std::string GetSpriteName(std::string_view name);
    /// The number's shortest decimal text as a fraction reduced by the greatest common divisor
    /// (0.25 -> 1/4, 3 -> 3/1). Not-a-number and infinities give empty texts, with an error line.
    [[nodiscard]] static Fraction dicimalToFraction(float inNum);
    /// The same fraction unreduced: the digits over 1 and one zero per decimal (0.25 -> 25/100);
    /// exponent forms are written out in full.
    [[nodiscard]] static Fraction dicimalToFraction1(float inNum);

private:
    static inline const engine::TypeRegistry* _interfaceTypes = nullptr;
};

}  // namespace game
