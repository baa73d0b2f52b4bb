/*
 * Shows the level-complete screen and moves the player on to the next level. OnInit sets up the
 * picture, label and click handlers, OnOpen reports the completion, and Continue advances the
 * level and requests the next state.
 */
#include "game/ui/panels/UISucessPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameDataAdapter.h"
#include "game/flow/GameMgr.h"
#include "game/sdk/QuellmarkAndriodSDK.h"
#include "game/sdk/SDKMgr.h"
#include "game/ui/panels/AtlasBorders.h"
#include "game/ui/panels/PanelTools.h"

namespace game {

using panels::Go;
using panels::Show;

void UISucessPanel::OnInit() {
    AtlasBorders::Apply(GetGameObject());
    _active = Go(&GetGameObject(), "Active");
    _unActive = Go(&GetGameObject(), "UnActive");
    _titleImage = engine::Ref<engine::ui::Image>(HelperFunc::FindImage(_active.Get(), "Title"));
    _coninueText = engine::Ref<engine::ui::Text>(
        HelperFunc::FindComponent<engine::ui::Text>(_active.Get(), "Continue/Text"));
    coninue = Go(_active.Get(), "Continue");
    panels::LoadPicture(_titleImage.Get(), "UI/completed_en");
    if (engine::ui::Text* label = _coninueText.Get()) {
        label->SetText("Continue");
    }
    // Keeps the button hidden until OnOpen shows it.
    Show(coninue, false);
    AddClickEvent(
        coninue.Get(), [this](engine::GameObject&) { Continue(); }, true);
    AddClickEvent(
        _unActive.Get(), [this](engine::GameObject&) { OnClose(); }, true);
}

void UISucessPanel::OnOpen(const PanelArgs& objs) {
    UIBase::OnOpen(objs);
    Show(coninue, true);
    Show(_active, _isActive);
    Show(_unActive, !_isActive);
    // Sent before Continue calls UpgradeLevel, so it carries the level just finished.
    SDKMgr::Instance()->SendComplete(GameDataAdapter::GetLevel(), 0);
}

// The order matters: UpgradeLevel comes before SendStart, so the start is reported for the level
// after the upgrade, and before LevelStart is requested.
void UISucessPanel::Continue() {
    QuellmarkAndriodSDK::Instance()->ShowInter(QuellmarkAndriodSDK::kPosContinue);
    GameDataAdapter::UpgradeLevel();
    SDKMgr::Instance()->SendStart(GameDataAdapter::GetLevel(), 0);
    panels::ChangeState(*this, GameState::LevelStart);
    OnClose();
}

}  // namespace game
