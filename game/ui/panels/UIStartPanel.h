#pragma once

#include "engine/core/Ref.h"

#include <array>

#include "game/ui/IEventListener.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIUpdateCoinEvent.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class UIText;

/// The screen before each level ("UIStartPanel", layer 1): title picture, level number, coin
/// balance, the switches under "Setting": sound, vibration and the access switches (colour-blind
/// marks, reduced motion, hold to charge). A press anywhere on "Active" that no button takes starts
/// the level.
class UIStartPanel final : public UIBase, public Tool::IEventListener<UIUpdateCoinEvent> {
public:
    void OnInit() override;
    void OnOpen(const PanelArgs& objs) override;
    void OnClose() override;
    void OnDestroy() override;

    /// Coin text := the balance in decimal.
    void UpdateCoin();
    /// A coin change announced on the bus: the label shows the balance at once.
    void OnEvent(UIUpdateCoinEvent eventType) override;

    /// Whether the switch icons are out.
    [[nodiscard]] bool IsOut() const { return _isOut; }

private:
    void StartLevel();
    void ToggleSwitches();
    void SetSound(bool on);
    void SetShock(bool on);

    /// One switch: its two icons (one shown at a time while the icons are out) and its state.
    struct Switch {
        engine::Ref<engine::GameObject>* on;
        engine::Ref<engine::GameObject>* close;
        bool (*isOn)();
        void (*set)(int state);
    };
    [[nodiscard]] std::array<Switch, 3> AccessSwitches();
    void SetSwitch(const Switch& which, bool on);

    engine::Ref<engine::GameObject> _active;
    engine::Ref<engine::GameObject> _unActive;
    bool _isActive = true;
    bool _isOut = false;
    engine::Ref<engine::GameObject> _settingObj;
    engine::Ref<engine::GameObject> _soundOn;
    engine::Ref<engine::GameObject> _soundClose;
    engine::Ref<engine::GameObject> _shockOn;
    engine::Ref<engine::GameObject> _shockClose;
    engine::Ref<engine::GameObject> _colorBlindOn;
    engine::Ref<engine::GameObject> _colorBlindClose;
    engine::Ref<engine::GameObject> _motionOn;
    engine::Ref<engine::GameObject> _motionClose;
    engine::Ref<engine::GameObject> _holdOn;
    engine::Ref<engine::GameObject> _holdClose;
    engine::Ref<engine::GameObject> _activeStart;
    engine::Ref<engine::ui::Image> _startImage;
    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<engine::GameObject> coinGo;
    engine::Ref<UIText> coinText;
    engine::Ref<engine::GameObject> priGo;
    bool _listening = false;
};

}  // namespace game
