#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tools {

/// One column of a table file's header.
struct TableColumn {
    std::string name;
    /// The second header row: free text for people; the game skips it.
    std::string note;
    /// "key" marks a key column; anything else marks nothing.
    std::string flag;
};

using TableCell = std::variant<std::int32_t, std::string>;

/// Everything a table file holds, before encoding.
struct TableFile {
    std::string label = {};
    std::vector<TableColumn> columns = {};
    /// Each row's cells in the table's fixed cell order.
    std::vector<std::vector<TableCell>> rows = {};
};

}  // namespace tools
