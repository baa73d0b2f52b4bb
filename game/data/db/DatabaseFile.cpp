/*
 * Reads a database file whole and checks its shape down to each record being an object, so the
 * loader in BaseDatabase.h can hand every element straight to ReadFields. What the fields hold is
 * judged there, and a refusal comes back here to be logged.
 */
#include "game/data/db/DatabaseFile.h"

#include <fstream>
#include <sstream>

#include "game/flow/Logger.h"

namespace game {

std::optional<nlohmann::json> DatabaseFile::ReadObjects(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        Logger::LogError("Database '" + file.generic_string() + "' cannot be opened");
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    // The false argument turns parse exceptions off: malformed text, an empty file included, gives
    // a discarded value for the next check.
    auto root = nlohmann::json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Logger::LogError("Database '" + file.generic_string() + "' is not a JSON object");
        return std::nullopt;
    }
    const auto objects = root.find("objects");
    if (objects == root.end()) {
        // An absent list is an empty database, whereas "objects": null is present and fails the
        // array check below.
        return nlohmann::json::array();
    }
    if (!objects->is_array()) {
        Logger::LogError("Database '" + file.generic_string() + "': \"objects\" is not an array");
        return std::nullopt;
    }
    for (const auto& record : *objects) {
        if (!record.is_object()) {
            Logger::LogError("Database '" + file.generic_string() + "': a record is not a JSON object");
            return std::nullopt;
        }
    }
    // Moves the array out of the local root instead of copying every record.
    return std::move(*objects);
}

void DatabaseFile::ReportBadRecord(const std::filesystem::path& file, std::size_t index,
                                   const std::string& reason) {
    Logger::LogError("Database '" + file.generic_string() + "': record " + std::to_string(index) + ": " +
                     reason);
}

}  // namespace game
