#pragma once

#include "engine/core/Ref.h"
#include "game/ui/IEventListener.h"
#include "game/ui/UIBase.h"
#include "game/ui/UISetEnergyState.h"
#include "game/ui/UIUpdateEnergyEvent.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

/// The in-level screen ("UIMainPanel", layer 2): the restart button, and in the battle the energy
/// bar and the tap hint, driven by the bus while the screen is open.
class UIMainPanel final : public UIBase,
                          public Tool::IEventListener<UIUpdateEnergyEvent>,
                          public Tool::IEventListener<UISetEnergyState> {
public:
    void OnInit() override;
    void OnOpen(const PanelArgs& objs) override;
    void OnClose() override;
    void OnDestroy() override;

    /// Shows the bar if it is hidden and sets its fill.
    void OnEvent(UIUpdateEnergyEvent e) override;
    /// False hides the bar; the tap hint shows exactly when true.
    void OnEvent(UISetEnergyState e) override;

private:
    void Listen(bool on);

    engine::Ref<engine::GameObject> _activeObj;
    bool _isActive = true;
    bool _isOut = false;
    engine::Ref<engine::GameObject> _settingObj;
    engine::Ref<engine::GameObject> _soundOn;
    engine::Ref<engine::GameObject> _soundClose;
    engine::Ref<engine::GameObject> _shockOn;
    engine::Ref<engine::GameObject> _shockClose;
    engine::Ref<engine::GameObject> _tapObj;
    engine::Ref<engine::ui::Text> _tapLabel;
    engine::Ref<engine::GameObject> _energyObj;
    engine::Ref<engine::ui::Image> _fillImage;
    bool _listening = false;
};

}  // namespace game
