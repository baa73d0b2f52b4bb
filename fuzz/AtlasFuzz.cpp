// Feeds arbitrary text as an atlas description (the lines that give each sprite its borders,
// rectangle and pivot) over the shipped main atlas's sprites, and as the font map. Neither may
// read past a short line or a missing field, and the font map must never let a file name climb out
// of the font folders.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"
#include "fuzz/FuzzSupport.h"
#include "game/ui/atlas/UIAtlas.h"
#include "game/ui/atlas/UIFontMap.h"

namespace {

using fuzz::Require;

const std::vector<std::shared_ptr<engine::Texture>>& Sprites() {
    static const auto sprites = [] {
        static engine::MainThreadQueue completions;
        static engine::Resources resources(std::filesystem::path(MARBLEMOB_ASSETS) / "Resources",
                                           completions);
        engine::RegisterRenderAssetKinds(resources);
        return resources.LoadAll<engine::Texture>("UI/Atlas/main/");
    }();
    return sprites;
}

void CheckAtlas(std::string_view text) {
    // A NUL splits the input into several description files, read text after text.
    std::vector<std::shared_ptr<engine::TextAsset>> texts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\0', start);
        texts.push_back(std::make_shared<engine::TextAsset>(std::string(text.substr(start, end - start))));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    const game::UIAtlas atlas("main", Sprites(), texts);
    Require(atlas.SpriteInfos.size() == Sprites().size());
    for (std::size_t i = 0; i < Sprites().size(); ++i) {
        const auto& info = atlas.SpriteInfos[i];
        Require(info.SpName == Sprites()[i]->Name() && info.CurSprite == Sprites()[i]);
        Require(atlas.GetSprite(info.SpName) != nullptr);
    }
}

void CheckFontMap(std::string_view text) {
    const auto map = game::UIFontMap::Parse(text, "fuzz.json");
    if (!map) {
        return;
    }
    for (const auto& folder : map->Folders()) {
        Require(!folder.empty());
    }
    for (const auto& entry : map->Entries()) {
        Require(!entry.files.empty());
        for (const auto& file : entry.files) {
            const std::filesystem::path path(file);
            Require(!file.empty() && path.is_relative() && !path.has_root_name() &&
                    !path.has_root_directory());
            for (const auto& part : path) {
                Require(part != "..");
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    fuzz::QuietLogs();
    Require(!Sprites().empty());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::AsText(data, size);
    CheckAtlas(text);
    CheckFontMap(text);
    return 0;
}
