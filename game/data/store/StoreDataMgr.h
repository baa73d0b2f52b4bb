#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/store/AllStoreData.h"

namespace engine {
class Preferences;
}

namespace game {

/// The player's side of the skin store: which skins are owned and which one is in use. Static state
/// only, loaded from the preferences under "StoreData" at first use and written back by `Save`.
/// Main thread only; `ResetForTests` forgets it all.
class StoreDataMgr {
public:
    static constexpr std::string_view Key = "StoreData";

    StoreDataMgr() = delete;

    /// Reads the record from `preferences`, which is kept for later saves and must outlive the run.
    /// A text that is not a stored record starts an empty record, with an error line; the text is kept
    /// under "StoreData.corrupt" (".corrupt.1" ... when taken) so that the next save cannot erase it.
    static void Load(engine::Preferences& preferences);

    /// 1 in use, 2 owned, 3 not owned (also for a skin without a record).
    [[nodiscard]] static std::int32_t GetState(std::int32_t skinId);
    /// Owned and not in use.
    [[nodiscard]] static bool CanUse(std::int32_t skinId);
    /// Not owned.
    [[nodiscard]] static bool CanBuy(std::int32_t skinId);
    /// -1 when no skin is in use.
    [[nodiscard]] static std::int32_t GetSelectedSkin();

    /// Records `state` for skin `id`, then saves.
    static void UpdateData(std::int32_t id, std::int32_t state);
    /// Makes `skinId` the skin in use and calls the listeners; the change is saved by the next `Save`.
    static void UpdateUseState(std::int32_t skinId);
    /// Spends `cost` coins of `GameDataAdapter` and puts the skin in use, saved. False, with nothing
    /// changed, when the balance is short, the cost is negative or the progress store is not loaded.
    static bool BuySkin(std::int32_t skinId, std::int32_t cost);
    /// Called after every change of the skin in use; listeners are never removed.
    static void AddStateChange(std::function<void()> call);
    /// Writes the record as JSON under "StoreData".
    static void Save();

    /// The current record (loads it on first use).
    [[nodiscard]] static const AllStoreData& Datas();
    static void ResetForTests();

private:
    static AllStoreData& Record();
    /// Stores `text` under the first free "StoreData.corrupt..." key and gives the key; empty when none is
    /// free.
    static std::string KeepAside(engine::Preferences& preferences, const std::string& text);
    static void NotifyStateChange();

    static inline bool _loaded = false;
    static inline AllStoreData _datas;
    static inline engine::Preferences* _preferences = nullptr;
    static inline std::vector<std::function<void()>> stateChange;
};

}  // namespace game
