/*
 * Reads the front of a table file and leaves the reader on the first row. The layout is one
 * skipped text, the row count, the column count, then three runs of texts with one entry per
 * column: names, a skipped run, and flags. The names and flags later decide how many parts a row's
 * key text has.
 */
#include "game/data/TableHeader.h"

#include <fmt/format.h>

namespace game {
namespace {

// A text takes at least its one-byte length prefix.
constexpr std::size_t kMinTextBytes = 1;
constexpr std::size_t kHeaderTextsPerColumn = 3;

std::optional<std::int32_t> ReadCount(BinaryReader& reader, std::string_view what) {
    const auto count = reader.ReadInt32();
    if (count && *count < 0) {
        reader.Fail(fmt::format("the {} count is negative ({})", what, *count));
        return std::nullopt;
    }
    return count;
}

}  // namespace

std::optional<TableHeader> TableHeader::Read(BinaryReader& reader) {
    if (!reader.SkipString()) {
        return std::nullopt;
    }
    TableHeader header;
    const auto rowCount = ReadCount(reader, "row");
    const auto columnCount = ReadCount(reader, "column");
    // One test after both reads is enough: a failed first count marks the reader as failed, so the
    // second read fails as well.
    if (!rowCount || !columnCount) {
        return std::nullopt;
    }
    header.rowCount = *rowCount;
    const auto columns = static_cast<std::size_t>(*columnCount);
    // Checked before anything is reserved, so a corrupt count cannot cause a huge allocation. With
    // 29 bytes left, 29 / 3 = 9 columns are the most that can fit, and 10 are refused.
    if (columns > reader.Remaining() / (kHeaderTextsPerColumn * kMinTextBytes)) {
        reader.Fail(fmt::format("{} columns need at least {} header bytes but only {} remain", columns,
                                columns * kHeaderTextsPerColumn * kMinTextBytes, reader.Remaining()));
        return std::nullopt;
    }
    header.columnNames.reserve(columns);
    header.columnFlags.reserve(columns);
    for (std::size_t i = 0; i < columns; ++i) {
        auto name = reader.ReadString();
        if (!name) {
            return std::nullopt;
        }
        header.columnNames.push_back(std::move(*name));
    }
    // The middle run is not kept, but it must be stepped over for the flags to be read from the
    // right place.
    for (std::size_t i = 0; i < columns; ++i) {
        if (!reader.SkipString()) {
            return std::nullopt;
        }
    }
    for (std::size_t i = 0; i < columns; ++i) {
        auto flag = reader.ReadString();
        if (!flag) {
            return std::nullopt;
        }
        header.columnFlags.push_back(std::move(*flag));
    }
    return header;
}

// Indexing both lists with one counter relies on Read having filled them to the same length. A
// column counts only if both its flag and its name match, so the result can be 0.
std::size_t TableHeader::KeyPartCount(std::string_view keyColumn) const {
    std::size_t parts = 0;
    for (std::size_t i = 0; i < columnNames.size(); ++i) {
        if (columnFlags[i] == "key" && columnNames[i] == keyColumn) {
            ++parts;
        }
    }
    return parts;
}

// The same value is repeated for each part: 7 gives "7" for one part and "7+7" for two. Zero parts
// give an empty text.
std::string TableHeader::BuildKey(std::int32_t keyValue, std::size_t keyParts) {
    if (keyParts == 1) {
        return fmt::format("{}", keyValue);
    }
    std::string key;
    for (std::size_t i = 0; i < keyParts; ++i) {
        if (i > 0) {
            key += '+';
        }
        key += fmt::format("{}", keyValue);
    }
    return key;
}

}  // namespace game
