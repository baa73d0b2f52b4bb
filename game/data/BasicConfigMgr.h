#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/BasicConfig.h"

namespace game {

/// Process-wide holder of the "BasicConfig" table. Main thread only. Holds no table until InitData runs.
class BasicConfigMgr {
public:
    static constexpr std::string_view tableName = BasicConfigItem::kTableName;

    BasicConfigMgr() = delete;

    /// Parses the file's bytes and replaces the table; bytes that do not follow the layout leave an
    /// empty table (reported) and return false.
    static bool InitData(std::span<const std::uint8_t> buf);
    /// A copy of the row whose key equals `id` without its surrounding white space, or none (reported).
    [[nodiscard]] static std::optional<BasicConfigItem> GetDataItemById(std::string_view id);
    /// The keys in file order; empty while no table is held.
    [[nodiscard]] static const std::vector<std::string>& GetAllKeys();
    [[nodiscard]] static bool HasTable();
    /// Drops the table, as before the first InitData; for tests.
    static void Reset();
};

}  // namespace game
