/*
 * Flattens a TableFile into bytes, with both counts ahead of the data they describe. The header
 * goes out row by row, all names before all notes and flags, as in the CSV source.
 */
#include "tools/tablegen/TableWriter.h"

#include "tools/tablegen/BinaryWriter.h"

namespace tools {

std::vector<std::uint8_t> TableWriter::Write(const TableFile& table) {
    BinaryWriter writer;
    writer.WriteString(table.label);
    writer.WriteInt32(static_cast<std::int32_t>(table.rows.size()));
    writer.WriteInt32(static_cast<std::int32_t>(table.columns.size()));
    for (const TableColumn& column : table.columns) {
        writer.WriteString(column.name);
    }
    for (const TableColumn& column : table.columns) {
        writer.WriteString(column.note);
    }
    for (const TableColumn& column : table.columns) {
        writer.WriteString(column.flag);
    }
    for (const auto& row : table.rows) {
        for (const TableCell& cell : row) {
            // Cells carry no type mark, so a reader must know the column order: the row 7, "ab"
            // becomes 07 00 00 00 02 61 62.
            if (const auto* number = std::get_if<std::int32_t>(&cell)) {
                writer.WriteInt32(*number);
            } else {
                writer.WriteString(std::get<std::string>(cell));
            }
        }
    }
    return writer.TakeBytes();
}

}  // namespace tools
