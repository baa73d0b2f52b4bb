#pragma once

#include <nlohmann/json.hpp>
#include <filesystem>
#include <optional>

namespace game {

/// The on-disk form of asset databases: a JSON file "<name>.asset" under the resources,
/// {"objects": [{"id": 3, ...}, ...]}, the records in their stored order ("objects" may be absent).
class DatabaseFile {
public:
    DatabaseFile() = delete;

    static constexpr const char* kExtension = ".asset";

    /// The "objects" array of `file` (empty when absent), or none after an error line naming the file
    /// when it cannot be read or is not of that shape.
    [[nodiscard]] static std::optional<nlohmann::json> ReadObjects(const std::filesystem::path& file);
    /// Reports a record that its kind refused; `index` counts from 0.
    static void ReportBadRecord(const std::filesystem::path& file, std::size_t index,
                                const std::string& reason);
};

}  // namespace game
