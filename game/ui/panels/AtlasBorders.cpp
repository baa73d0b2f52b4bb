/*
 * Copies slicing borders from atlas description texts onto the sprites that a panel's images show.
 * Apply takes the folder from each sprite's path, TableOf parses that folder's texts on first need
 * and keeps the result in the process-wide map behind Tables, and the sprite's name picks its
 * border. Reset empties that map, so the next Apply that needs a folder reads it again.
 */
#include "game/ui/panels/AtlasBorders.h"

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/ui/atlas/SpriteInfo.h"

#include <map>
#include <sstream>
#include <string>

namespace game {
namespace {

using BorderTable = std::map<std::string, glm::vec4, std::less<>>;

// Description texts read so far, by atlas folder ("UI/Atlas/main/").
std::map<std::string, BorderTable, std::less<>>& Tables() {
    static std::map<std::string, BorderTable, std::less<>> tables;
    return tables;
}

const BorderTable& TableOf(engine::Resources& resources, const std::string& folder) {
    auto& tables = Tables();
    if (auto found = tables.find(folder); found != tables.end()) {
        return found->second;
    }
    BorderTable table;
    for (const auto& text : resources.LoadAll<engine::TextAsset>(folder)) {
        std::istringstream lines(text->Text());
        std::string line;
        while (std::getline(lines, line)) {
            const auto end = line.find(';');
            if (end == std::string::npos || end == 0) {
                continue;
            }
            // SpriteInfo serves only as the line parser here, so it gets no texture; try_emplace
            // below keeps the first line when a name repeats.
            SpriteInfo info(line.substr(0, end), nullptr, std::string_view(line));
            table.try_emplace(info.SpName, info.Border);
        }
    }
    // A folder without texts is stored too, as an empty table, and is not loaded again. Map nodes
    // stay put when others are added, so the returned reference lasts until Reset.
    return tables.emplace(folder, std::move(table)).first->second;
}

}  // namespace

void AtlasBorders::Apply(engine::GameObject& root) {
    engine::Resources* resources = root.GetWorld().GetServices().resources;
    if (resources == nullptr) {
        return;
    }
    for (engine::ui::Image* image : root.GetComponentsInChildren<engine::ui::Image>(true)) {
        const auto& sprite = image->GetSprite();
        if (!sprite || sprite->Border() != glm::vec4(0.0f)) {
            continue;
        }
        const std::string& path = sprite->Path();
        const auto slash = path.rfind('/');
        if (!path.starts_with("UI/Atlas/") || slash == std::string::npos) {
            continue;
        }
        // Keeps the slash: "UI/Atlas/main/perfect_en" gives "UI/Atlas/main/".
        const BorderTable& table = TableOf(*resources, path.substr(0, slash + 1));
        if (auto found = table.find(sprite->Name()); found != table.end()) {
            sprite->SetBorder(found->second);
        }
    }
}

void AtlasBorders::Reset() {
    Tables().clear();
}

}  // namespace game
