#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/store/StoreData.h"

namespace game {

/// The player's whole ownership record: the skins in the order they were first recorded and the skin in
/// use. Stored as compact JSON with the fields in a fixed order:
/// {"Datas":[{"SkinID":3,"State":2}],"SelectedSkin":3}.
class AllStoreData {
public:
    /// Sets the state of the first record of `id`, or appends one; state 1 also selects `id`.
    void AddData(std::int32_t id, std::int32_t state);
    /// Puts `skinId` in use (when it has a record) and drops every other skin in use to state 2.
    void UpdateUseState(std::int32_t skinId);

    /// Compact JSON, "Datas" then "SelectedSkin", each record "SkinID" then "State".
    [[nodiscard]] std::string ToJson() const;
    /// The record in `text`, or none with the reason in `error` when the text is not JSON of that shape.
    /// Absent top-level fields keep their defaults (no records, no selection).
    [[nodiscard]] static std::optional<AllStoreData> FromJson(std::string_view text, std::string& error);

    std::vector<StoreData> Datas;
    /// -1: no skin in use.
    std::int32_t SelectedSkin = -1;
};

}  // namespace game
