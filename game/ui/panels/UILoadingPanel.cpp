/*
 * Resets a bar image to empty on each open and runs a tween that fills it. OnInit caches the image
 * once, and OnOpen keeps the tween's handle in _fill so that the next open can stop it.
 */
#include "game/ui/panels/UILoadingPanel.h"

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "game/ui/HelperFunc.h"
#include "game/ui/panels/AtlasBorders.h"

namespace game {

void UILoadingPanel::OnInit() {
    AtlasBorders::Apply(GetGameObject());
    _activeObj = engine::Ref<engine::GameObject>(HelperFunc::FindGo(&GetGameObject(), "Active"));
    _progerssImage =
        engine::Ref<engine::ui::Image>(HelperFunc::FindImage(_activeObj.Get(), "Fill/FillImage"));
}

void UILoadingPanel::OnOpen(const PanelArgs& objs) {
    UIBase::OnOpen(objs);
    engine::TweenManager* tweens = GetWorld().GetServices().tweens;
    engine::ui::Image* bar = _progerssImage.Get();
    if (bar == nullptr) {
        return;
    }
    // Runs before the tween check, so a world without a tween service shows an empty bar.
    bar->SetFillAmount(0.0f);
    if (tweens == nullptr) {
        return;
    }
    // Two tweens running at once would both write the fill amount.
    _fill.Kill();
    // The callback captures a Ref and tests it on each step instead of holding the raw pointer.
    const engine::Ref<engine::ui::Image> ref(bar);
    _fill = tweens->Value(engine::Ref<engine::GameObject>(&GetGameObject()), 0.0f, 1.0f, kFillSeconds,
                          [ref](float value) {
                              if (auto* image = ref.Get()) {
                                  image->SetFillAmount(value);
                              }
                          });
    _fill.SetEase(engine::Ease::InOutExpo);
}

void UILoadingPanel::OnClose() {
    UIBase::OnClose();
}

}  // namespace game
