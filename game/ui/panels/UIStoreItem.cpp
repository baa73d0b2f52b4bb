/*
 * Displays one skin in the store and handles taps on its icon. OnInit must run before SetData,
 * which fills the child objects found there and keeps a copy of the item. OnClickIcon later acts
 * on that copy through StoreDataMgr, then has the owning panel refresh its coins and lists.
 */
#include "game/ui/panels/UIStoreItem.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/store/StoreDataMgr.h"
#include "game/ui/UIText.h"
#include "game/ui/panels/PanelTools.h"
#include "game/ui/panels/UIStorePanel.h"

#include <string>

namespace game {

using panels::Go;
using panels::Show;

// Adds a click listener on every call, so it must run once per cell; a second call would make each
// tap act twice.
void UIStoreItem::OnInit(UIStorePanel* p) {
    const engine::GameObject* self = &GetGameObject();
    HasGo = Go(self, "Has");
    SelectGo = Go(HasGo.Get(), "Select");
    UnHasGo = Go(self, "UnHas");
    CoinText = engine::Ref<UIText>(HelperFunc::FindText(UnHasGo.Get(), "UIText"));
    LockGo = Go(self, "Lock");
    IconImg = engine::Ref<engine::ui::Image>(HelperFunc::FindImage(self, "Icon"));
    IconBtn = engine::Ref<engine::ui::Button>(HelperFunc::FindComponent<engine::ui::Button>(self, "Icon"));
    if (engine::ui::Button* button = IconBtn.Get()) {
        button->OnClick().AddListener([this] { OnClickIcon(); });
    }
    StorePanel = engine::Ref<UIStorePanel>(p);
}

void UIStoreItem::SetData(const std::optional<VendingMachineItem>& data) {
    SetActive(data.has_value());
    if (!data) {
        // Dropping the old item keeps a hidden cell from acting on the skin it showed before.
        itemdata.reset();
        return;
    }
    itemdata = data;
    // The code treats 1 as owned and in use, 2 as owned but not in use, and anything else as not
    // owned.
    const std::int32_t state = StoreDataMgr::GetState(data->SkinId);
    const bool owned = state == 1 || state == 2;
    Show(HasGo, owned);
    Show(UnHasGo, !owned);
    Show(LockGo, !owned);
    if (engine::ui::Image* icon = IconImg.Get()) {
        UIStorePanel* panel = StorePanel.Get();
        icon->SetSprite(panel != nullptr ? panel->GetByName(data->UIName) : nullptr);
        // The native size follows from the sprite, so this comes after SetSprite.
        icon->SetNativeSize();
        icon->SetAlpha(owned ? 1.0f : kUnownedIconAlpha);
    }
    if (UIText* price = CoinText.Get()) {
        price->SetText(std::to_string(data->Price));
    }
    SetSelect(state == 1);
}

void UIStoreItem::SetActive(bool active) {
    GetGameObject().SetActive(active);
}

void UIStoreItem::SetSelect(bool active) {
    Show(SelectGo, active);
}

void UIStoreItem::OnClickIcon() {
    UIStorePanel* panel = StorePanel.Get();
    if (itemdata) {
        const std::int32_t skin = itemdata->SkinId;
        if (StoreDataMgr::CanUse(skin)) {
            StoreDataMgr::UpdateUseState(skin);
        }
        // The order of the tests matters: BuySkin runs only if CanBuy agrees, and the panel is
        // tested last, so a missing panel skips the notice but not the purchase.
        if (StoreDataMgr::CanBuy(skin) && StoreDataMgr::BuySkin(skin, itemdata->Price) && panel != nullptr) {
            engine::ui::Image* icon = IconImg.Get();
            panel->OpenTip(icon != nullptr ? icon->GetSprite() : nullptr);
        }
    }
    if (panel != nullptr) {
        panel->UpdateCoin();
        panel->UpdateList();
    }
}

}  // namespace game
