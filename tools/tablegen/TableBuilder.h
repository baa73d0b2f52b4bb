#pragma once

#include <optional>
#include <string_view>

#include "tools/tablegen/TableFile.h"
#include "tools/tablegen/TableSchema.h"

namespace tools {

/// Turns a table's CSV source into the table file the game reads. The source has three header rows
/// (column names exactly as the schema orders them, notes for people, flags with "key" on the key column
/// only), then one row per record.
class TableBuilder {
public:
    /// None when the source breaks a rule; every broken rule is reported with the source name and line.
    [[nodiscard]] static std::optional<TableFile> Build(const TableSchema& schema, std::string_view csvText,
                                                        std::string_view sourceName);
};

}  // namespace tools
