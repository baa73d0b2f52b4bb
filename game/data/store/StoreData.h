#pragma once

#include <cstdint>

namespace game {

/// One skin's ownership record. `State`: 1 owned and in use, 2 owned and not in use, 3 not owned.
struct StoreData {
    StoreData() = default;
    StoreData(std::int32_t id, std::int32_t state) : SkinID(id), State(state) {}

    /// The catalogue's `SkinId`.
    std::int32_t SkinID = 0;
    std::int32_t State = 3;

    friend bool operator==(const StoreData&, const StoreData&) = default;
};

}  // namespace game
