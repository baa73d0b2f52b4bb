/*
 * Implements static helpers that search, create and change scene objects, and convert screen
 * positions, angles and times. Scene operations check their arguments first, fetch the current
 * world if they create or look up objects, and report failure through the log and an empty result.
 * Recursive layer changes, hiding and callbacks share one descendant walk, which sends each object
 * through a call that catches exceptions. The interface type registry is the one piece of state
 * kept between calls, and it must be set before type lookup can reach it.
 */
#include "game/tool/scene/SceneHelper.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <cmath>
#include <exception>
#include <filesystem>
#include <optional>

#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/StreamingAssets.h"
#include "engine/render/Camera.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "game/data/store/ConfigClass.h"
#include "game/flow/GameTypeRegistry.h"
#include "game/flow/Logger.h"
#include "game/tool/FileLocation.h"

namespace game {
namespace {

void ReportMissing(std::string_view operation, std::string_view argument) {
    Logger::LogError(fmt::format("SceneHelper.{}: {} is null or empty", operation, argument));
}

// Logs the missing world itself, so callers just return null when they get null.
engine::World* CurrentWorld(std::string_view operation) {
    auto* world = engine::World::Current();
    if (world == nullptr) {
        Logger::LogError(fmt::format("SceneHelper.{}: there is no world", operation));
    }
    return world;
}

void ResetLocalPose(engine::Transform& transform) {
    // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
    transform.SetLocalPose(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f));
}

// Direct children are tested before any of them is entered, so a direct match beats a deeper one.
// Beyond that it is depth first: a match deep under the first child is found before a shallower
// one under the second.
engine::Transform* SearchInDepth(const engine::Transform& parent, std::string_view childName) {
    if (auto* direct = SceneHelper::GetChildTr(&parent, childName)) {
        return direct;
    }
    for (auto* child : parent.Children()) {
        if (auto* found = SearchInDepth(*child, childName)) {
            return found;
        }
    }
    return nullptr;
}

void VisitDescendants(engine::GameObject& parent, const SceneHelper::ChildCallback& callback) {
    // Copied: a callback may re-parent or create children.
    const auto children = parent.GetTransform().Children();
    // The copy holds plain pointers: it fixes which siblings are visited but does not keep them
    // alive. A child's own list is read after its callback has run, so children the callback adds
    // under it are visited too.
    for (auto* child : children) {
        // CallEveryChild swallows what the callback throws, so one failure does not stop the walk,
        // not even below the object that failed.
        SceneHelper::CallEveryChild(&child->GetGameObject(), callback);
        VisitDescendants(child->GetGameObject(), callback);
    }
}

// The optional separates "unknown" from layer 0: callers test whether a value is present, not
// whether it is non-zero.
std::optional<int> LayerNamed(std::string_view operation, std::string_view layerName) {
    const int layer = engine::LayerMask::NameToLayer(layerName);
    if (layer < 0) {
        Logger::LogError(fmt::format("SceneHelper.{}: no layer is named '{}'", operation, layerName));
        return std::nullopt;
    }
    return layer;
}

bool HasScreen(std::string_view operation, const glm::vec2& screenSize) {
    // The size is used as a divisor, so a zero on either axis is refused before the division.
    if (screenSize.x == 0.0f || screenSize.y == 0.0f) {
        Logger::LogError(fmt::format("SceneHelper.{}: the screen has no size", operation));
        return false;
    }
    return true;
}

}  // namespace

std::string SceneHelper::GetStreamingFilePath(std::string_view relativePath) {
    return FileLocation::Streaming(relativePath);
}

std::string SceneHelper::GetStreamingFilePath(std::string_view relativePath, Platform platform,
                                              std::string_view dataPath) {
    return FileLocation::Streaming(relativePath, platform, dataPath);
}

std::string SceneHelper::GetPersistentFilePath(std::string_view relativePath) {
    return FileLocation::Persistent(relativePath);
}

std::string SceneHelper::GetPersistentFilePath(std::string_view relativePath,
                                               std::string_view persistentDataPath) {
    return FileLocation::Persistent(relativePath, persistentDataPath);
}

const engine::TypeInfo* SceneHelper::GetType(std::string_view typeName) {
    if (typeName.empty()) {
        ReportMissing("GetType", "typeName");
        return nullptr;
    }
    // The game's own classes first, then the engine's, then the interface toolkit's.
    if (const auto* own = GameTypeRegistry().Find(typeName)) {
        return own;
    }
    if (const auto* engineClass = engine::TypeRegistry::Global().Find(typeName)) {
        return engineClass;
    }
    // Until SetInterfaceTypes supplies a registry this step is skipped. An unknown name gives null
    // without a log line.
    return _interfaceTypes != nullptr ? _interfaceTypes->Find(typeName) : nullptr;
}

void SceneHelper::SetInterfaceTypes(const engine::TypeRegistry* registry) {
    _interfaceTypes = registry;
}

std::string SceneHelper::GetTransformPath(const engine::Transform* trans) {
    if (trans == nullptr) {
        ReportMissing("GetTransformPath", "trans");
        return {};
    }
    std::string path;
    // Walks upward and puts each name in front: "/Child" first, then "/Root/Child". Names are not
    // escaped, so a name containing the separator, or one shared by siblings, may not lead back to
    // the same object through GetTransFromPath.
    for (const auto* node = trans; node != nullptr; node = node->Parent()) {
        path.insert(0, std::string(pathSeparator) + node->GetGameObject().Name());
    }
    return path;
}

engine::Transform* SceneHelper::GetTransFromPath(std::string_view path) {
    if (path.empty()) {
        ReportMissing("GetTransFromPath", "path");
        return nullptr;
    }
    auto* world = CurrentWorld("GetTransFromPath");
    if (world == nullptr) {
        return nullptr;
    }
    const bool fromRoot = path.starts_with(pathSeparator);
    if (fromRoot) {
        // The leading separator must go before the split, or the first name would come out empty.
        path.remove_prefix(1);
    }
    // "Root/A/B" splits into "Root" and "A/B". Without a separator, rest stays empty and the first
    // name is the whole target.
    const auto split = path.find(pathSeparator);
    const auto first = path.substr(0, split);
    const auto rest = split == std::string_view::npos ? std::string_view{} : path.substr(split + 1);
    // A bare name needs no walk, so the world's own lookup answers it.
    if (!fromRoot && rest.empty()) {
        auto* found = world->Find(first);
        return found ? &found->GetTransform() : nullptr;
    }
    // Walks the loaded scenes in load order; the first active match wins.
    std::function<engine::Transform*(engine::Transform&)> match =
        [&](engine::Transform& node) -> engine::Transform* {
        // An inactive object ends the search of its whole branch, since nothing below it can be
        // active in the hierarchy.
        if (!node.GetGameObject().ActiveInHierarchy()) {
            return nullptr;
        }
        if (node.GetGameObject().Name() == first) {
            // When the remainder is missing below this node or leads to an inactive object, the
            // search goes on, so another object with the same first name can still match.
            auto* found = rest.empty() ? &node : node.Find(rest);
            if (found != nullptr && found->GetGameObject().ActiveInHierarchy()) {
                return found;
            }
        }
        // A path from the root may match its first name at scene roots only, so the children are
        // not searched.
        if (fromRoot) {
            return nullptr;
        }
        for (auto* child : node.Children()) {
            if (auto* found = match(*child)) {
                return found;
            }
        }
        return nullptr;
    };
    for (auto* scene : world->Scenes()) {
        for (auto* root : scene->Roots()) {
            if (auto* found = match(*root)) {
                return found;
            }
        }
    }
    return nullptr;
}

engine::Transform* SceneHelper::GetChildByName(const engine::Transform* parentTr,
                                               std::string_view childName) {
    if (parentTr == nullptr || childName.empty()) {
        ReportMissing("GetChildByName", parentTr == nullptr ? "parentTr" : "childName");
        return nullptr;
    }
    // The parent itself is never a candidate. Checking the arguments once here also keeps the
    // recursive GetChildTr calls from logging an empty name at each level.
    return SearchInDepth(*parentTr, childName);
}

engine::Transform* SceneHelper::GetChildTr(const engine::Transform* parentTr, std::string_view childName) {
    if (parentTr == nullptr || childName.empty()) {
        ReportMissing("GetChildTr", parentTr == nullptr ? "parentTr" : "childName");
        return nullptr;
    }
    for (auto* child : parentTr->Children()) {
        if (child->GetGameObject().Name() == childName) {
            return child;
        }
    }
    return nullptr;
}

engine::GameObject* SceneHelper::InstantiateToRoot(const engine::Prefab* mould, std::string_view name) {
    if (mould == nullptr || name.empty()) {
        ReportMissing("InstantiateToRoot", mould == nullptr ? "mould" : "name");
        return nullptr;
    }
    auto* world = CurrentWorld("InstantiateToRoot");
    // Without a world, copy stays null and CurrentWorld has already logged the reason. A created
    // copy keeps the pose it was instantiated with; unlike the empty objects below, it is not
    // reset.
    auto* copy = world ? engine::Instantiate(*mould, *world) : nullptr;
    if (copy != nullptr) {
        copy->SetName(std::string(name));
    }
    return copy;
}

engine::GameObject* SceneHelper::InstantiateToParent(const engine::Prefab* mould, engine::Transform* parentTr,
                                                     std::string_view name, bool isUI) {
    if (mould == nullptr || parentTr == nullptr || name.empty()) {
        ReportMissing("InstantiateToParent", mould == nullptr      ? "mould"
                                             : parentTr == nullptr ? "parentTr"
                                                                   : "name");
        return nullptr;
    }
    auto* world = CurrentWorld("InstantiateToParent");
    auto* copy = world ? engine::Instantiate(*mould, *world, parentTr) : nullptr;
    if (copy == nullptr) {
        return nullptr;
    }
    copy->SetName(std::string(name));
    if (isUI) {
        Logger::LogError(
            fmt::format("SceneHelper.InstantiateToParent: '{}' has no rectangle transform; its pose "
                        "is left as it is",
                        name));
    } else {
        // The pose is local, so identity places the copy exactly on its parent, whatever pose the
        // template had.
        ResetLocalPose(copy->GetTransform());
    }
    return copy;
}

engine::GameObject* SceneHelper::InstantiateEmptyToParent(engine::Transform* parentTr,
                                                          std::string_view name) {
    if (parentTr == nullptr || name.empty()) {
        ReportMissing("InstantiateEmptyToParent", parentTr == nullptr ? "parentTr" : "name");
        return nullptr;
    }
    auto* world = CurrentWorld("InstantiateEmptyToParent");
    if (world == nullptr) {
        return nullptr;
    }
    auto& object = world->CreateObject(std::string(name), parentTr);
    ResetLocalPose(object.GetTransform());
    return &object;
}

engine::GameObject* SceneHelper::InstantiateEmptyToRoot(std::string_view name) {
    if (name.empty()) {
        ReportMissing("InstantiateEmptyToRoot", "name");
        return nullptr;
    }
    auto* world = CurrentWorld("InstantiateEmptyToRoot");
    if (world == nullptr) {
        return nullptr;
    }
    auto& object = world->CreateObject(std::string(name));
    // With no parent, the identity local pose puts the object at the world origin.
    ResetLocalPose(object.GetTransform());
    return &object;
}

void SceneHelper::SetGoToParent(engine::GameObject* childGo, engine::Transform* parentTr) {
    if (childGo == nullptr || parentTr == nullptr) {
        ReportMissing("SetGoToParent", childGo == nullptr ? "childGo" : "parentTr");
        return;
    }
    childGo->GetTransform().SetParent(parentTr, false);
    // Reset after attaching, so the final pose does not depend on what the change of parent did to
    // it.
    ResetLocalPose(childGo->GetTransform());
}

void SceneHelper::SetOtherUnable(std::span<engine::GameObject* const> goList, engine::GameObject* showGo) {
    if (showGo == nullptr) {
        ReportMissing("SetOtherUnable", "showGo");
        return;
    }
    // Null entries are skipped, and showGo need not be in the list: it is activated afterwards
    // either way.
    for (auto* go : goList) {
        if (go != nullptr && go != showGo) {
            go->SetActive(false);
        }
    }
    showGo->SetActive(true);
}

void SceneHelper::InsReset(engine::GameObject* gIns) {
    if (gIns == nullptr) {
        ReportMissing("InsReset", "gIns");
        return;
    }
    // ResetLocalPose is not used here because it would also set the scale to one.
    gIns->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    gIns->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
}

void SceneHelper::ChangeLayer(engine::GameObject* go, std::string_view layerName) {
    if (go == nullptr || layerName.empty()) {
        ReportMissing("ChangeLayer", go == nullptr ? "go" : "layerName");
        return;
    }
    // The name is resolved before anything is changed, so an unknown layer leaves the whole tree
    // as it was.
    const auto layer = LayerNamed("ChangeLayer", layerName);
    if (!layer) {
        return;
    }
    // The walk starts below go, so go needs its own call.
    go->SetLayer(*layer);
    VisitDescendants(*go, [&](engine::GameObject& object) { object.SetLayer(*layer); });
}

void SceneHelper::SetLayer(engine::Transform* tr, std::string_view layerName) {
    if (tr == nullptr || layerName.empty()) {
        ReportMissing("SetLayer", tr == nullptr ? "tr" : "layerName");
        return;
    }
    const auto layer = LayerNamed("SetLayer", layerName);
    if (!layer) {
        return;
    }
    // One level only: tr itself and its grandchildren keep their layers.
    for (auto* child : tr->Children()) {
        child->GetGameObject().SetLayer(*layer);
    }
}

std::vector<engine::Transform*> SceneHelper::GetStageUITRListInfo(const engine::Transform* parentTr) {
    std::vector<engine::Transform*> items;
    if (parentTr == nullptr) {
        ReportMissing("GetStageUITRListInfo", "parentTr");
        return items;
    }
    // The child count bounds the numbers tried. Children Item0, Item2 and Other give tries 0 to 2
    // and the result Item0, Item2, so an index in the result need not equal the item's number.
    // With just Item0 and Item5, Item5 is not reached.
    for (int i = 0; i < parentTr->ChildCount(); ++i) {
        if (auto* item = GetChildTr(parentTr, "Item" + std::to_string(i))) {
            items.push_back(item);
        }
    }
    return items;
}

void SceneHelper::CallEveryChild(engine::GameObject* go, const ChildCallback& callback) {
    if (go == nullptr || !callback) {
        Logger::LogError("callback is null or go is null!");
        return;
    }
    try {
        callback(*go);
    } catch (const std::exception& exception) {
        Logger::LogException(exception);
    } catch (...) {
        Logger::LogError(fmt::format("SceneHelper.CallEveryChild: the callback on '{}' threw", go->Name()));
    }
}

void SceneHelper::CallEveryChildRecursive(engine::GameObject* parentGo, const ChildCallback& callback) {
    CallEveryChild(parentGo, callback);
    // CallEveryChild has already logged a null object or empty callback, so this test stays silent
    // and just prevents the walk.
    if (parentGo != nullptr && callback) {
        VisitDescendants(*parentGo, callback);
    }
}

void SceneHelper::CallEveryDescendant(engine::GameObject* parentGo, const ChildCallback& callback) {
    if (parentGo == nullptr || !callback) {
        Logger::LogError("callback is null or go is null!");
        return;
    }
    VisitDescendants(*parentGo, callback);
}

void SceneHelper::CallAllGobjChildHide(engine::GameObject* parentGo) {
    if (parentGo == nullptr) {
        ReportMissing("CallAllGobjChildHide", "parentGo");
        return;
    }
    // Each descendant is deactivated in its own right, so showing one child again later does not
    // bring back the objects below it.
    VisitDescendants(*parentGo, [](engine::GameObject& object) { object.SetActive(false); });
}

void SceneHelper::HideChild(engine::GameObject* obj) {
    if (obj == nullptr) {
        ReportMissing("HideChild", "obj");
        return;
    }
    // Acts on the given object itself, not on its children.
    obj->SetActive(false);
}

engine::GameObject* SceneHelper::GetOverUI(const engine::ui::Canvas& canvas) {
    const auto& services = canvas.GetWorld().GetServices();
    // A world without interface or input is not treated as an error: the answer is null with no
    // log line.
    if (services.ui == nullptr || services.input == nullptr) {
        return nullptr;
    }
    std::vector<engine::ui::RaycastResult> hits;
    services.ui->RaycastAll(services.input->Position(), hits);
    const engine::Transform& root = canvas.GetGameObject().GetTransform();
    // The raycast is not limited to this canvas, so hits outside it are passed over and the first
    // one belonging to it is returned. Comparing addresses accepts the canvas's own object as
    // well.
    for (const auto& hit : hits) {
        const engine::Transform& transform = hit.object->GetTransform();
        if (&transform == &root || transform.IsChildOf(root)) {
            return hit.object;
        }
    }
    return nullptr;
}

bool SceneHelper::IsPosOnVectorLeft(const engine::Transform* relativeTr, const glm::vec3& pos) {
    if (relativeTr == nullptr) {
        ReportMissing("IsPosOnVectorLeft", "relativeTr");
        return false;
    }
    const glm::vec3 forward = relativeTr->Forward();
    const glm::vec3 offset = pos - relativeTr->Position();
    // The ground-plane right of the flattened forward (fz, -fx); left is the negative side.
    const float side = offset.x * forward.z - offset.z * forward.x;
    // With forward (0, 0, 1), an offset of (-1, 0, 0) gives -1, which is left, and (1, 0, 0) gives
    // 1, which is not. Height plays no part. A forward pointing straight up or down flattens to
    // nothing, so side is 0 and the result is true for every position.
    return side <= 0.0f;
}

void SceneHelper::SetUIDepth(engine::GameObject* go, float depth) {
    if (go == nullptr) {
        ReportMissing("SetUIDepth", "go");
        return;
    }
    // Reads the position and writes it back so that x and y survive.
    auto position = go->GetTransform().LocalPosition();
    position.z = depth;
    go->GetTransform().SetLocalPosition(position);
}

float SceneHelper::ConvertAngleToRadius(float angle) {
    return static_cast<float>(angle * PI / 180.0);
}

float SceneHelper::CosOfAngle(float angle) {
    // The radians have been rounded to float before the cosine is taken, so 90 degrees gives a
    // value near zero, not exactly zero. Compare results with a tolerance.
    return static_cast<float>(std::cos(static_cast<double>(ConvertAngleToRadius(angle))));
}

float SceneHelper::SinOfAngle(float angle) {
    return static_cast<float>(std::sin(static_cast<double>(ConvertAngleToRadius(angle))));
}

glm::vec2 SceneHelper::GetGenScreenPos(const glm::vec2& originPos, const glm::vec2& screenSize) {
    // Divides per axis: (375, 667) on a 750 by 1334 screen gives (0.5, 0.5).
    return HasScreen("GetGenScreenPos", screenSize) ? originPos / screenSize : glm::vec2(0.0f);
}

glm::vec2 SceneHelper::GetScreenPosFromGen(const glm::vec2& genPos, const glm::vec2& screenSize) {
    // The inverse of GetGenScreenPos. It only multiplies, so a zero size needs no check and simply
    // gives zero.
    return genPos * screenSize;
}

float SceneHelper::GetGenScreenDis(const glm::vec2& pos1, const glm::vec2& pos2,
                                   const glm::vec2& screenSize) {
    if (!HasScreen("GetGenScreenDis", screenSize)) {
        return 0.0f;
    }
    // Each axis is scaled by its own size before measuring, so direction matters: on a 1000 by 500
    // screen, 100 pixels across is 0.1 but 100 pixels down is 0.2.
    return glm::distance(pos1 / screenSize, pos2 / screenSize);
}

float SceneHelper::ReviseValues(float value, float wid, const glm::vec2& screenSize) {
    if (!HasScreen("ReviseValues", screenSize)) {
        return 0.0f;
    }
    // wid is a divisor below, so zero is reported and answered with 0.
    if (wid == 0.0f) {
        ReportMissing("ReviseValues", "wid");
        return 0.0f;
    }
    // The factor 100 and the two divisions by 10 cancel out, apart from rounding. What remains is
    // value * aspect / 0.5622189 / wid * 12: with an aspect of 0.5622189 and wid 12, a value of 5
    // comes out as about 5.
    return value * 100.0f / 0.5622189f * (screenSize.x / screenSize.y) / 10.0f / 10.0f / wid * 12.0f;
}

float SceneHelper::ReviseValuesX(int value, const glm::vec2& screenSize) {
    // The cast comes before the division, which would otherwise drop the fraction: 375 at width
    // 1500 gives 0.5 * 1500 = 750, not 0.
    return static_cast<float>(value) / 750.0f * screenSize.x;
}

float SceneHelper::ReviseValuesY(int value, const glm::vec2& screenSize) {
    return static_cast<float>(value) / 1334.0f * screenSize.y;
}

float SceneHelper::ReviseValuesFloatX(float value, const glm::vec2& screenSize) {
    // The divisors are the other way round from the integer versions: 1334 for x here and 750 for
    // y below. Swapping one family for the other changes the result, not just the argument type.
    return value / 1334.0f * screenSize.x;
}

float SceneHelper::ReviseValuesFloatY(float value, const glm::vec2& screenSize) {
    return value / 750.0f * screenSize.y;
}

glm::vec3 SceneHelper::UIPosToScenePos(const engine::Camera* sceneCamera, const engine::Camera* uiCamera,
                                       const glm::vec3& uiPos) {
    if (sceneCamera == nullptr || uiCamera == nullptr) {
        ReportMissing("UIPosToScenePos", sceneCamera == nullptr ? "sceneCamera" : "uiCamera");
        return glm::vec3(0.0f);
    }
    const glm::vec3 viewport = uiCamera->WorldToViewportPoint(uiPos);
    // Viewport coordinates run from 0 to 1 and clip coordinates from -1 to 1, so the centre 0.5
    // maps to 0. The viewport depth is not used.
    const glm::vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    const glm::mat4 clipToWorld = glm::inverse(sceneCamera->ProjectionMatrix() * sceneCamera->ViewMatrix());
    // Two points at the same screen position but different depths fix the direction of the ray.
    glm::vec4 nearPoint = clipToWorld * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = clipToWorld * glm::vec4(ndc, 1.0f, 1.0f);
    // Unprojected points are homogeneous; without dividing by w their difference would not be the
    // ray's direction.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    const glm::vec3 direction = glm::normalize(glm::vec3(farPoint) - glm::vec3(nearPoint));
    // The distance is measured from the camera's position, not from the near point.
    return sceneCamera->GetGameObject().GetTransform().Position() + direction * 5.0f;
}

std::int64_t SceneHelper::GetTimestamp() {
    // Counts in the clock's own tick unit from an unspecified start, so only differences between
    // two readings mean anything. Do not mix it with GetTimeStamp, which counts from 1970.
    return static_cast<std::int64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::int64_t SceneHelper::GetTimeStamp(bool bflag) {
    return GetTimeStamp(bflag, std::chrono::system_clock::now());
}

std::int64_t SceneHelper::GetTimeStamp(bool bflag, std::chrono::system_clock::time_point now) {
    const std::chrono::duration<double> seconds = now.time_since_epoch();
    // Rounds to the nearest whole number, halves upward for times after 1970: 1.5 seconds gives 2
    // when bflag is set and 1500 otherwise.
    return static_cast<std::int64_t>(std::llround(bflag ? seconds.count() : seconds.count() * 1000.0));
}

std::int64_t SceneHelper::GetDays(std::int64_t time) {
    return GetDays(time, std::chrono::system_clock::now());
}

std::int64_t SceneHelper::GetDays(std::int64_t time, std::chrono::system_clock::time_point now) {
    const auto nowSeconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    // Divides as double so that ceil sees the fraction. A difference of 0 gives 0, 1 second gives
    // 1, 86400 gives 1 and 86401 gives 2. A time less than a day ahead gives 0, and one further
    // ahead gives a negative count.
    return static_cast<std::int64_t>(std::ceil(static_cast<double>(nowSeconds - time) / 86400.0));
}

std::string SceneHelper::GetSpriteName(std::string_view name) {
    // The language is read on each call, so a name stored earlier does not follow a later language
    // change. "title" becomes "title_cn" for either Chinese setting.
    const bool chinese = ConfigClass::CurLanguageType == LanguageType::Chinese ||
                         ConfigClass::CurLanguageType == LanguageType::SimpleChinese;
    return std::string(name) + (chinese ? "_cn" : "");
}

}  // namespace game
