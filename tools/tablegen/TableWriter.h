#pragma once

#include <cstdint>
#include <vector>

#include "tools/tablegen/TableFile.h"

namespace tools {

/// Encodes table files in the layout the game's table parser reads.
class TableWriter {
public:
    /// Label, row count, column count, the three header rows (only when there are columns), then every
    /// row's cells in order. Counts above 2^31 - 1 cannot occur: the caller's data would not fit in memory.
    [[nodiscard]] static std::vector<std::uint8_t> Write(const TableFile& table);
};

}  // namespace tools
