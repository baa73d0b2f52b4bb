#include "tools/tablegen/TableSchema.h"

namespace tools {

std::span<const TableSchema> TableSchema::All() {
    // Skin id -1 means "no skin selected" in the saved store record, so ids start at 0; a negative
    // price would pay the player for buying.
    static const std::vector<TableSchema> schemas{
        {.tableName = "BasicConfig",
         .columns = {{.name = "Id", .type = CellType::Int32, .isKey = true},
                     {.name = "Param", .type = CellType::Text}}},
        {.tableName = "VendingMachine",
         .columns = {{.name = "SkinId", .type = CellType::Int32, .isKey = true, .minimum = 0},
                     {.name = "Price", .type = CellType::Int32, .minimum = 0},
                     {.name = "UnlockType", .type = CellType::Text},
                     {.name = "Tab", .type = CellType::Text},
                     {.name = "UIName", .type = CellType::Text, .required = true},
                     {.name = "Mat", .type = CellType::Text, .required = true}}},
    };
    return schemas;
}

const TableSchema* TableSchema::Find(std::string_view tableName) {
    for (const TableSchema& schema : All()) {
        if (schema.tableName == tableName) {
            return &schema;
        }
    }
    return nullptr;
}

}  // namespace tools
