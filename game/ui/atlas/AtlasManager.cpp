/*
 * Fills and searches the static tables of pictures and fonts. `LoadAllSprite` does the full load:
 * atlases, fonts, equipment, then the flat table. The lookups by sprite, equipment or font name
 * read only these tables and miss until a load has run, while `GetTexture` and `GetSpriteTexture`
 * ask the resources on each call. Every folder or path request passes through `CheckPath`, so
 * without a current world the loaders get nothing.
 */
#include "game/ui/atlas/AtlasManager.h"

#include "game/ui/atlas/UIFontMap.h"

namespace game {

namespace {

void AddFont(const std::string& name, std::shared_ptr<engine::ui::UIFont> font) {
    // A second load of the catalogue meets the names it stored the first time; they stay.
    if (font && !AtlasManager::allFonts.contains(name)) {
        AtlasManager::allFonts.emplace(name, UIFonts(name, std::move(font)));
    }
}

// `try_emplace` keeps the first picture of a name, so the order of folders and of files within
// them decides which one wins.
void AddAllUnder(std::map<std::string, std::shared_ptr<engine::Texture>>& table, std::string_view folder) {
    for (auto& sprite : AtlasManager::GetAllAssetsSync<engine::Texture>(folder)) {
        table.try_emplace(sprite->Name(), sprite);
    }
}

}  // namespace

// An empty path is logged, but a missing world gives null silently; callers must handle null in
// both cases.
engine::Resources* AtlasManager::CheckPath(std::string_view path) {
    if (path.empty()) {
        Logger::LogError("AssetManager GetAllAssets  assetDir is null!");
        return nullptr;
    }
    engine::World* world = engine::World::Current();
    return world != nullptr ? world->GetServices().resources : nullptr;
}

void AtlasManager::LoadAllSprite() {
    allAtlas.clear();
    for (const auto& name : allAtlasName) {
        // For "main" this gives "UI/Atlas/main/"; the pictures and the text assets are both read
        // from that folder.
        const std::string folder = std::string(atlasPath) + name + "/";
        allAtlas.emplace_back(name, GetAllAssetsSync<engine::Texture>(folder),
                              GetAllAssetsSync<engine::TextAsset>(folder));
    }
    LoadFonts();
    // Cleared first because `AddAllUnder` never overwrites: old entries would otherwise survive a
    // reload. Weapons go in first, so a name also used by a helmet or shield keeps the weapon's
    // picture.
    allEquipSprites.clear();
    for (const auto* folder : {&weaponPath, &helmetPath, &shieldPath}) {
        AddAllUnder(allEquipSprites, *folder);
    }
    LoadAllAtlas();
}

// Fonts found in the folder are stored before the map is read, so a map entry only adds names
// still absent. With no map, or one that does not parse, the folder's fonts remain.
void AtlasManager::LoadFonts() {
    for (auto& font : GetAllAssetsSync<engine::ui::UIFont>(fontPath)) {
        AddFont(font->Name(), font);
    }
    const auto mapText = GetAssets<engine::TextAsset>(fontPath + "FontMap");
    if (!mapText) {
        return;
    }
    const auto map = UIFontMap::Parse(mapText->Text(), mapText->Path());
    if (!map) {
        return;
    }
    for (const auto& entry : map->Entries()) {
        // Tested before `Resolve`, so a font already stored is neither looked up nor loaded from
        // its file again.
        if (allFonts.contains(entry.name)) {
            continue;
        }
        const auto file = map->Resolve(entry);
        if (!file) {
            Logger::LogError("FontMap: no file of the font '" + entry.name + "' is installed");
            continue;
        }
        // A face file of the map gets the Chinese face behind it, as font resources do.
        AddFont(entry.name, engine::ui::UIFont::LoadFile(*file));
    }
}

void AtlasManager::LoadAllAtlas() {
    // Built aside and moved in whole, so names from an earlier load do not linger.
    std::map<std::string, std::shared_ptr<engine::Texture>> sprites;
    AddAllUnder(sprites, atlasPath);
    allprites = std::move(sprites);
}

const SpriteInfo* AtlasManager::GetSprite(std::string_view spriteName, std::string_view atlasName) {
    for (const auto& atlas : allAtlas) {
        // The first atlas of that name settles the answer, even if it lacks the sprite; the error
        // below is reached only when no atlas matches.
        if (atlas.AtlasName == atlasName) {
            return atlas.GetSprite(spriteName);
        }
    }
    Logger::LogError("can not get sprite = " + std::string(spriteName) +
                     " in atlas = " + std::string(atlasName));
    return nullptr;
}

std::shared_ptr<engine::Texture> AtlasManager::GetAtlasSprite(std::string_view spName) {
    if (const auto it = allprites.find(std::string(spName)); it != allprites.end()) {
        return it->second;
    }
    Logger::LogError("can not get atlas sprite = " + std::string(spName));
    return nullptr;
}

std::shared_ptr<engine::Texture> AtlasManager::GetEquipSprite(std::string_view equipName) {
    if (const auto it = allEquipSprites.find(std::string(equipName)); it != allEquipSprites.end()) {
        return it->second;
    }
    Logger::LogError("can not get equipName sprite = " + std::string(equipName));
    return nullptr;
}

std::shared_ptr<engine::ui::UIFont> AtlasManager::GetFont(std::string_view name) {
    if (const auto it = allFonts.find(std::string(name)); it != allFonts.end()) {
        return it->second.Fonts;
    }
    Logger::LogError("can not get font = " + std::string(name));
    return nullptr;
}

std::shared_ptr<engine::Texture> AtlasManager::GetTexture(std::string_view name) {
    return GetAssets<engine::Texture>(texturePath + std::string(name));
}

std::shared_ptr<engine::Texture> AtlasManager::GetSpriteTexture(std::string_view name) {
    return GetAssets<engine::Texture>(texturePath + std::string(name));
}

// Textures and fonts already handed out live on through their shared pointers.
void AtlasManager::Reset() {
    allAtlas.clear();
    allFonts.clear();
    allEquipSprites.clear();
    allprites.clear();
}

}  // namespace game
