#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/data/BasicConfigMgr.h"
#include "game/data/VendingMachineMgr.h"

namespace game {

/// Parses one table file's bytes into its manager; false when the bytes do not follow the layout.
using DataInitFunc = bool (*)(std::span<const std::uint8_t> buf);

struct DataInitEntry {
    std::string_view tableName;
    DataInitFunc parse;
};

/// The registered tables, in the order they are loaded.
class DataInitTab {
public:
    DataInitTab() = delete;

    static constexpr std::array<DataInitEntry, 2> dataInitFuncTab{{
        {BasicConfigMgr::tableName, &BasicConfigMgr::InitData},
        {VendingMachineMgr::tableName, &VendingMachineMgr::InitData},
    }};
};

}  // namespace game
