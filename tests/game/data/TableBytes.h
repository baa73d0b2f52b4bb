/*
 * Turns rows written in a test into the bytes of a table file: Cells lays one item out as cells,
 * TableBytes gathers them under a label and a header, and TableWriter encodes the whole.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/BasicConfigItem.h"
#include "game/data/VendingMachineItem.h"
#include "tools/tablegen/BinaryWriter.h"
#include "tools/tablegen/TableWriter.h"

namespace game::testing {

/// Header columns as the shipped tables have them: the key column flagged "key".
inline std::vector<tools::TableColumn> BasicConfigColumns() {
    return {{.name = "Id", .note = "id", .flag = "key"}, {.name = "Param", .note = "value", .flag = ""}};
}

inline std::vector<tools::TableColumn> VendingMachineColumns() {
    return {{.name = "SkinId", .note = "", .flag = "key"},  {.name = "Price", .note = "", .flag = ""},
            {.name = "UnlockType", .note = "", .flag = ""}, {.name = "Tab", .note = "", .flag = ""},
            {.name = "UIName", .note = "", .flag = ""},     {.name = "Mat", .note = "", .flag = ""}};
}

inline std::vector<tools::TableCell> Cells(const BasicConfigItem& item) {
    return {item.Id, item.Param};
}

// The order must match the columns above and the order in which the game reads a row. Mat comes
// last, so a file ends with the last row's Mat text.
inline std::vector<tools::TableCell> Cells(const VendingMachineItem& item) {
    return {item.SkinId, item.Price, item.UnlockType, item.Tab, item.UIName, item.Mat};
}

// The columns are not compared with the cells here, so a test can pair rows with a header that
// does not fit them.
template <class Item>
std::vector<std::uint8_t> TableBytes(const std::vector<tools::TableColumn>& columns,
                                     const std::vector<Item>& rows) {
    tools::TableFile file{.label = std::string(Item::kTableName), .columns = columns};
    for (const Item& row : rows) {
        file.rows.push_back(Cells(row));
    }
    return tools::TableWriter::Write(file);
}

// Price, UIName and Mat follow from the id: Skin(5, "1") costs 500 and has "Skin_5" and "Ball_5".
// An id above 21474836 would overflow the price.
inline VendingMachineItem Skin(std::int32_t id, std::string tab) {
    return {.SkinId = id,
            .Price = id * 100,
            .UnlockType = "Coin",
            .Tab = std::move(tab),
            .UIName = "Skin_" + std::to_string(id),
            .Mat = "Ball_" + std::to_string(id)};
}

}  // namespace game::testing
