#pragma once

#include <nlohmann/json.hpp>
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

/// The parsed document of a JSON file, or none after an error line that begins with `context`.
[[nodiscard]] std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file,
                                                         std::string_view context);

}  // namespace engine
