/*
 * Reads a JSON font map and finds which of a font's candidate files is installed. Parse checks the
 * outer shape, then passes each font to ReadEntry, which vets file names with StaysInside, so
 * entries that come from Parse give Resolve only relative names to join. A broken outer shape
 * loses the whole map, a broken font only itself.
 */
#include "game/ui/atlas/UIFontMap.h"

#include "game/flow/Logger.h"

#include <nlohmann/json.hpp>

#include <system_error>

namespace game {

namespace {

bool StaysInside(const std::string& file) {
    const std::filesystem::path path(file);
    // Joining a folder with an absolute path drops the folder, so rooted names are refused before
    // Resolve could join them.
    if (file.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        return false;
    }
    for (const auto& part : path) {
        // Compares whole path components: "a/../b.ttf" is refused, "a..b.ttf" passes.
        if (part == "..") {
            return false;
        }
    }
    return true;
}

std::optional<UIFontMap::Entry> ReadEntry(const nlohmann::json& item, const std::string& origin) {
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string() || !item.contains("files") ||
        !item["files"].is_array() || item["files"].empty()) {
        Logger::LogError("FontMap '" + origin + "': a font needs a \"name\" and a list of \"files\"");
        return std::nullopt;
    }
    UIFontMap::Entry entry{item["name"].get<std::string>(), {}};
    for (const auto& file : item["files"]) {
        if (!file.is_string() || !StaysInside(file.get<std::string>())) {
            Logger::LogError("FontMap '" + origin + "': font '" + entry.name +
                             "' names a file outside the font folders");
            return std::nullopt;
        }
        entry.files.push_back(file.get<std::string>());
    }
    return entry;
}

}  // namespace

std::optional<UIFontMap> UIFontMap::Parse(std::string_view json, const std::string& origin) {
    // With exceptions off, malformed text comes back as a discarded value, which the next check
    // catches.
    const auto root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("folders") ||
        !root["folders"].is_array() || !root.contains("fonts") || !root["fonts"].is_array()) {
        Logger::LogError("FontMap '" + origin +
                         "' is not a font map: it needs \"folders\" and \"fonts\" lists");
        return std::nullopt;
    }
    UIFontMap map;
    for (const auto& folder : root["folders"]) {
        if (folder.is_string() && !folder.get<std::string>().empty()) {
            map._folders.emplace_back(folder.get<std::string>());
        }
    }
    for (const auto& item : root["fonts"]) {
        if (auto entry = ReadEntry(item, origin)) {
            map._entries.push_back(std::move(*entry));
        }
    }
    return map;
}

std::optional<std::filesystem::path> UIFontMap::Resolve(const Entry& entry) const {
    // File order outranks folder order: files A, B and folders X, Y are tried as X/A, Y/A, X/B,
    // Y/B.
    for (const auto& file : entry.files) {
        for (const auto& folder : _folders) {
            // This overload reports trouble instead of throwing, so a folder that cannot be read
            // just counts as no match.
            std::error_code error;
            const auto candidate = folder / file;
            if (std::filesystem::is_regular_file(candidate, error)) {
                return candidate;
            }
        }
    }
    return std::nullopt;
}

}  // namespace game
