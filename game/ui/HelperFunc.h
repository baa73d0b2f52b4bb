#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/core/Transform.h"
#include "game/flow/Logger.h"

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Animator;
class Camera;
class Texture;
}  // namespace engine

namespace engine::ui {
class Image;
}

namespace game {

class UIText;

/// Child lookups by a relative path ("Continue/Text": direct children at each step, no search in
/// depth) with which panels bind their templates, and transform resets. A miss is logged (with the
/// path) and answered with null.
class HelperFunc {
public:
    HelperFunc() = delete;

    /// Warning "cann't find go, name={path} " on a miss.
    [[nodiscard]] static engine::GameObject* FindGo(const engine::Transform* tr, std::string_view goName);
    [[nodiscard]] static engine::GameObject* FindGo(const engine::GameObject* go, std::string_view goName);
    /// Error "cann't find UIText, textName={path} " on a miss of the object or of its text.
    [[nodiscard]] static UIText* FindText(const engine::Transform* tr, std::string_view textName);
    [[nodiscard]] static UIText* FindText(const engine::GameObject* go, std::string_view textName);
    /// Error "cann't find Image, imgName={path} " on a miss.
    [[nodiscard]] static engine::ui::Image* FindImage(const engine::Transform* tr, std::string_view imgName);
    [[nodiscard]] static engine::ui::Image* FindImage(const engine::GameObject* go, std::string_view imgName);
    /// Error "{path} node is null" when the object is missing; null also when it lacks a `T`.
    template <class T>
    [[nodiscard]] static T* FindComponent(const engine::Transform* trans, std::string_view name) {
        engine::Transform* found = Find(trans, name);
        if (found == nullptr) {
            game::Logger::LogError("{} node is null", name);
            return nullptr;
        }
        return found->GetGameObject().GetComponent<T>();
    }
    template <class T>
    [[nodiscard]] static T* FindComponent(const engine::GameObject* go, std::string_view name) {
        return FindComponent<T>(go != nullptr ? &go->GetTransform() : nullptr, name);
    }

    /// Makes `go` a child of `parent` with local position zero, no rotation and scale one.
    static void InitLocalTrans(engine::GameObject* go, engine::Transform* parent);
    /// The same with position zero and no rotation in world space; scale one.
    static void InitTrans(engine::GameObject* go, engine::Transform* parent);

    // General tools; the game itself calls none of them.

    /// |val - targetVal| <= val1.
    [[nodiscard]] static bool IsEqual(float val, float targetVal, float val1);
    /// min <= |val - targetVal| <= max.
    [[nodiscard]] static bool IsEqual(float val, float targetVal, float min, float max);
    /// Destroys `go` if there is one.
    static void DeleteSelf(engine::GameObject* go);
    /// `data` split at `str` into integers; none when a part does not parse (with an error line);
    /// an empty `data` gives an empty list.
    [[nodiscard]] static std::vector<int> GetIntLists(std::string_view data, char str);
    [[nodiscard]] static std::vector<std::string> GetStrLists(std::string_view data, char str);
    /// The first three parts of `data` split at `str` as x, y, z; a part that does not parse, or is
    /// missing, gives 0.
    [[nodiscard]] static glm::vec3 GetVector3(std::string_view data, char str);
    /// Destroys every child of `trans`, last first.
    static void DestroyChilds(engine::Transform* trans);
    /// `str` cut before the last `value`; unchanged when `value` does not occur.
    [[nodiscard]] static std::string RemoveLastChar(std::string_view str, std::string_view value);
    /// The pairs as "key=value;" one after the other, in the dictionary's order.
    [[nodiscard]] static std::string GetString(const std::map<std::string, std::string>& dic);
    /// A copy of the dictionary with its values as objects.
    [[nodiscard]] static std::map<std::string, std::any> ToObjects(const std::map<std::string, std::string>& dic);
    /// Gives `go` and all its descendants the render layer named `layerName`. A missing `go` logs
    /// "ChangeLayer ChangeLayer go is null!"; a name no layer has logs an error and changes nothing.
    static void ChangeLayer(engine::GameObject* go, std::string_view layerName);
    /// Adds to the first clip named `clipName` of the animator's states an event calling
    /// `eventFunctionName` with the text `data` at `time` × the clip's length, then rebinds the
    /// animator (it starts over in its default state). Clips are shared: the animator gets copies of
    /// its controller and of that clip, other animators keep the originals. False after an error line
    /// when there is no animator, controller or clip of that name.
    static bool AddAnimationEvent(engine::Animator* animator, std::string_view clipName,
                                  std::string_view eventFunctionName, float time, std::string_view data);
    /// Removes all events from all clips of the animator (on copies, as above).
    static void CleanAllAnimatorEvent(engine::Animator* animator);
    /// The sorting order of the object's renderer: interface objects draw in the order of their
    /// canvases, so it is the order of a canvas on the object; 0 without one.
    [[nodiscard]] static int GetCurOrder(const engine::Transform* tr);
    [[nodiscard]] static int GetCurOrder(const engine::GameObject* go);
    /// Sets that order if the object has a canvas.
    static void SetOrder(engine::Transform* trans, int order);
    static void SetOrder(engine::GameObject* go, int order);
    /// The same for the object and all its descendants.
    static void SetChildsOrder(engine::Transform* trans, int order);
    static void SetChildsOrder(engine::GameObject* go, int order);
    /// Draws camera `came` (enabled for the capture, disabled afterwards) into a screen-sized target
    /// with a depth buffer and returns the pixels of `r` (x, y from the bottom-left, width, height in
    /// pixels; cut to the screen) as a new texture. Null after an error line when nothing can draw,
    /// there is no camera or `r` misses the screen.
    [[nodiscard]] static std::shared_ptr<engine::Texture> CaptureScreen(engine::Camera* came, glm::vec4 r);
    /// Draws `camera2` and then `camera` into one target of the rectangle's size and returns its
    /// pixels (`rect` as above; its part beyond the target stays transparent). A missing camera is
    /// skipped; null after an error line when neither is there or nothing can draw.
    [[nodiscard]] static std::shared_ptr<engine::Texture> CaptureCamera(engine::Camera* camera,
                                                                        engine::Camera* camera2, glm::vec4 rect);
    /// True when the point lies in front of the main camera and its viewport x and y are within 0..1;
    /// false without a main camera.
    [[nodiscard]] static bool IsInView(const glm::vec3& worldPos);
    /// False when the object is inactive; otherwise whether its screen position lies within
    /// 0..screen width and 0..screen height. Interface objects are placed in screen pixels; other
    /// objects are seen through the main camera (and must lie in front of it).
    [[nodiscard]] static bool IsInScreen(const engine::Transform* trans);

    /// The `T` components of the descendants of `tr`, depth first (each child, then its descendants).
    template <class T>
    [[nodiscard]] static std::vector<T*> GetChildComponentList(const engine::Transform* tr) {
        std::vector<T*> found;
        if (tr != nullptr) {
            CollectChildren(*tr, [&found](engine::GameObject& object) {
                for (T* component : object.GetComponents<T>()) {
                    found.push_back(component);
                }
            });
        }
        return found;
    }
    /// Shuffles in place: position i swaps with a random position in 0 .. count - 2 (the last is
    /// never drawn), unless they are equal.
    template <class T, class Rng>
    static std::vector<T>& RandomSort(std::vector<T>& list, Rng& rng) {
        if (list.size() < 2) {
            return list;
        }
        std::uniform_int_distribution<std::size_t> pick(0, list.size() - 2);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::size_t other = pick(rng);
            if (other != i) {
                std::swap(list[i], list[other]);
            }
        }
        return list;
    }
    /// The same with the world's random numbers (seeded once per run, so runs repeat); without a
    /// world, with a generator of its own.
    template <class T>
    static std::vector<T>& RandomSort(std::vector<T>& list) {
        engine::World* world = engine::World::Current();
        static engine::Random own;
        engine::Random& random = world != nullptr ? world->GetRandom() : own;
        if (list.size() < 2) {
            return list;
        }
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            const int other = random.Range(0, count - 1);  // 0 .. count - 2
            if (other != i) {
                std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(other)]);
            }
        }
        return list;
    }
    /// Preference integer `tagName` := 1 / whether it is 1.
    static void AddTag(std::string_view tagName);
    [[nodiscard]] static bool HasTag(std::string_view tagName);
    /// Today's date under the preference text `tagName` as "year-month-day" / whether it is today.
    static void AddTodayTag(std::string_view tagName);
    [[nodiscard]] static bool HasAddTodayTag(std::string_view tagName);
    /// "year-month-day-value" / `value` when the date stored is today, otherwise "0".
    static void AddTodaySaveValue(std::string_view tagName, std::string_view value);
    [[nodiscard]] static std::string GetTodaySaveValue(std::string_view tagName);
    /// leftPos.x <= pos.x <= leftPos.x + width and leftPos.y - height <= pos.y <= leftPos.y (`leftPos`
    /// is the top-left corner).
    [[nodiscard]] static bool IsIn2DRect(glm::vec2 pos, glm::vec2 leftPos, float width, float height);

private:
    static void CollectChildren(const engine::Transform& tr,
                                const std::function<void(engine::GameObject&)>& visit);
    [[nodiscard]] static engine::Transform* Find(const engine::Transform* from, std::string_view path);
};

}  // namespace game
