#include "game/data/store/StoreDataMgr.h"

#include <string>

#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "game/data/GameDataAdapter.h"
#include "game/flow/Logger.h"

namespace game {

void StoreDataMgr::Load(engine::Preferences& preferences) {
    _preferences = &preferences;
    _loaded = true;
    _datas = AllStoreData{};
    const std::string text = preferences.GetString(Key);
    if (text.empty()) {
        Logger::Log("StoreDataMgr: no \"StoreData\" record; no skins owned");
        return;
    }
    std::string error;
    auto parsed = AllStoreData::FromJson(text, error);
    if (!parsed) {
        // Only Save writes this key, so a bad text is damage; the player keeps playing with no skins.
        // The next Save replaces the text, so it is kept aside first, as a damaged preferences file is.
        const std::string aside = KeepAside(preferences, text);
        Logger::LogError(
            "StoreDataMgr: the stored \"StoreData\" text cannot be read (" + error +
            "); starting with no skins owned" +
            (aside.empty() ? "; it could not be kept aside" : "; kept it under \"" + aside + "\""));
        return;
    }
    _datas = std::move(*parsed);
    for (const auto& data : _datas.Datas) {
        if (data.State == 1) {
            _datas.SelectedSkin = data.SkinID;
            break;
        }
    }
    Logger::Log("StoreDataMgr: read \"StoreData\": {} skins recorded, skin {} in use", _datas.Datas.size(),
                _datas.SelectedSkin);
}

std::string StoreDataMgr::KeepAside(engine::Preferences& preferences, const std::string& text) {
    constexpr int kMaxCopies = 10;
    for (int copy = 0; copy < kMaxCopies; ++copy) {
        std::string key = std::string(Key) + (copy == 0 ? ".corrupt" : ".corrupt." + std::to_string(copy));
        if (preferences.HasKey(key)) {
            continue;  // an earlier damaged record stays as it was kept
        }
        // Kept in memory even when the file refuses it, and written with the next change that gets through.
        (void)preferences.SetString(key, text);
        return key;
    }
    return {};
}

AllStoreData& StoreDataMgr::Record() {
    if (!_loaded) {
        auto* world = engine::World::Current();
        auto* preferences = world ? world->GetServices().preferences : nullptr;
        if (preferences == nullptr) {
            Logger::LogError(
                "StoreDataMgr: no preference store; skins bought now are kept for this run only");
            static engine::Preferences memory = engine::Preferences::InMemory();
            preferences = &memory;
        }
        Load(*preferences);
    }
    return _datas;
}

const AllStoreData& StoreDataMgr::Datas() {
    return Record();
}

std::int32_t StoreDataMgr::GetState(std::int32_t skinId) {
    for (const auto& data : Record().Datas) {
        if (data.SkinID == skinId) {
            return data.State;
        }
    }
    return 3;
}

bool StoreDataMgr::CanUse(std::int32_t skinId) {
    return GetState(skinId) == 2;
}

bool StoreDataMgr::CanBuy(std::int32_t skinId) {
    return GetState(skinId) == 3;
}

std::int32_t StoreDataMgr::GetSelectedSkin() {
    return Record().SelectedSkin;
}

void StoreDataMgr::UpdateData(std::int32_t id, std::int32_t state) {
    Record().AddData(id, state);
    Save();
}

void StoreDataMgr::UpdateUseState(std::int32_t skinId) {
    Record().UpdateUseState(skinId);
    NotifyStateChange();
}

bool StoreDataMgr::BuySkin(std::int32_t skinId, std::int32_t cost) {
    if (!GameDataAdapter::IsLoaded()) {
        Logger::LogError("StoreDataMgr: cannot buy skin " + std::to_string(skinId) +
                         " before the player's progress is loaded");
        return false;
    }
    if (cost < 0) {
        // A negative catalogue price would pay the player for buying.
        Logger::LogError("StoreDataMgr: refused to buy skin " + std::to_string(skinId) +
                         " at the negative price " + std::to_string(cost));
        return false;
    }
    if (GameDataAdapter::Coin() < cost) {
        return false;
    }
    GameDataAdapter::AddCoin(-cost);
    UpdateData(skinId, 1);
    UpdateUseState(skinId);
    Save();
    return true;
}

void StoreDataMgr::AddStateChange(std::function<void()> call) {
    // Like every other use, the first listener reads the stored record.
    (void)Record();
    stateChange.push_back(std::move(call));
}

void StoreDataMgr::Save() {
    const std::string text = Record().ToJson();
    // A write that misses the file logs itself and stays in memory for the run.
    (void)_preferences->SetString(Key, text);
}

void StoreDataMgr::NotifyStateChange() {
    // A listener may add another; call those known now.
    const auto calls = stateChange;
    for (const auto& call : calls) {
        if (call) {
            call();
        }
    }
}

void StoreDataMgr::ResetForTests() {
    _loaded = false;
    _datas = AllStoreData{};
    _preferences = nullptr;
    stateChange.clear();
}

}  // namespace game
