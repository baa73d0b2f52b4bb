/*
 * Runs the skin store: two toggles, each with a list that asks for its rows through a callback.
 * Both callbacks lead to RowOfTab, which takes a row from the list, sets it up once and fills it
 * from a catalogue page. The cells call back into the panel for icons through GetByName, for the
 * purchase notice through OpenTip and for refreshes through UpdateCoin and UpdateList. Icons are
 * loaded once and kept in allIcons.
 */
#include "game/ui/panels/UIStorePanel.h"

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ListViewItem.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "game/data/GameDataAdapter.h"
#include "game/data/VendingMachineMgr.h"
#include "game/flow/Logger.h"
#include "game/ui/UIText.h"
#include "game/ui/panels/AtlasBorders.h"
#include "game/ui/panels/PanelTools.h"
#include "game/ui/panels/UIStoreItemGroup.h"

#include <string>

namespace game {

using panels::Go;
using panels::Show;

namespace {

// Counts pages, not skins, because one page fills one list row.
int PageCount(int tab) {
    return static_cast<int>(VendingMachineMgr::GetItemsByTab(tab).size());
}

void ShowList(const engine::Ref<engine::ui::ListView>& list, bool shown) {
    if (engine::ui::ListView* view = list.Get()) {
        view->GetGameObject().SetActive(shown);
    }
}

}  // namespace

void UIStorePanel::OnInit() {
    AtlasBorders::Apply(GetGameObject());
    const engine::GameObject* self = &GetGameObject();
    toggle1 = engine::Ref<engine::ui::Toggle>(
        HelperFunc::FindComponent<engine::ui::Toggle>(self, "ToggleGroup/Toggle1"));
    toggle2 = engine::Ref<engine::ui::Toggle>(
        HelperFunc::FindComponent<engine::ui::Toggle>(self, "ToggleGroup/Toggle2"));
    listView1 = engine::Ref<engine::ui::ListView>(
        HelperFunc::FindComponent<engine::ui::ListView>(self, "ScrollViewRoot1/ScrollView"));
    listView2 = engine::Ref<engine::ui::ListView>(
        HelperFunc::FindComponent<engine::ui::ListView>(self, "ScrollViewRoot2/ScrollView"));
    CloseBtn =
        engine::Ref<engine::ui::Button>(HelperFunc::FindComponent<engine::ui::Button>(self, "ButtonClose"));
    if (engine::ui::Button* close = CloseBtn.Get()) {
        close->OnClick().AddListener([this] { OnCloseClick(); });
    }
    coinGo = Go(self, "Coin");
    coinText = engine::Ref<UIText>(HelperFunc::FindText(coinGo.Get(), "UIText"));
    tipGo = Go(self, "Tip");
    tipIconImg = engine::Ref<engine::ui::Image>(HelperFunc::FindImage(tipGo.Get(), "icon"));
    Show(coinGo, false);
    Show(tipGo, false);

    // The first list is bound to catalogue tab 1 and the second to tab 2; the same numbers appear
    // in the row callbacks.
    if (engine::ui::ListView* list = listView1.Get()) {
        list->InitListView(PageCount(1), [this](engine::ui::ListView& view, int index) {
            return OnGetItemByIndex(view, index);
        });
    }
    if (engine::ui::ListView* list = listView2.Get()) {
        list->InitListView(PageCount(2), [this](engine::ui::ListView& view, int index) {
            return OnGetItemByIndex1(view, index);
        });
    }
    // The toggles are wired only when both exist.
    if (toggle1 && toggle2) {
        toggle1->OnValueChanged().AddListener([this](bool isOn) { OnToggle1Change(isOn); });
        toggle2->OnValueChanged().AddListener([this](bool isOn) { OnToggle2Change(isOn); });
        toggle1->SetIsOn(true);
        toggle2->SetIsOn(false);
    }
    // Sets the starting view directly, so it does not depend on the toggles being present or
    // reporting a change.
    ShowList(listView1, true);
    ShowList(listView2, false);
    // A cell that needs an icon before this point is still served, because GetByName loads the
    // icons on demand.
    LoadIcons();
}

void UIStorePanel::OnOpen(const PanelArgs& objs) {
    UIBase::OnOpen(objs);
    GetTransform().SetAsLastSibling();  // above the other panel of its layer
    Logger::Log("UIStorePanel: shown");
    // The balance and the owned skins may have changed since the last open, so both are read
    // again.
    UpdateCoin();
    UpdateList();
}

void UIStorePanel::UpdateCoin() {
    if (UIText* text = coinText.Get()) {
        text->SetText(std::to_string(GameDataAdapter::Coin()));
    }
}

void UIStorePanel::UpdateList() {
    for (const auto* list : {&listView1, &listView2}) {
        if (engine::ui::ListView* view = list->Get()) {
            view->RefreshAllShownItem();
        }
    }
}

void UIStorePanel::LoadIcons() {
    engine::Resources* resources = GetWorld().GetServices().resources;
    // _iconsLoaded stays false here, so the next GetByName tries again. After a completed load the
    // flag is set even if the folder gave no sprites, which avoids reloading on every lookup.
    if (resources == nullptr) {
        return;
    }
    allIcons = resources->LoadAll<engine::ui::Sprite>(kIconFolder);
    _iconsLoaded = true;
}

std::shared_ptr<engine::ui::Sprite> UIStorePanel::GetByName(std::string_view spName) {
    if (!_iconsLoaded) {
        LoadIcons();
    }
    // A linear search for an exact name; if two icons share a name, the first one loaded wins.
    for (const auto& icon : allIcons) {
        if (icon->Name() == spName) {
            return icon;
        }
    }
    Logger::LogError("未找到图片 name = {}", spName);
    return nullptr;
}

// Takes the sprite by value and moves it into the image. The notice is shown even when the sprite
// is null or there is no image.
void UIStorePanel::OpenTip(std::shared_ptr<engine::ui::Sprite> sp) {
    if (engine::ui::Image* icon = tipIconImg.Get()) {
        icon->SetSprite(std::move(sp));
        icon->SetNativeSize();
    }
    Show(tipGo, true);
    engine::TweenManager* tweens = GetWorld().GetServices().tweens;
    if (tweens == nullptr) {
        return;
    }
    // Each purchase schedules its own hide; an earlier one still fires at its time.
    const engine::Ref<engine::GameObject> tip = tipGo;
    // The callback holds its own copy of the Ref and does not use the panel. Real time keeps the
    // delay independent of the game's time scale.
    tweens->DelayedCall(kTipSeconds, [tip] { Show(tip, false); }).SetRealTime();
}

// Returns null for an index outside the tab before taking a row from the list. With three pages,
// indexes 0 to 2 give rows, and -1 or 3 gives null.
engine::ui::ListViewItem* UIStorePanel::RowOfTab(int tab, engine::ui::ListView& listView, int index) {
    const auto& pages = VendingMachineMgr::GetItemsByTab(tab);
    if (index < 0 || index >= static_cast<int>(pages.size())) {
        return nullptr;
    }
    engine::ui::ListViewItem* row = listView.NewListViewItem(kRowTemplate);
    UIStoreItemGroup* group =
        row != nullptr ? row->GetGameObject().GetComponent<UIStoreItemGroup>() : nullptr;
    if (group == nullptr) {
        Logger::LogError("UIStorePanel: the row template '{}' has no UIStoreItemGroup", kRowTemplate);
        return row;
    }
    // The list reuses its rows, so the flag on the row limits OnInit to the first use. Without it,
    // each reuse would add another click listener to every cell.
    if (!row->IsInitHandlerCalled) {
        row->IsInitHandlerCalled = true;
        group->OnInit(this);
    }
    // Runs for new and reused rows alike, since a reused row still holds the contents of another
    // index.
    group->SetItemData(pages[static_cast<std::size_t>(index)], index);
    return row;
}

engine::ui::ListViewItem* UIStorePanel::OnGetItemByIndex(engine::ui::ListView& listView, int index) {
    return RowOfTab(1, listView, index);
}

engine::ui::ListViewItem* UIStorePanel::OnGetItemByIndex1(engine::ui::ListView& listView, int index) {
    return RowOfTab(2, listView, index);
}

// Each toggle controls only its own list, so changing tabs relies on one toggle reporting off and
// the other on.
void UIStorePanel::OnToggle1Change(bool isOn) {
    ShowList(listView1, isOn);
}

void UIStorePanel::OnToggle2Change(bool isOn) {
    ShowList(listView2, isOn);
}

// Goes through the panel's own OnClose, so the button gives the same base handling and log line as
// any other close.
void UIStorePanel::OnCloseClick() {
    OnClose();
}

void UIStorePanel::OnClose() {
    UIBase::OnClose();
    Logger::Log("UIStorePanel: hidden");
}

}  // namespace game
