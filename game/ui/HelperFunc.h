#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/flow/Logger.h"

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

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
