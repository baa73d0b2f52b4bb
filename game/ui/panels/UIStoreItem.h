#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/VendingMachineItem.h"

#include <optional>

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class UIStorePanel;
class UIText;

/// One skin cell of a store row: owned ("Has", with "Select" when in use), or not owned ("UnHas"
/// with the price, and "Lock"); a tap on the icon buys or puts on the skin.
class UIStoreItem final : public engine::Component {
public:
    static constexpr float kUnownedIconAlpha = 0.7f;

    void OnInit(UIStorePanel* p);
    /// Shows the row's skin, or hides the cell when `data` is empty.
    void SetData(const std::optional<VendingMachineItem>& data);
    void SetActive(bool active);
    void SetSelect(bool active);
    /// Puts on an owned skin or buys one not owned; then the panel refreshes.
    void OnClickIcon();

    [[nodiscard]] const std::optional<VendingMachineItem>& ItemData() const { return itemdata; }

    engine::Ref<engine::GameObject> HasGo;
    engine::Ref<engine::GameObject> SelectGo;
    engine::Ref<engine::GameObject> UnHasGo;
    engine::Ref<UIText> CoinText;
    engine::Ref<engine::GameObject> LockGo;
    engine::Ref<engine::ui::Image> IconImg;
    engine::Ref<engine::ui::Button> IconBtn;
    engine::Ref<UIStorePanel> StorePanel;

private:
    std::optional<VendingMachineItem> itemdata;
};

}  // namespace game
