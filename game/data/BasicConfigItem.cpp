/*
 * Decodes one row by reading its cells in stored order, number first and then text; if either is
 * absent the whole row is rejected.
 */
#include "game/data/BasicConfigItem.h"

namespace game {

std::optional<BasicConfigItem> BasicConfigItem::Read(BinaryReader& reader) {
    const auto id = reader.ReadInt32();
    auto param = reader.ReadString();
    if (!id || !param) {
        return std::nullopt;
    }
    return BasicConfigItem{.Id = *id, .Param = std::move(*param)};
}

}  // namespace game
