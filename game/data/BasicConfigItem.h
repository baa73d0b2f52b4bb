#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/BinaryReader.h"

namespace game {

/// One row of the general-parameter table. Row "1" holds in `Param` how many interactive-ad payout units
/// make one coin.
struct BasicConfigItem {
    static constexpr std::string_view kTableName = "BasicConfig";
    static constexpr std::string_view kKeyColumn = "Id";
    /// An Int32 and an empty text.
    static constexpr std::size_t kMinBytes = 5;

    std::int32_t Id = 0;
    std::string Param;

    [[nodiscard]] BasicConfigItem Clone() const { return *this; }
    [[nodiscard]] std::int32_t Key() const { return Id; }
    /// The cells `Id` (Int32) and `Param` (Text); none when the bytes end early.
    [[nodiscard]] static std::optional<BasicConfigItem> Read(BinaryReader& reader);

    bool operator==(const BasicConfigItem&) const = default;
};

}  // namespace game
