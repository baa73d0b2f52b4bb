/*
 * Runs the screen shown after a failed level. OnInit binds the child objects and click handlers,
 * OnOpen picks revive or continue from GameDataAdapter::ReviveCount and starts the wait for the
 * no-thanks button, and the handlers close the panel and change the game state. The revive count
 * is static data outside the panel, so a revive spent in one open still counts as spent in the
 * next.
 */
#include "game/ui/panels/UIFailPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameDataAdapter.h"
#include "game/flow/GameMgr.h"
#include "game/sdk/QuellmarkAnalyticsSDK.h"
#include "game/sdk/QuellmarkAndriodSDK.h"
#include "game/sdk/SDKMgr.h"
#include "game/ui/panels/AtlasBorders.h"
#include "game/ui/panels/PanelTools.h"

namespace game {

using panels::Go;
using panels::Show;

namespace {

void ToLevelStart(const engine::Component& from) {
    panels::ChangeState(from, GameState::LevelStart);
}

}  // namespace

void UIFailPanel::OnInit() {
    AtlasBorders::Apply(GetGameObject());
    _activeObj = Go(&GetGameObject(), "Active");
    _unActiveObj = Go(&GetGameObject(), "UnActive");
    const engine::GameObject* active = _activeObj.Get();
    _titleImage = engine::Ref<engine::ui::Image>(HelperFunc::FindImage(active, "Title"));
    _noThanksText =
        engine::Ref<engine::ui::Text>(HelperFunc::FindComponent<engine::ui::Text>(active, "NoThanks"));
    // The text's own object serves as the button, so hiding it hides the words as well.
    noThanks = engine::Ref<engine::GameObject>(_noThanksText ? &_noThanksText->GetGameObject() : nullptr);
    _coninueText =
        engine::Ref<engine::ui::Text>(HelperFunc::FindComponent<engine::ui::Text>(active, "Continue/Text"));
    _coninue = Go(active, "Continue");
    _restart = Go(active, "Restart");
    panels::LoadPicture(_titleImage.Get(), "UI/failure_en");
    if (engine::ui::Text* text = _noThanksText.Get()) {
        text->SetText("No,Thanks");
    }
    if (engine::ui::Text* text = _coninueText.Get()) {
        text->SetText("Continue");
    }
    // All three buttons start hidden; OnOpen decides which of them to show.
    Show(_coninue, false);
    Show(_restart, false);
    Show(noThanks, false);
    AddClickEvent(
        _coninue.Get(),
        [this](engine::GameObject&) {
            OnClose();
            ToLevelStart(*this);
        },
        true);
    AddClickEvent(
        _restart.Get(), [this](engine::GameObject&) { Revive(); }, true);
    AddClickEvent(
        _unActiveObj.Get(),
        [this](engine::GameObject&) {
            ToLevelStart(*this);
            OnClose();
        },
        false);
    AddClickEvent(
        noThanks.Get(),
        [this](engine::GameObject&) {
            OnClose();
            QuellmarkAndriodSDK::Instance()->ShowInter(QuellmarkAndriodSDK::kPosNoThanks);
            ToLevelStart(*this);
        },
        true);
}

void UIFailPanel::OnOpen(const PanelArgs& objs) {
    UIBase::OnOpen(objs);
    Show(_activeObj, _isActive);
    Show(_unActiveObj, !_isActive);
    // The two buttons exclude each other: a count of 1 shows the revive button, a count of 0 shows
    // Continue.
    const bool canRevive = GameDataAdapter::ReviveCount > 0;
    Show(_restart, canRevive);
    Show(_coninue, !canRevive);
    Show(noThanks, false);
    SDKMgr::Instance()->SendFailed(GameDataAdapter::GetLevel(), 0);
    // An open of the open screen restarts the wait rather than running two.
    StopRoutine(_delay);
    _delay = StartRoutine(DelayCall(kNoThanksDelay));
}

engine::Routine UIFailPanel::DelayCall(float duration) {
    // The routine is suspended here while the screen is in use; OnOpen stops it through _delay if
    // the panel opens again first, so an old wait cannot show the button early.
    co_await engine::WaitSeconds{duration};
    Show(noThanks, true);
}

void UIFailPanel::Revive() {
    // Keeps the count from going below zero if a click arrives with nothing left.
    if (GameDataAdapter::ReviveCount <= 0) {
        return;
    }
    QuellmarkAnalyticsSDK::SendEvent("LevelRestartAgain");
    // Spent before the video starts, so an unrewarded video still costs a revive and leaves the
    // panel open.
    GameDataAdapter::ReviveCount -= 1;
    Show(_restart, false);
    // The video's answer may come after the panel is gone, so the callback holds a Ref and tests
    // it instead of capturing the bare pointer.
    const engine::Ref<UIFailPanel> self(this);
    QuellmarkAndriodSDK::Instance()->ShowVideo([self](bool rewarded) {
        UIFailPanel* panel = self.Get();
        if (!rewarded || panel == nullptr) {
            return;
        }
        panel->OnClose();
        panels::ChangeState(*panel, GameState::Restart);
        SDKMgr::Instance()->SendReStart(GameDataAdapter::GetLevel(), 0);
    });
}

}  // namespace game
