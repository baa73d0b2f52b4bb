// Feeds arbitrary text as the stored skin ownership record ("StoreData" in the preferences): the
// record parser must refuse bad text with a reason, a record it accepts must survive a save and a
// reload unchanged, and the store must come up with the skin in use that the record names.

#include <cstdint>
#include <string>

#include "engine/platform/Preferences.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/store/AllStoreData.h"
#include "game/data/store/StoreDataMgr.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::AsText(data, size);
    std::string error;
    const auto record = game::AllStoreData::FromJson(text, error);
    fuzz::Require(record.has_value() == error.empty());

    if (record) {
        const std::string saved = record->ToJson();
        std::string again;
        const auto reread = game::AllStoreData::FromJson(saved, again);
        fuzz::Require(reread.has_value());
        fuzz::Require(reread->Datas == record->Datas && reread->SelectedSkin == record->SelectedSkin);
        fuzz::Require(reread->ToJson() == saved);
    }

    auto preferences = engine::Preferences::InMemory();
    preferences.SetString(game::StoreDataMgr::Key, text);
    game::StoreDataMgr::ResetForTests();
    game::StoreDataMgr::Load(preferences);
    const auto& loaded = game::StoreDataMgr::Datas();
    if (!record) {
        fuzz::Require(loaded.Datas.empty() && loaded.SelectedSkin == -1);
    } else {
        fuzz::Require(loaded.Datas == record->Datas);
        // The first record of a skin decides its state; the first skin in use is the one selected.
        std::int32_t selected = record->SelectedSkin;
        for (auto skin = loaded.Datas.rbegin(); skin != loaded.Datas.rend(); ++skin) {
            selected = skin->State == 1 ? skin->SkinID : selected;
        }
        fuzz::Require(game::StoreDataMgr::GetSelectedSkin() == selected);
        for (std::size_t i = 0; i < loaded.Datas.size(); ++i) {
            const auto& skin = loaded.Datas[i];
            bool first = true;
            for (std::size_t j = 0; j < i; ++j) {
                first = first && loaded.Datas[j].SkinID != skin.SkinID;
            }
            fuzz::Require(!first || game::StoreDataMgr::GetState(skin.SkinID) == skin.State);
        }
    }
    game::StoreDataMgr::ResetForTests();
    return 0;
}
