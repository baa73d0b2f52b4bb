/*
 * Keeps one parsed table for the whole program and answers lookups from it, or from an empty table
 * until InitData has run. Rows are handed out as copies, so they outlive a reload.
 */
#include "game/data/BasicConfigMgr.h"

#include "game/data/TrimmedKey.h"

namespace game {
namespace {

std::optional<BasicConfig>& Data() {
    static std::optional<BasicConfig> data;
    return data;
}

// Lookups before the file arrived behave as lookups in an empty table: reported, none.
const BasicConfig& TableOrEmpty() {
    static const BasicConfig empty = BasicConfig::Create({}, false);
    return Data() ? *Data() : empty;
}

}  // namespace

bool BasicConfigMgr::InitData(std::span<const std::uint8_t> buf) {
    // The table is stored even when parsing fails, so HasTable can be true after this returned
    // false.
    Data() = BasicConfig::Create(buf, true);
    return Data()->Parsed();
}

std::optional<BasicConfigItem> BasicConfigMgr::GetDataItemById(std::string_view id) {
    const BasicConfigItem* row = TableOrEmpty().GetColume(TrimmedKey(id));
    if (row == nullptr) {
        return std::nullopt;
    }
    return row->Clone();
}

const std::vector<std::string>& BasicConfigMgr::GetAllKeys() {
    // The reference points into the current table, so a later InitData or Reset ends its validity.
    return TableOrEmpty().GetKeyList();
}

bool BasicConfigMgr::HasTable() {
    return Data().has_value();
}

void BasicConfigMgr::Reset() {
    Data().reset();
}

}  // namespace game
