#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/BinaryReader.h"

namespace game {

/// The part of a table file before its rows: a skipped label, the row and column counts, and per column a
/// name, a skipped second header text and a flag ("key" marks a key column).
struct TableHeader {
    std::int32_t rowCount = 0;
    std::vector<std::string> columnNames;
    std::vector<std::string> columnFlags;

    /// Reads the header from the reader's position; none when the bytes cannot hold it (reader.Error() says
    /// why). A negative count, or a count whose smallest encoding would not fit, is refused before any
    /// allocation.
    [[nodiscard]] static std::optional<TableHeader> Read(BinaryReader& reader);

    /// How many columns are flagged "key" and named `keyColumn`; each adds one part to a row's key.
    [[nodiscard]] std::size_t KeyPartCount(std::string_view keyColumn) const;

    /// The row key: `keyParts` copies of `keyValue` in decimal, joined by "+"; empty for no parts.
    [[nodiscard]] static std::string BuildKey(std::int32_t keyValue, std::size_t keyParts);
};

}  // namespace game
