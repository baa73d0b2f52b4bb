#pragma once

#include "engine/core/Ref.h"
#include "game/ui/UIBase.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

/// The win screen ("UISucessPanel", layer 3): continue, after an interstitial, to the next level.
class UISucessPanel final : public UIBase {
public:
    void OnInit() override;
    void OnOpen(const PanelArgs& objs) override;

    /// The continue button: interstitial 1, the next level, its start report, then `LevelStart`.
    void Continue();

private:
    engine::Ref<engine::GameObject> _active;
    engine::Ref<engine::GameObject> _unActive;
    engine::Ref<engine::ui::Image> _titleImage;
    engine::Ref<engine::ui::Text> _coninueText;
    engine::Ref<engine::GameObject> coninue;
    bool _isActive = true;
};

}  // namespace game
