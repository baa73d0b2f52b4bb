/*
 * Pairs the sprites of an atlas with their description lines and finds them again by name. The
 * constructor first cuts all texts into lines, then gives every non-null sprite a SpriteInfo,
 * which parses its line at once. GetSprite searches those entries one by one and returns a pointer
 * into the vector, so changing SpriteInfos can leave that pointer dangling.
 */
#include "game/ui/atlas/UIAtlas.h"

#include "game/flow/Logger.h"

#include <optional>

namespace game {

UIAtlas::UIAtlas(std::string name, const std::vector<std::shared_ptr<engine::Texture>>& sprites,
                 const std::vector<std::shared_ptr<engine::TextAsset>>& textAsset)
    : AtlasName(std::move(name)) {
    std::vector<std::string_view> lines;
    for (const auto& text : textAsset) {
        if (!text) {
            continue;
        }
        std::string_view rest = text->Text();
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            lines.push_back(rest.substr(0, end));
            // A text that ends in a newline yields no extra empty line: the rest is then empty and
            // the loop stops.
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        }
    }
    SpriteInfos.reserve(sprites.size());
    for (const auto& sprite : sprites) {
        if (!sprite) {
            continue;
        }
        std::optional<std::string_view> line;
        for (const auto candidate : lines) {
            if (candidate.starts_with(sprite->Name())) {
                line = candidate;
                break;
            }
        }
        SpriteInfos.emplace_back(sprite->Name(), sprite, line);
    }
}

const SpriteInfo* UIAtlas::GetSprite(std::string_view spriteName) const {
    for (const auto& info : SpriteInfos) {
        if (info.SpName == spriteName) {
            return &info;
        }
    }
    Logger::LogError("can not get Sprite = " + std::string(spriteName) + " in atlas = " + AtlasName);
    return nullptr;
}

}  // namespace game
