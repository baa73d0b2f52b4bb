#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/VendingMachine.h"

namespace game {

/// One row of a store tab: 4 slots, filled from the first; trailing slots of a tab's last page may be empty.
using VendingMachinePage = std::array<std::optional<VendingMachineItem>, 4>;

/// Process-wide holder of the "VendingMachine" table (the skin catalogue) and its store pages. Main thread
/// only. Holds no table until InitData runs.
class VendingMachineMgr {
public:
    static constexpr std::string_view tableName = VendingMachineItem::kTableName;

    VendingMachineMgr() = delete;

    /// Parses the file's bytes, replaces the table and rebuilds both tabs' pages; bytes that do not follow
    /// the layout leave an empty table and empty pages (reported) and return false.
    static bool InitData(std::span<const std::uint8_t> buf);
    /// A copy of the row whose key equals `id` without its surrounding white space, or none (reported).
    [[nodiscard]] static std::optional<VendingMachineItem> GetDataItemById(std::string_view id);
    /// The keys in file order; empty while no table is held.
    [[nodiscard]] static const std::vector<std::string>& GetAllKeys();
    /// The pages of tab 1 or 2 in file order; for any other tab an empty list. Valid until the next
    /// InitData or Reset.
    [[nodiscard]] static const std::vector<VendingMachinePage>& GetItemsByTab(int tab);
    [[nodiscard]] static bool HasTable();
    /// Drops the table and the pages, as before the first InitData; for tests.
    static void Reset();

private:
    static void initTabs();
};

}  // namespace game
