/*
 * Runs the screen from which a level starts, along with its settings icons and coin label. OnInit
 * finds the children, wires the input and subscribes to coin changes for the life of the panel,
 * while OnOpen only refreshes what is shown. Each setting has an "on" and a "close" icon; tapping
 * one stores the opposite state through GameDataAdapter and swaps the pair. _isOut records whether
 * the icons are unfolded, and StartLevel hands over to UIMainPanel.
 */
#include "game/ui/panels/UIStartPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameDataAdapter.h"
#include "game/flow/GameMgr.h"
#include "game/flow/Logger.h"
#include "game/sdk/SDKMgr.h"
#include "game/ui/EventRegister.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIText.h"
#include "game/ui/panels/AtlasBorders.h"
#include "game/ui/panels/PanelTools.h"

#include <string>

namespace game {

using panels::Go;
using panels::Show;

// The lookups come first because the handlers below are attached to the objects they find. The
// listeners are added here and not in OnOpen, so reopening the screen does not add them again.
void UIStartPanel::OnInit() {
    AtlasBorders::Apply(GetGameObject());
    const engine::GameObject* self = &GetGameObject();
    _active = Go(self, "Active");
    _unActive = Go(self, "UnActive");
    _settingObj = Go(_active.Get(), "Setting");
    _soundOn = Go(_active.Get(), "Item/SoundOnIcon");
    _soundClose = Go(_active.Get(), "Item/SoundCloseIcon");
    _shockOn = Go(_active.Get(), "Item/ShockOnIcon");
    _shockClose = Go(_active.Get(), "Item/ShockCloseIcon");
    _colorBlindOn = Go(_active.Get(), "Item/ColorBlindOnIcon");
    _colorBlindClose = Go(_active.Get(), "Item/ColorBlindCloseIcon");
    _motionOn = Go(_active.Get(), "Item/MotionOnIcon");
    _motionClose = Go(_active.Get(), "Item/MotionCloseIcon");
    _holdOn = Go(_active.Get(), "Item/HoldOnIcon");
    _holdClose = Go(_active.Get(), "Item/HoldCloseIcon");
    _activeStart = Go(_active.Get(), "StartBg");
    _startImage = engine::Ref<engine::ui::Image>(HelperFunc::FindImage(_active.Get(), "StartBg"));
    _levelText =
        engine::Ref<engine::ui::Text>(HelperFunc::FindComponent<engine::ui::Text>(_active.Get(), "Level"));
    coinGo = Go(self, "Coin");
    coinText = engine::Ref<UIText>(HelperFunc::FindText(coinGo.Get(), "UIText"));
    // The information button belongs to the main scene: it sits beside the panel in its layer.
    if (const engine::Transform* layer = GetTransform().Parent()) {
        priGo = Go(&layer->GetGameObject(), "InfoBtn");
    }

    panels::LoadPicture(_startImage.Get(), "UI/start_en");

    // This reacts to the press itself, while the buttons below use click events.
    AddPointDownEvent(_active.Get(), [this](engine::GameObject&) { StartLevel(); });
    AddClickEvent(
        _unActive.Get(), [this](engine::GameObject&) { OnClose(); }, false);
    AddClickEvent(
        _settingObj.Get(), [this](engine::GameObject&) { ToggleSwitches(); }, true);
    // The "on" icon is visible while sound is on, so tapping it asks for off, and the "close" icon
    // asks for on. The other pairs follow the same pattern.
    AddClickEvent(
        _soundOn.Get(), [this](engine::GameObject&) { SetSound(false); }, true);
    AddClickEvent(
        _soundClose.Get(), [this](engine::GameObject&) { SetSound(true); }, true);
    AddClickEvent(
        _shockOn.Get(), [this](engine::GameObject&) { SetShock(false); }, true);
    AddClickEvent(
        _shockClose.Get(), [this](engine::GameObject&) { SetShock(true); }, true);
    // AccessSwitches returns a temporary array, so the handlers capture each Switch by value; a
    // reference would dangle after the loop. The copied pointers still lead to this panel's own
    // members.
    for (const Switch& each : AccessSwitches()) {
        AddClickEvent(
            each.on->Get(), [this, each](engine::GameObject&) { SetSwitch(each, false); }, true);
        AddClickEvent(
            each.close->Get(), [this, each](engine::GameObject&) { SetSwitch(each, true); }, true);
    }

    // All icons start folded away to match _isOut being false, so the first tap on "Setting"
    // unfolds them.
    for (const auto* icon : {&_soundOn, &_soundClose, &_shockOn, &_shockClose}) {
        Show(*icon, false);
    }
    for (const Switch& each : AccessSwitches()) {
        Show(*each.on, false);
        Show(*each.close, false);
    }
    _isOut = false;

    // The balance on this screen follows every coin change for the rest of the run.
    const engine::Ref<UIStartPanel> ref(this);
    // OnDestroy does not withdraw this callback, so it captures a Ref and tests it on each call
    // rather than capturing this.
    GameDataAdapter::AddUpdateCoinCall([ref] {
        if (UIStartPanel* panel = ref.Get()) {
            panel->UpdateCoin();
        }
    });
    Tool::EventRegister::EventStartListening<UIUpdateCoinEvent>(*this);
    // Tells OnDestroy that there is a bus subscription to remove.
    _listening = true;
}

void UIStartPanel::OnOpen(const PanelArgs& objs) {
    UIBase::OnOpen(objs);
    // "Active" and "UnActive" are alternatives: _isActive shows one and hides the other.
    Show(_active, _isActive);
    Show(_unActive, !_isActive);
    if (engine::ui::Text* level = _levelText.Get()) {
        level->SetText("Level " + std::to_string(GameDataAdapter::GetRealLevel()));
    }
    // Sets the label on opening, without waiting for a coin change to be announced.
    UpdateCoin();
    Logger::Log("UIStartPanel: shown");
}

void UIStartPanel::OnClose() {
    UIBase::OnClose();
    Show(priGo, false);  // the information button stays hidden for the rest of the run
}

void UIStartPanel::OnDestroy() {
    if (_listening) {
        Tool::EventRegister::EventStopListening<UIUpdateCoinEvent>(*this);
        _listening = false;
    }
}

// Shared by OnOpen, the coin callback and the bus event. It reads the balance afresh each time, so
// repeated calls for one change are harmless.
void UIStartPanel::UpdateCoin() {
    if (UIText* text = coinText.Get()) {
        text->SetText(std::to_string(GameDataAdapter::Coin()));
    }
}

// The event serves only as a signal; the amount comes from GameDataAdapter.
void UIStartPanel::OnEvent(UIUpdateCoinEvent eventType) {
    (void)eventType;
    UpdateCoin();
}

// Requests the LevelPlaying state first, then closes this screen, reports the start and opens
// UIMainPanel. Without a UIManager the level still starts, but no panel is opened from here.
void UIStartPanel::StartLevel() {
    panels::ChangeState(*this, GameState::LevelPlaying);
    OnClose();
    SDKMgr::Instance()->SendStart(GameDataAdapter::GetLevel(), 0);
    if (UIManager* manager = UIManager::Instance()) {
        manager->OpenPanel("UIMainPanel", {});
    }
}

// Folding in hides both icons of each pair whatever the settings are. Folding out reads the
// current settings and shows one icon per pair: with sound on, _soundOn appears and _soundClose
// stays hidden.
void UIStartPanel::ToggleSwitches() {
    const bool wasOut = _isOut;
    _isOut = !_isOut;
    if (wasOut) {
        for (const auto* icon : {&_soundOn, &_soundClose, &_shockOn, &_shockClose}) {
            Show(*icon, false);
        }
        for (const Switch& each : AccessSwitches()) {
            Show(*each.on, false);
            Show(*each.close, false);
        }
        return;
    }
    Show(_soundOn, GameDataAdapter::IsSound());
    Show(_soundClose, !GameDataAdapter::IsSound());
    Show(_shockOn, GameDataAdapter::IsShock());
    Show(_shockClose, !GameDataAdapter::IsShock());
    for (const Switch& each : AccessSwitches()) {
        Show(*each.on, each.isOn());
        Show(*each.close, !each.isOn());
    }
}

// Ties each pair of icons to its getter and setter, so that wiring, hiding and unfolding can loop
// over them. A further switch needs an entry here and a larger array size in both the declaration
// and the definition.
std::array<UIStartPanel::Switch, 3> UIStartPanel::AccessSwitches() {
    return {{
        {&_colorBlindOn, &_colorBlindClose, &GameDataAdapter::IsColorBlind,
         &GameDataAdapter::SetColorBlindState},
        {&_motionOn, &_motionClose, &GameDataAdapter::IsReducedMotion,
         &GameDataAdapter::SetReducedMotionState},
        {&_holdOn, &_holdClose, &GameDataAdapter::IsHoldCharge, &GameDataAdapter::SetHoldChargeState},
    }};
}

// The setters take an int, so true is stored as 1 and false as 0. Tapping _holdOn, for example,
// calls set(0), hides _holdOn and shows _holdClose.
void UIStartPanel::SetSwitch(const Switch& which, bool on) {
    which.set(on ? 1 : 0);
    Show(*which.on, on);
    Show(*which.close, !on);
}

// Stores the state and swaps the icons directly, leaving _isOut alone because the icons stay
// unfolded after a tap.
void UIStartPanel::SetSound(bool on) {
    GameDataAdapter::SetSoundState(on ? 1 : 0);
    Show(_soundOn, on);
    Show(_soundClose, !on);
}

void UIStartPanel::SetShock(bool on) {
    GameDataAdapter::SetShockState(on ? 1 : 0);
    Show(_shockOn, on);
    Show(_shockClose, !on);
}

}  // namespace game
