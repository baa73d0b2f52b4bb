/*
 * Reads a whole file and parses it as JSON, turning an unreadable file or bad syntax into a log
 * line and an empty result.
 */
#include "engine/anim/ReadJsonFile.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string_view context) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("{}: cannot be read", context);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The final `false` turns parse exceptions off; bad syntax yields a discarded value instead.
    auto document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) {
        Log::Error("{}: not valid JSON", context);
        return std::nullopt;
    }
    return document;
}

}  // namespace engine
