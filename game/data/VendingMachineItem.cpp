/*
 * Decodes one catalogue row from the reader, turning six consecutive cells into an item, or none.
 */
#include "game/data/VendingMachineItem.h"

namespace game {

std::optional<VendingMachineItem> VendingMachineItem::Read(BinaryReader& reader) {
    // The order of these reads is the row layout: swapping two of the same type would still
    // succeed, with values in the wrong fields.
    const auto skinId = reader.ReadInt32();
    const auto price = reader.ReadInt32();
    auto unlockType = reader.ReadString();
    auto tab = reader.ReadString();
    auto uiName = reader.ReadString();
    auto mat = reader.ReadString();
    // One unreadable cell refuses the whole row, so no partly filled item is returned.
    if (!skinId || !price || !unlockType || !tab || !uiName || !mat) {
        return std::nullopt;
    }
    return VendingMachineItem{.SkinId = *skinId,
                              .Price = *price,
                              .UnlockType = std::move(*unlockType),
                              .Tab = std::move(*tab),
                              .UIName = std::move(*uiName),
                              .Mat = std::move(*mat)};
}

}  // namespace game
