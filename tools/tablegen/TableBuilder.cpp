/*
 * Checks a table's CSV text against its schema and converts it into typed rows. Build lets
 * CsvReader split the text, has CheckHeader compare the three header rows, then sends each cell of
 * the remaining rows through ParseCell. The helpers share one Problems object, which logs each
 * finding and counts it, so that checking can go on after an error. Build asks it after the header
 * and again after the last row, and returns a table only when nothing was counted.
 */
#include "tools/tablegen/TableBuilder.h"

#include <charconv>
#include <map>

#include "engine/core/Log.h"
#include "game/tool/Utf8Text.h"
#include "tools/tablegen/CsvReader.h"

namespace tools {
namespace {

// Serves both as the least number of records and as the index of the first data row; a source with
// exactly three records gives a table without rows.
constexpr std::size_t kHeaderRows = 3;

// Holds only a view of the source name, so the text behind it must outlive this object.
class Problems {
public:
    explicit Problems(std::string_view sourceName) : _sourceName(sourceName) {}

    template <class... Args>
    void Report(std::size_t line, fmt::format_string<Args...> format, Args&&... args) {
        engine::Log::Error("{} line {}: {}", _sourceName, line,
                           fmt::format(format, std::forward<Args>(args)...));
        ++_count;
    }
    [[nodiscard]] bool Any() const { return _count > 0; }

private:
    std::string_view _sourceName;
    int _count = 0;
};

bool CheckWidth(const CsvRecord& record, const TableSchema& schema, Problems& problems) {
    if (record.fields.size() == schema.columns.size()) {
        return true;
    }
    problems.Report(record.line, "{} cells where the table has {} columns", record.fields.size(),
                    schema.columns.size());
    return false;
}

// Needs at least three records, which Build makes sure of before the call. Cells are compared only
// in a row of the right width, because the loops index its fields by schema column.
void CheckHeader(const std::vector<CsvRecord>& records, const TableSchema& schema, Problems& problems) {
    const CsvRecord& names = records[0];
    if (CheckWidth(names, schema, problems)) {
        for (std::size_t i = 0; i < schema.columns.size(); ++i) {
            if (names.fields[i] != schema.columns[i].name) {
                problems.Report(names.line, "column {} is named \"{}\" but the game reads \"{}\" there",
                                i + 1, names.fields[i], schema.columns[i].name);
            }
        }
    }
    // Notes are free text, so only their number counts. A row without notes still needs its
    // commas: the reader skips a blank line, and the flags would move up into its place.
    CheckWidth(records[1], schema, problems);
    const CsvRecord& flags = records[2];
    if (CheckWidth(flags, schema, problems)) {
        for (std::size_t i = 0; i < schema.columns.size(); ++i) {
            const std::string_view wanted = schema.columns[i].isKey ? "key" : "";
            if (flags.fields[i] != wanted) {
                problems.Report(flags.line, "the flag of column \"{}\" must be \"{}\", not \"{}\"",
                                schema.columns[i].name, wanted, flags.fields[i]);
            }
        }
    }
}

std::optional<TableCell> ParseCell(std::string_view text, const SchemaColumn& column, std::size_t line,
                                   Problems& problems) {
    if (column.type == CellType::Int32) {
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The end check refuses text that only starts as a number: for "12a" the conversion yields
        // 12 but stops at the "a". Leading spaces and a plus sign are refused too, and 3000000000
        // fails as out of range.
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            problems.Report(line, "\"{}\" in column \"{}\" is not a 32-bit whole number", text, column.name);
            return std::nullopt;
        }
        // The minimum itself is allowed: with a minimum of 0, a value of 0 passes and -1 does not.
        if (column.minimum && value < *column.minimum) {
            problems.Report(line, "{} in column \"{}\" is below its least value {}", value, column.name,
                            *column.minimum);
            return std::nullopt;
        }
        return value;
    }
    if (!game::Utf8Text::IsValid(text)) {
        problems.Report(line, "column \"{}\" holds bytes that are not UTF-8", column.name);
        return std::nullopt;
    }
    if (column.required && text.empty()) {
        problems.Report(line, "column \"{}\" may not be empty", column.name);
        return std::nullopt;
    }
    return std::string(text);
}

}  // namespace

std::optional<TableFile> TableBuilder::Build(const TableSchema& schema, std::string_view csvText,
                                             std::string_view sourceName) {
    const auto records = CsvReader::Parse(csvText, sourceName);
    if (!records) {
        return std::nullopt;
    }
    Problems problems(sourceName);
    if (records->size() < kHeaderRows) {
        problems.Report(records->empty() ? 1 : records->back().line,
                        "three header rows are needed (column names, notes, flags)");
        return std::nullopt;
    }
    CheckHeader(*records, schema, problems);
    // Must come before the columns are copied and the rows read, since both index the header rows
    // and cells by schema position.
    if (problems.Any()) {
        return std::nullopt;
    }

    TableFile table{.label = std::string(schema.tableName)};
    for (std::size_t i = 0; i < schema.columns.size(); ++i) {
        table.columns.push_back({.name = (*records)[0].fields[i],
                                 .note = (*records)[1].fields[i],
                                 .flag = (*records)[2].fields[i]});
    }
    // The game keeps the first row of a repeated key and drops the rest, so a repeat is a content error.
    std::map<std::int32_t, std::size_t> keyLines;
    for (std::size_t r = kHeaderRows; r < records->size(); ++r) {
        const CsvRecord& record = (*records)[r];
        if (!CheckWidth(record, schema, problems)) {
            continue;
        }
        std::vector<TableCell> row;
        for (std::size_t i = 0; i < schema.columns.size(); ++i) {
            auto cell = ParseCell(record.fields[i], schema.columns[i], record.line, problems);
            if (!cell) {
                // ParseCell has already reported the cell, so the shortened row stored below
                // cannot leave Build: the last check of the problem count discards the table.
                break;
            }
            if (schema.columns[i].isKey) {
                // Relies on key columns being Int32 in the schema; std::get throws if the cell
                // holds text.
                const auto key = std::get<std::int32_t>(*cell);
                const auto [previous, inserted] = keyLines.emplace(key, record.line);
                if (!inserted) {
                    problems.Report(record.line, "key {} is already used on line {}", key, previous->second);
                }
            }
            row.push_back(std::move(*cell));
        }
        table.rows.push_back(std::move(row));
    }
    if (problems.Any()) {
        return std::nullopt;
    }
    return table;
}

}  // namespace tools
