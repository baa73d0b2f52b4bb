#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <string_view>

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
            engine::Log::Error("{} node is null", name);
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

private:
    [[nodiscard]] static engine::Transform* Find(const engine::Transform* from, std::string_view path);
};

}  // namespace game
