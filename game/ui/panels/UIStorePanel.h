#pragma once

#include "engine/core/Ref.h"
#include "game/ui/UIBase.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine::ui {
class Button;
class Image;
class ListView;
class ListViewItem;
class Sprite;
class Toggle;
}  // namespace engine::ui

namespace game {

class UIText;

/// The skin store ("UIStorePanel", layer 2): the catalogue on two tabs, four skins to a row, each
/// tab a recycling list. A tap buys a skin with coins or puts on one already owned; a purchase shows
/// the notice "Tip" for 2 seconds of real time.
class UIStorePanel final : public UIBase {
public:
    static constexpr std::string_view kIconFolder = "UI/Atlas/球/";
    static constexpr std::string_view kRowTemplate = "ItemPrefab1";
    static constexpr float kTipSeconds = 2.0f;

    void OnInit() override;
    void OnOpen(const PanelArgs& objs) override;
    void OnClose() override;

    /// Coin text := the balance (the counter itself stays hidden).
    void UpdateCoin();
    /// Refreshes the shown rows of both lists.
    void UpdateList();
    /// The icon named `spName`, or null after the error line "未找到图片 name = " + name.
    [[nodiscard]] std::shared_ptr<engine::ui::Sprite> GetByName(std::string_view spName);
    /// Shows the notice with `sp`; hides it 2 s of real time later.
    void OpenTip(std::shared_ptr<engine::ui::Sprite> sp);
    [[nodiscard]] engine::ui::ListViewItem* OnGetItemByIndex(engine::ui::ListView& listView, int index);
    [[nodiscard]] engine::ui::ListViewItem* OnGetItemByIndex1(engine::ui::ListView& listView, int index);
    void OnToggle1Change(bool isOn);
    void OnToggle2Change(bool isOn);
    void OnCloseClick();

    engine::Ref<engine::ui::Toggle> toggle1;
    engine::Ref<engine::ui::Toggle> toggle2;
    engine::Ref<engine::ui::ListView> listView1;
    engine::Ref<engine::ui::ListView> listView2;
    engine::Ref<engine::ui::Button> CloseBtn;
    engine::Ref<engine::GameObject> coinGo;
    engine::Ref<UIText> coinText;
    engine::Ref<engine::GameObject> tipGo;
    engine::Ref<engine::ui::Image> tipIconImg;

private:
    engine::ui::ListViewItem* RowOfTab(int tab, engine::ui::ListView& listView, int index);
    void LoadIcons();

    std::vector<std::shared_ptr<engine::ui::Sprite>> allIcons;
    bool _iconsLoaded = false;
};

}  // namespace game
