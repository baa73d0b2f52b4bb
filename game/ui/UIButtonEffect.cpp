/*
 * Plays an endless highlight on a button by chaining tweens and callbacks into one sequence. Initi
 * clears the tweens of an earlier run, prepares material and mask, then builds the loop, whose
 * callbacks write to the button's image, mask and scale. The material is static and shared between
 * buttons, so an offset written for one shows on the others drawn with it at that time. The
 * callbacks hold a plain pointer to the component, which is why the sequence must be killed before
 * the component goes.
 */
#include "game/ui/UIButtonEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameDataAdapter.h"

#include <algorithm>

namespace game {

void UIButtonEffect::SetXOffset(float offset) {
    _xOffset = offset;
    if (_flowlightMat) {
        _flowlightMat->SetFloat("_XOffset", offset);
    }
}

void UIButtonEffect::Initi() {
    engine::World& world = GetWorld();
    engine::TweenManager* tweens = world.GetServices().tweens;
    if (tweens == nullptr) {
        return;
    }
    engine::Transform& button = GetTransform();
    tweens->Kill(GetGameObject());
    // Loaded once for all buttons; after a failed load the next Initi tries again.
    if (!_flowlightMat) {
        if (auto* resources = world.GetServices().resources) {
            _flowlightMat = resources->Load<engine::Material>("Flowlight");
        }
    }
    auto* own = GetGameObject().GetComponent<engine::ui::RectTransform>();
    const glm::vec2 size = own != nullptr ? own->Size() : glm::vec2(100.0f);
    // Created once and reused on a restart. Without a mask, setMask below finds no image and does
    // nothing.
    if (!_mask && IsNeedMask) {
        engine::GameObject& mask = world.CreateObject("Mask", &button);
        mask.AddComponent<engine::ui::RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                           size);
        auto& image = mask.AddComponent<engine::ui::Image>();
        image.SetColor({1, 1, 1, 0});
        // Lets clicks pass through to the button underneath.
        image.SetRaycastTarget(false);
        _mask = engine::Ref<engine::GameObject>(&mask);
        _maskImage = engine::Ref<engine::ui::Image>(&image);
    }
    _sequence.Kill();
    if (!_image) {
        _image = engine::Ref<engine::ui::Image>(GetGameObject().GetComponent<engine::ui::Image>());
    }
    // Checked after the kills, so a loop already running stops as well.
    if (GameDataAdapter::IsReducedMotion()) {
        return;  // a still button: no looping sweep, squeeze and swell
    }
    const engine::Ref<engine::GameObject> self(&GetGameObject());
    auto setMask = [this](float alpha) {
        if (auto* image = _maskImage.Get()) {
            image->SetAlpha(alpha);
        }
    };
    // One round takes 0.1 + 1 + 0.2 + 0.2 + 0.2 + 0.2 + 0.5 = 2.4 s.
    _sequence = tweens->NewSequence();
    _sequence.AppendInterval(0.1f)
        .AppendCallback([this] {
            if (auto* image = _image.Get()) {
                image->SetMaterial(_flowlightMat);
            }
        })
        .Append(tweens->Value(self, 0.0f, 1.08f, 1.0f, [this](float value) { SetXOffset(value); }))
        .AppendCallback([this, setMask] {
            setMask(0.0f);
            if (auto* image = _image.Get()) {
                image->SetMaterial(nullptr);
            }
        })
        .Append(tweens->Scale(button, 0.9f, 0.2f))
        .Append(tweens->Value(self, 0.0f, 5.0f, 0.2f,
                              [this, setMask](float value) {
                                  // A value of 2.5 gives t 0.5: mask alpha 0.5 and scale 1.15.
                                  const float t = value / 5.0f;
                                  setMask(t);
                                  GetTransform().SetLocalScale(glm::vec3(1.0f + 0.3f * t));
                              }))
        .Append(tweens->Value(self, 0.0f, 5.0f, 0.2f,
                              [this, setMask](float value) {
                                  // The way back: a value of 2.5 gives alpha 0.5 and scale 1.1. It
                                  // ends at 0.9, and the next tween brings the button to 1.
                                  const float t = value / 5.0f;
                                  setMask(1.0f - t);
                                  GetTransform().SetLocalScale(glm::vec3(1.3f - 0.4f * t));
                              }))
        .Append(tweens->Scale(button, 1.0f, 0.2f))
        .AppendInterval(0.5f)
        .SetLoops(-1);
}

void UIButtonEffect::OnDestroy() {
    _sequence.Kill();
}

}  // namespace game
