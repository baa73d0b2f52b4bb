#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/data/BinaryReader.h"
#include "game/data/TableHeader.h"
#include "game/flow/Logger.h"

namespace game {

/// What a row type tells the table parser: its table's name and key column, the fewest bytes one row can
/// take, how to read one row's fixed cells and which cell is the key.
template <class Row>
concept TableRow = std::copyable<Row> && requires(BinaryReader& reader, const Row& row) {
    { Row::Read(reader) } -> std::same_as<std::optional<Row>>;
    { row.Key() } -> std::same_as<std::int32_t>;
    { Row::kTableName } -> std::convertible_to<std::string_view>;
    { Row::kKeyColumn } -> std::convertible_to<std::string_view>;
    { Row::kMinBytes } -> std::convertible_to<std::size_t>;
};

/// One parsed table file: the rows by key text and the keys in file order (duplicates included).
/// Parsing is a pure function of the bytes; nothing is read from disk here.
template <TableRow Row>
class ConfigTable {
public:
    /// An empty table; when `isInit`, the rows of `buf` are parsed into it. Bytes that do not follow the
    /// layout are reported and give an empty table. Cost: one pass over `buf`.
    [[nodiscard]] static ConfigTable Create(std::span<const std::uint8_t> buf, bool isInit);

    /// The row stored under exactly `key`, or null (reported). The pointer lives as long as the table.
    [[nodiscard]] const Row* GetColume(std::string_view key) const;
    [[nodiscard]] const auto& GetDataDic() const { return data; }
    [[nodiscard]] const std::vector<std::string>& GetKeyList() const { return keysList; }
    /// True when `Create` parsed bytes that follow the layout; false for an empty table made without
    /// parsing or from bad bytes.
    [[nodiscard]] bool Parsed() const { return parsed; }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    void Parse(std::span<const std::uint8_t> buf);
    /// False when the bytes do not follow the layout; `where` then names the failing row, if any.
    bool ParseRows(BinaryReader& reader, std::string& where);

    std::unordered_map<std::string, Row, KeyHash, std::equal_to<>> data;
    std::vector<std::string> keysList;
    bool parsed = false;
};

template <TableRow Row>
ConfigTable<Row> ConfigTable<Row>::Create(std::span<const std::uint8_t> buf, bool isInit) {
    ConfigTable table;
    if (isInit) {
        table.Parse(buf);
    }
    return table;
}

template <TableRow Row>
const Row* ConfigTable<Row>::GetColume(std::string_view key) const {
    const auto found = data.find(key);
    if (found == data.end()) {
        Logger::LogError("fail to get data from {} , the key = {}!!", Row::kTableName, key);
        return nullptr;
    }
    return &found->second;
}

template <TableRow Row>
void ConfigTable<Row>::Parse(std::span<const std::uint8_t> buf) {
    BinaryReader reader(buf);
    std::string where;
    if (!ParseRows(reader, where)) {
        // A half-read table would hand out rows whose neighbours are missing; none at all is safer.
        data.clear();
        keysList.clear();
        Logger::LogError("error when loading table : {}, {}{}; the table is left empty", Row::kTableName,
                         where, reader.Error());
        return;
    }
    parsed = true;
    if (reader.Remaining() > 0) {
        Logger::LogWarning("table {}: {} bytes after the last row are ignored", Row::kTableName,
                           reader.Remaining());
    }
}

template <TableRow Row>
bool ConfigTable<Row>::ParseRows(BinaryReader& reader, std::string& where) {
    const auto header = TableHeader::Read(reader);
    if (!header) {
        return false;
    }
    const auto rowCount = static_cast<std::size_t>(header->rowCount);
    if (rowCount > reader.Remaining() / Row::kMinBytes) {
        reader.Fail(fmt::format("{} rows need at least {} bytes but only {} remain", rowCount,
                                rowCount * Row::kMinBytes, reader.Remaining()));
        return false;
    }
    const std::size_t keyParts = header->KeyPartCount(Row::kKeyColumn);
    data.reserve(rowCount);
    keysList.reserve(rowCount);
    for (std::size_t i = 0; i < rowCount; ++i) {
        auto row = Row::Read(reader);
        if (!row) {
            where = fmt::format("row {} of {}: ", i + 1, rowCount);
            return false;
        }
        std::string key = TableHeader::BuildKey(row->Key(), keyParts);
        keysList.push_back(key);
        if (data.contains(key)) {
            Logger::LogError("error when loading table : {}, colName : {}", Row::kTableName, key);
            Logger::LogError("row {} repeats the key \"{}\" of an earlier row; the earlier row is kept",
                             i + 1, key);
            continue;
        }
        data.emplace(std::move(key), std::move(*row));
    }
    return true;
}

}  // namespace game
