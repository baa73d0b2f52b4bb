#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/flow/GameMgr.h"
#include "game/flow/Logger.h"
#include "game/ui/HelperFunc.h"

#include <string>
#include <string_view>

namespace game::panels {

/// Asks the game manager of `from`'s world for a new state; nothing when that world has none.
/// (The manager is looked up, not only taken from `HasInstance`, which is false until someone first
/// asked for `Instance`.)
inline void ChangeState(const engine::Component& from, GameState state) {
    if (from.GetWorld().FindObjectOfType<GameMgr>() != nullptr) {
        GameMgr::Instance()->ChangeState(state);
    }
}

/// `FindGo` as a handle.
[[nodiscard]] inline engine::Ref<engine::GameObject> Go(const engine::GameObject* from,
                                                        std::string_view path) {
    return engine::Ref<engine::GameObject>(HelperFunc::FindGo(from, path));
}

/// Shows or hides an object that may be missing (a missing one was logged when it was bound).
inline void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* object = go.Get()) {
        object->SetActive(shown);
    }
}

[[nodiscard]] inline bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go && go->ActiveSelf();
}

/// Loads the picture at `path` from the resources into `image` with its native size.
inline void LoadPicture(engine::ui::Image* image, const std::string& path) {
    if (image == nullptr) {
        return;
    }
    engine::Resources* resources = image->GetWorld().GetServices().resources;
    auto picture = resources != nullptr ? resources->Load<engine::ui::Sprite>(path) : nullptr;
    if (!picture) {
        Logger::LogError("no picture '{}'", path);
        return;
    }
    image->SetSprite(std::move(picture));
    image->SetNativeSize();
}

}  // namespace game::panels
