#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/UIBase.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

/// The fail screen ("UIFailPanel", layer 3): a revive through a rewarded video while the level's
/// allowance lasts, otherwise a replay; "No,Thanks" (an interstitial, then a replay) shows 3 s after
/// each open.
class UIFailPanel final : public UIBase {
public:
    static constexpr float kNoThanksDelay = 3.0f;

    void OnInit() override;
    void OnOpen(const PanelArgs& objs) override;

    /// Waits `duration` seconds of game time, then shows the no-thanks button; ends with the panel.
    [[nodiscard]] engine::Routine DelayCall(float duration);
    /// The revive button: spends the allowance, then asks for the rewarded video.
    void Revive();

private:
    engine::Ref<engine::GameObject> _activeObj;
    engine::Ref<engine::GameObject> _unActiveObj;
    engine::Ref<engine::ui::Image> _titleImage;
    engine::Ref<engine::ui::Text> _noThanksText;
    engine::Ref<engine::GameObject> noThanks;
    engine::Ref<engine::ui::Text> _coninueText;
    engine::Ref<engine::GameObject> _coninue;
    engine::Ref<engine::GameObject> _restart;
    bool _isActive = true;
    engine::RoutineHandle _delay;
};

}  // namespace game
