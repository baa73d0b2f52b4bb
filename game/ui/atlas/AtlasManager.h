#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/UIFont.h"
#include "engine/render/Texture.h"
#include "game/flow/Logger.h"
#include "game/ui/atlas/UIAtlas.h"
#include "game/ui/atlas/UIFonts.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The catalogue of interface graphics: atlases with their sprites' rectangles and pivots, fonts
/// by name, equipment sprites, a flat table of every sprite under "UI/Atlas/", and direct loaders
/// of textures and sprites by path. Static state for the whole run, on the resources of
/// `engine::World::Current()`; main thread only. A sprite is a picture file of its own, loaded as
/// a texture. Misses are error lines answered with null.
class AtlasManager {
public:
    static constexpr std::string_view atlasPath = "UI/Atlas/";
    static inline const std::vector<std::string> allAtlasName{"main", "Icons", "Icons"};
    static inline std::vector<UIAtlas> allAtlas;
    static inline std::string fontPath = "Fonts/";
    static inline std::string texturePath = "UI/Texture/";
    static inline std::map<std::string, UIFonts> allFonts;
    static inline std::string weaponPath = "Sprites/Equips/Weapon/";
    static inline std::string helmetPath = "Sprites/Equips/Helmet/";
    static inline std::string shieldPath = "Sprites/Equips/Shield/";
    static inline std::map<std::string, std::shared_ptr<engine::Texture>> allEquipSprites;
    static inline std::map<std::string, std::shared_ptr<engine::Texture>> allprites;

    /// Loads the atlases, the fonts (those in `fontPath` and those its font map names), the
    /// equipment sprites and the flat sprite table. Fonts already stored keep their entry.
    static void LoadAllSprite();
    /// The flat table only: every sprite under "UI/Atlas/", its sub-folders included; the first
    /// of a name wins.
    static void LoadAllAtlas();

    /// The sprite `spriteName` of the first atlas named `atlasName`; null when there is none.
    /// Valid until the next `LoadAllSprite` or `Reset`.
    [[nodiscard]] static const SpriteInfo* GetSprite(std::string_view spriteName, std::string_view atlasName);
    [[nodiscard]] static std::shared_ptr<engine::Texture> GetAtlasSprite(std::string_view spName);
    [[nodiscard]] static std::shared_ptr<engine::Texture> GetEquipSprite(std::string_view equipName);
    [[nodiscard]] static std::shared_ptr<engine::ui::UIFont> GetFont(std::string_view name);
    /// The texture at `texturePath` + `name` ("UI/Texture/logo_en"); null when there is none.
    [[nodiscard]] static std::shared_ptr<engine::Texture> GetTexture(std::string_view name);
    /// The same picture, as the sprite of an image.
    [[nodiscard]] static std::shared_ptr<engine::Texture> GetSpriteTexture(std::string_view name);

    /// The resource of kind `T` at `asset`; an empty path logs "AssetManager GetAllAssets  assetDir is
    /// null!".
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> GetAssets(std::string_view asset) {
        engine::Resources* resources = CheckPath(asset);
        return resources != nullptr ? resources->Load<T>(asset) : nullptr;
    }
    /// Every resource of kind `T` in the folder `assetDir` and its sub-folders, in path order.
    template <class T>
    [[nodiscard]] static std::vector<std::shared_ptr<T>> GetAllAssetsSync(std::string_view assetDir) {
        engine::Resources* resources = CheckPath(assetDir);
        return resources != nullptr ? resources->LoadAll<T>(assetDir) : std::vector<std::shared_ptr<T>>{};
    }

    /// Empties every table: a fresh start for tests.
    static void Reset();

private:
    static engine::Resources* CheckPath(std::string_view path);
    static void LoadFonts();
};

}  // namespace game
