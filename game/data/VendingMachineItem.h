#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/BinaryReader.h"

namespace game {

/// One skin of the store's catalogue.
struct VendingMachineItem {
    static constexpr std::string_view kTableName = "VendingMachine";
    static constexpr std::string_view kKeyColumn = "SkinId";
    /// Two Int32 and four empty texts.
    static constexpr std::size_t kMinBytes = 12;

    std::int32_t SkinId = 0;
    /// Coins.
    std::int32_t Price = 0;
    /// Carried with the row; the game does not interpret it.
    std::string UnlockType;
    /// "1" or "2" lists the skin on that store tab; any other text on none.
    std::string Tab;
    /// The icon sprite's name in the store's icon folder.
    std::string UIName;
    /// The material's name among the skin materials loaded from "BallMats/".
    std::string Mat;

    [[nodiscard]] VendingMachineItem Clone() const { return *this; }
    [[nodiscard]] std::int32_t Key() const { return SkinId; }
    /// The cells `SkinId`, `Price` (Int32) and `UnlockType`, `Tab`, `UIName`, `Mat` (Text); none when the
    /// bytes end early.
    [[nodiscard]] static std::optional<VendingMachineItem> Read(BinaryReader& reader);

    bool operator==(const VendingMachineItem&) const = default;
};

}  // namespace game
