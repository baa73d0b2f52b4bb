/*
 * Formats a record's id as its name and reads that id from JSON, refusing numbers outside the
 * signed 32-bit range.
 */
#include "game/data/db/BaseDatabaseAsset.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <cstdlib>
#include <limits>

namespace game {

std::string BaseDatabaseAsset::Name() const {
    // Widen first: the magnitude of the smallest id does not fit in 32 bits.
    const std::int64_t value = id;
    const std::int64_t magnitude = value < 0 ? -value : value;
    // The sign is written apart so that the padding counts digits only: -1 gives "-0001", where
    // padding the signed number to width four would give "-001".
    return fmt::format("{}{:04d}", value < 0 ? "-" : "", magnitude);
}

bool BaseDatabaseAsset::ReadFields(const nlohmann::json& fields, std::string& error) {
    const auto found = fields.find("id");
    if (found == fields.end()) {
        id = -1;
        return true;
    }
    // Large unsigned values are refused before the signed read below, where 18446744073709551615
    // would turn into -1 and pass the range check.
    if (!found->is_number_integer() ||
        (found->is_number_unsigned() &&
         found->get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max())) {
        error = "\"id\" is not a 32-bit whole number";
        return false;
    }
    const auto value = found->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        error = "\"id\" is not a 32-bit whole number";
        return false;
    }
    id = static_cast<std::int32_t>(value);
    return true;
}

}  // namespace game
