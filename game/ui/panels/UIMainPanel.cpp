/*
 * Shows a restart button and, on bus events, an energy bar and a tap hint. OnInit caches the child
 * objects, OnOpen hides the event-driven ones and subscribes, and both OnClose and OnDestroy
 * unsubscribe through Listen. Between those calls the two OnEvent overloads do the display work.
 */
#include "game/ui/panels/UIMainPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameDataAdapter.h"
#include "game/flow/GameMgr.h"
#include "game/sdk/QuellmarkAnalyticsSDK.h"
#include "game/ui/EventRegister.h"
#include "game/ui/panels/AtlasBorders.h"
#include "game/ui/panels/PanelTools.h"

namespace game {

using panels::Go;
using panels::Show;

void UIMainPanel::OnInit() {
    AtlasBorders::Apply(GetGameObject());
    _activeObj = Go(&GetGameObject(), "Active");
    const engine::GameObject* active = _activeObj.Get();
    _settingObj = Go(active, "Setting");
    _soundOn = Go(active, "Item/SoundOnIcon");
    _soundClose = Go(active, "Item/SoundCloseIcon");
    _shockOn = Go(active, "Item/ShockOnIcon");
    _shockClose = Go(active, "Item/ShockCloseIcon");
    _tapObj = Go(active, "Tap");
    _tapLabel =
        engine::Ref<engine::ui::Text>(HelperFunc::FindComponent<engine::ui::Text>(_tapObj.Get(), "Label"));
    _energyObj = Go(active, "Energy");
    _fillImage = engine::Ref<engine::ui::Image>(HelperFunc::FindImage(_energyObj.Get(), "Fill"));
    AddClickEvent(
        _settingObj.Get(),
        [this](engine::GameObject&) {
            // The level number is read and reported before the change of state is requested.
            QuellmarkAnalyticsSDK::SendReStart(GameDataAdapter::GetRealLevel(), 1);
            panels::ChangeState(*this, GameState::LevelStart);
        },
        true);
}

void UIMainPanel::OnOpen(const PanelArgs& objs) {
    UIBase::OnOpen(objs);
    Show(_activeObj, _isActive);
    for (const auto* icon : {&_soundOn, &_soundClose, &_shockOn, &_shockClose}) {
        Show(*icon, false);
    }
    _isOut = false;
    // The hint and the bar start hidden on each open, whatever the last session left showing, and
    // wait for an event.
    Show(_tapObj, false);
    Show(_energyObj, false);
    Listen(true);
}

void UIMainPanel::OnClose() {
    UIBase::OnClose();
    Listen(false);
}

// Covers a panel destroyed while still open. After a normal close _listening is already false, so
// Listen returns at once.
void UIMainPanel::OnDestroy() {
    Listen(false);
}

void UIMainPanel::Listen(bool on) {
    if (on == _listening) {
        return;  // an open of the open screen does not subscribe twice
    }
    // One flag stands for both subscriptions, so the two event types must be added and removed
    // together.
    _listening = on;
    if (on) {
        Tool::EventRegister::EventStartListening<UIUpdateEnergyEvent>(*this);
        Tool::EventRegister::EventStartListening<UISetEnergyState>(*this);
    } else {
        Tool::EventRegister::EventStopListening<UIUpdateEnergyEvent>(*this);
        Tool::EventRegister::EventStopListening<UISetEnergyState>(*this);
    }
}

void UIMainPanel::OnEvent(UIUpdateEnergyEvent e) {
    if (!panels::Shown(_energyObj)) {
        Show(_energyObj, true);
    }
    if (engine::ui::Image* fill = _fillImage.Get()) {
        fill->SetFillAmount(e.Progress);
    }
}

// True does not show the bar itself; the bar appears with the next UIUpdateEnergyEvent.
void UIMainPanel::OnEvent(UISetEnergyState e) {
    if (!e.IsShow) {
        Show(_energyObj, false);
    }
    // The text is chosen at each show, so a changed charge setting is picked up the next time the
    // hint appears.
    if (engine::ui::Text* label = _tapLabel.Get(); label != nullptr && e.IsShow) {
        // The hint names the way the player chose to charge.
        label->SetText(GameDataAdapter::IsHoldCharge() ? "HOLD OR TAP!" : "TAP FAST!");
    }
    Show(_tapObj, e.IsShow);
}

}  // namespace game
