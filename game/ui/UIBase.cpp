/*
 * Gives panels their default open, close and delete steps, wires pointer events, and loads
 * sub-templates. The binding methods write handlers into the EventTriggerListener of the target
 * object and ignore a null object. Closing hides the panel and keeps it for reuse, whereas
 * deleting goes through the UIManager, which looks the panel up by PanelName. Sub-templates arrive
 * asynchronously and end in OnLoadSucess, so code that needs the copy belongs there.
 */
#include "game/ui/UIBase.h"

#include "engine/core/World.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/data/GameDataAdapter.h"
#include "game/tool/loader/AssetManager.h"
#include "game/ui/EventTriggerListener.h"
#include "game/ui/UIButtonEffect.h"
#include "game/ui/UIManager.h"

namespace game {

// An override that does not call this must activate the object itself, or a closed panel stays
// hidden.
void UIBase::OnOpen(const PanelArgs& objs) {
    (void)objs;
    GetGameObject().SetActive(true);
}

void UIBase::OnClose() {
    OnPlayAudio("1005");
    GetGameObject().SetActive(false);
}

void UIBase::OnDelete(bool openNew) {
    OnPlayAudio("1005");
    if (UIManager* manager = UIManager::Instance()) {
        // Destroys the object this panel sits on, so keep it the last step.
        manager->DeletePanel(PanelName, openNew);
    }
}

void UIBase::AddClickEvent(engine::GameObject* go, GoAction clickCall, bool isAni, bool isChild,
                           std::string audioId) {
    if (go == nullptr) {
        return;
    }
    EventTriggerListener& listener = EventTriggerListener::Get(*go);
    listener.onClick = [this, clickCall = std::move(clickCall),
                        audioId = std::move(audioId)](engine::GameObject& target) {
        if (clickCall) {
            clickCall(target);
        }
        OnPlayAudio(audioId);
    };
    if (!isAni) {
        return;
    }
    engine::Transform* target = &go->GetTransform();
    if (isChild) {
        target = go->GetTransform().ChildCount() > 0 ? go->GetTransform().GetChild(0) : nullptr;
    }
    if (target == nullptr) {
        return;  // no first child: the effect does nothing
    }
    const engine::Ref<engine::Transform> ref(target);
    // Press and release both scale from this recorded value, not from the current scale, so
    // repeated presses do not add up: a scale of 2 goes to 1.8 and back to 2.
    const glm::vec3 normal = target->LocalScale();
    auto scaleTo = [this, ref, normal](float factor) {
        engine::TweenManager* tweens = GetWorld().GetServices().tweens;
        if (engine::Transform* transform = ref.Get(); transform != nullptr && tweens != nullptr) {
            tweens->Scale(*transform, normal * factor, 0.05f);
        }
    };
    // Reduced motion keeps the press visible but small.
    listener.onDown = [scaleTo](engine::GameObject&) {
        scaleTo(GameDataAdapter::IsReducedMotion() ? 0.97f : 0.9f);
    };
    listener.onUp = [scaleTo](engine::GameObject&) { scaleTo(1.0f); };
}

// Shares onDown with the animated AddClickEvent: whichever is called last wins.
void UIBase::AddPointDownEvent(engine::GameObject* go, GoAction enterCall) {
    if (go != nullptr) {
        EventTriggerListener::Get(*go).onDown = std::move(enterCall);
    }
}

// Bound after an animated AddClickEvent, this drops the step that scales the target back, so
// exitCall has to restore it.
void UIBase::AddPointUpEvent(engine::GameObject* go, GoAction exitCall) {
    if (go != nullptr) {
        EventTriggerListener::Get(*go).onUp = std::move(exitCall);
    }
}

void UIBase::AddPointEnterEvent(engine::GameObject* go, GoAction enterCall) {
    if (go != nullptr) {
        EventTriggerListener::Get(*go).onEnter = std::move(enterCall);
    }
}

void UIBase::AddPointExitEvent(engine::GameObject* go, GoAction exitCall) {
    if (go != nullptr) {
        EventTriggerListener::Get(*go).onExit = std::move(exitCall);
    }
}

void UIBase::AddDragStartEvent(engine::GameObject* go, DragAction dragStartCall) {
    if (go != nullptr) {
        EventTriggerListener::Get(*go).onDragStart = std::move(dragStartCall);
    }
}

void UIBase::AddDragEvent(engine::GameObject* go, DragAction dragCall) {
    if (go != nullptr) {
        EventTriggerListener::Get(*go).onDrag = std::move(dragCall);
    }
}

void UIBase::AddDragEndEvent(engine::GameObject* go, DragAction dragEndCall) {
    if (go != nullptr) {
        EventTriggerListener::Get(*go).onDragEnd = std::move(dragEndCall);
    }
}

// The number is a position among siblings, not the Layer of a UIInfo.
void UIBase::Setlayer(int layer) {
    GetTransform().SetSiblingIndex(layer);
}

void UIBase::AddBtnFlowlightEffect(engine::GameObject* btn, bool isneedMask) {
    // An existing effect is kept as it is, so a later call with another isneedMask changes
    // nothing.
    if (btn == nullptr || btn->GetComponent<UIButtonEffect>() != nullptr) {
        return;
    }
    auto& effect = btn->AddComponent<UIButtonEffect>();
    // Must come before Initi, which reads it to decide whether to create the mask.
    effect.IsNeedMask = isneedMask;
    effect.Initi();
}

void UIBase::InitPanel(std::string_view path, std::string_view panelName, engine::Transform* tr,
                       PanelArgs objs) {
    // The load can finish after this panel has gone, so the callback holds a reference and stops
    // when it no longer resolves.
    const engine::Ref<UIBase> self(this);
    const engine::Ref<engine::Transform> parent(tr);
    AssetManager::LoadAssetAsync<engine::Prefab>(
        std::string(path) + std::string(panelName),
        [self, parent, name = std::string(panelName),
         objs = std::move(objs)](std::shared_ptr<engine::Prefab> prefab) {
            UIBase* panel = self.Get();
            if (panel == nullptr || !prefab) {
                return;
            }
            engine::GameObject* copy = engine::Instantiate(*prefab, panel->GetWorld(), parent.Get());
            if (copy == nullptr) {
                return;
            }
            copy->SetName(name);
            copy->GetTransform().SetLocalPose(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                              glm::vec3(1.0f));
            if (auto* rect = copy->GetComponent<engine::ui::RectTransform>()) {
                rect->SetAnchoredPosition({0.0f, 0.0f});
                rect->SetSizeDelta({0.0f, 0.0f});
            }
            // Last, so that an override finds the copy already named and placed.
            panel->OnLoadSucess(name, *copy, objs);
        });
}

void UIBase::OnAdaptation(engine::Transform* tr) {
    if (tr == nullptr) {
        return;
    }
    engine::Transform* mask = tr->Find("Mask");
    if (mask != nullptr) {
        mask->GetGameObject().SetActive(false);
    }
    glm::ivec2 screen{1, 1};
    if (auto* ui = GetWorld().GetServices().ui) {
        screen = ui->ScreenSize();
    }
    // Whole-number division: 1080 x 2340 gives 2 and counts as tall, 1080 x 1920 gives 1 and does
    // not. Without a UI system the 1 x 1 fallback gives 1.
    if (screen.x > 0 && screen.y / screen.x >= 2) {
        glm::vec3 local = tr->LocalPosition();
        // Relative to the current position, so a second call on the same transform moves it down
        // another 40.
        local.y -= 40.0f;
        tr->SetLocalPosition(local);
        if (mask != nullptr) {
            mask->GetGameObject().SetActive(true);
        }
    }
}

}  // namespace game
