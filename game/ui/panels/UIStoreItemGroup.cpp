/*
 * Links a store row to its cells: OnInit gathers and sets them up, then SetItemData deals out a
 * page's slots by position.
 */
#include "game/ui/panels/UIStoreItemGroup.h"

#include "engine/core/GameObject.h"
#include "game/flow/Logger.h"
#include "game/ui/panels/AtlasBorders.h"
#include "game/ui/panels/UIStoreItem.h"
#include "game/ui/panels/UIStorePanel.h"

namespace game {

void UIStoreItemGroup::OnInit(UIStorePanel* p) {
    AtlasBorders::Apply(GetGameObject());
    // Keeps a repeated call from listing the same cells twice.
    items.clear();
    for (UIStoreItem* item : GetGameObject().GetComponentsInChildren<UIStoreItem>(true)) {
        item->OnInit(p);
        items.emplace_back(item);
    }
    panel = engine::Ref<UIStorePanel>(p);
}

void UIStoreItemGroup::SetItemData(const VendingMachinePage& item, int index) {
    (void)index;
    // A page longer than the row is logged and cut short: with four slots and three cells, the
    // loop fills cells 0 to 2 and drops slot 3.
    if (items.size() < item.size()) {
        Logger::LogError("UIStoreItemGroup: the row '{}' holds {} cells, not {}", GetGameObject().Name(),
                         items.size(), item.size());
    }
    for (std::size_t i = 0; i < item.size() && i < items.size(); ++i) {
        if (UIStoreItem* cell = items[i].Get()) {
            cell->SetData(item[i]);
        }
    }
}

}  // namespace game
