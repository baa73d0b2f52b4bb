#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct CsvRecord {
    /// 1-based line on which the record ends (its only line unless a quoted field breaks lines).
    std::size_t line = 0;
    std::vector<std::string> fields;
};

/// Reads comma-separated text as spreadsheets write it: quoted fields may hold commas, doubled quotes
/// and line breaks; spaces around unquoted fields are dropped; blank lines are skipped; a leading UTF-8
/// byte-order mark is ignored.
class CsvReader {
public:
    /// None when the quoting is malformed (reported with the source name and line).
    [[nodiscard]] static std::optional<std::vector<CsvRecord>> Parse(std::string_view text,
                                                                     std::string_view sourceName);
};

}  // namespace tools
