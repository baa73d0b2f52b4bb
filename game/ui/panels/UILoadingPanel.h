#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/ui/UIBase.h"

namespace engine::ui {
class Image;
}

namespace game {

/// The loading screen ("UILoadingPanel", layer 3): a bar that fills over 2 seconds, slow at both
/// ends, each time the screen opens.
class UILoadingPanel final : public UIBase {
public:
    static constexpr float kFillSeconds = 2.0f;

    void OnInit() override;
    void OnOpen(const PanelArgs& objs) override;
    void OnClose() override;

    [[nodiscard]] engine::ui::Image* ProgressImage() const { return _progerssImage.Get(); }

private:
    engine::Ref<engine::GameObject> _activeObj;
    engine::Ref<engine::ui::Image> _progerssImage;
    engine::Tween _fill;
};

}  // namespace game
