#pragma once

#include "engine/core/Asset.h"
#include "game/ui/atlas/SpriteInfo.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The sprites of one atlas folder with what the folder's description texts say about each.
class UIAtlas {
public:
    std::string AtlasName;
    std::vector<SpriteInfo> SpriteInfos;

    /// One `SpriteInfo` per sprite, in the order given, each with the first line of all the texts'
    /// lines (text after text) that begins with the sprite's name, or with none.
    UIAtlas(std::string name, const std::vector<std::shared_ptr<engine::Texture>>& sprites,
            const std::vector<std::shared_ptr<engine::TextAsset>>& textAsset);

    /// The first sprite named `spriteName`, or null after the error line "can not get Sprite = ...".
    /// Valid while the atlas lives.
    [[nodiscard]] const SpriteInfo* GetSprite(std::string_view spriteName) const;
};

}  // namespace game
