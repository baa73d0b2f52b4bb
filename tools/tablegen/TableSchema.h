#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tools {

enum class CellType { Int32, Text };

struct SchemaColumn {
    std::string_view name;
    CellType type = CellType::Text;
    /// The table's key column; its values must be unique.
    bool isKey = false;
    /// Smallest allowed Int32 value, if any.
    std::optional<std::int32_t> minimum = std::nullopt;
    /// A text cell that may not be empty.
    bool required = false;
};

/// The fixed cell order of one table, as the game reads it, and the rules its source must follow.
struct TableSchema {
    std::string_view tableName;
    std::vector<SchemaColumn> columns;

    /// "BasicConfig" and "VendingMachine", in the game's loading order.
    [[nodiscard]] static std::span<const TableSchema> All();
    [[nodiscard]] static const TableSchema* Find(std::string_view tableName);
};

}  // namespace tools
