#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/VendingMachineMgr.h"

#include <vector>

namespace game {

class UIStoreItem;
class UIStorePanel;

/// One row of the store's lists: four cells, filled from a page of the catalogue.
class UIStoreItemGroup final : public engine::Component {
public:
    /// Collects the cells among the row's descendants, in hierarchy order, and sets each up.
    void OnInit(UIStorePanel* p);
    /// Cell i shows slot i of `item`; `index` is not used.
    void SetItemData(const VendingMachinePage& item, int index);

    [[nodiscard]] const std::vector<engine::Ref<UIStoreItem>>& Items() const { return items; }

private:
    std::vector<engine::Ref<UIStoreItem>> items;
    engine::Ref<UIStorePanel> panel;
};

}  // namespace game
