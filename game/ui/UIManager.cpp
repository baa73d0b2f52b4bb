/*
 * Opens, closes and deletes panels by name and looks after the logo, the background effect, the
 * finger marker and screen conversions. OnInit must run first, because it collects the layer
 * containers that other methods use. A panel's first opening puts its name into _loading and
 * starts a load; Loaded then takes the name out, sets the panel up and registers it in AllPanels,
 * where later openings find it. While a name is in _loading, OpenPanel and ClosePanel just change
 * the pending request. References in AllPanels can go empty when a panel's object is destroyed
 * elsewhere, so they are checked before use.
 */
#include "game/ui/UIManager.h"
#include "game/flow/Logger.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/data/GameDataAdapter.h"
#include "game/ui/UIConfig.h"

#include <cmath>

namespace game {

// Publishes this manager as the instance that UIBase::OnDelete uses. A missing container is logged
// and left empty: its panels then go directly under the manager, and size queries on it give 0.
void UIManager::OnInit() {
    _instance = engine::Ref<UIManager>(this);
    if (engine::GameObject* camera = GetWorld().Find("UICamera")) {
        UICamera = engine::Ref<engine::Camera>(camera->GetComponent<engine::Camera>());
    }
    // The position here is the Layer number of a UIInfo: Layer 3 means "UILayer4".
    static constexpr std::array<std::string_view, 4> names{"UILayer1", "UILayer2", "UILayer3", "UILayer4"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        engine::Transform* layer = GetTransform().Find(names[i]);
        if (layer == nullptr) {
            game::Logger::LogError("UIManager: no layer container '{}'", names[i]);
            continue;
        }
        UILayers[i] = engine::Ref<engine::GameObject>(&layer->GetGameObject());
        UILayerRects[i] = engine::Ref<engine::ui::RectTransform>(
            layer->GetGameObject().GetComponent<engine::ui::RectTransform>());
    }
}

// A loaded panel is opened again without OnInit. Otherwise the name must be in the registry, and
// callers cannot count on the panel being there right after this call.
void UIManager::OpenPanel(std::string_view panelName, const PanelArgs& objs) {
    if (auto found = AllPanels.find(panelName); found != AllPanels.end()) {
        if (UIBase* panel = found->second.Get()) {
            panel->OnOpen(objs);
            panel->OnUpdateText();
            if (onPanelopen) {
                onPanelopen(std::string(panelName));
            }
            return;
        }
        AllPanels.erase(found);  // destroyed behind our back: load it again
    }
    const auto& infos = UIConfig::UIInfos();
    const auto info = infos.find(panelName);
    if (info == infos.end()) {
        game::Logger::LogError("UIConfig not contain panelName={}", panelName);
        return;
    }
    if (auto loading = _loading.find(panelName); loading != _loading.end()) {
        // The latest arguments win, and a close asked for during the load is taken back.
        loading->second = {true, objs};  // one copy: the load under way opens it
        return;
    }
    // Recorded before the load starts, because Loaded reads it and the failure paths erase it.
    _loading.emplace(std::string(panelName), Pending{true, objs});
    InitPanel(info->second);
}

void UIManager::InitPanel(const UIInfo& info) {
    engine::Resources* resources = GetWorld().GetServices().resources;
    if (resources == nullptr) {
        game::Logger::LogError("UIManager: no resources to load '{}' from", info.Name);
        // A leftover entry would make later OpenPanel calls wait for a load that is not running.
        _loading.erase(info.Name);
        return;
    }
    // The manager may be gone when the load finishes, so the callback looks it up again.
    const engine::Ref<UIManager> self(this);
    resources->LoadAsync<engine::Prefab>(
        std::string(UIConfig::UIPath) + info.Name, [self, info](std::shared_ptr<engine::Prefab> prefab) {
            UIManager* manager = self.Get();
            if (manager == nullptr) {
                return;
            }
            if (!prefab) {
                game::Logger::LogError("UIManager: no template '{}{}'", UIConfig::UIPath, info.Name);
                manager->_loading.erase(info.Name);
                return;
            }
            engine::Transform* layer =
                manager->UILayers[static_cast<std::size_t>(info.Layer)]
                    ? &manager->UILayers[static_cast<std::size_t>(info.Layer)]->GetTransform()
                    : &manager->GetTransform();
            engine::GameObject* copy = engine::Instantiate(*prefab, manager->GetWorld(), layer);
            if (copy == nullptr) {
                manager->_loading.erase(info.Name);
                return;
            }
            manager->Loaded(info, *copy);
        });
}

void UIManager::Loaded(const UIInfo& info, engine::GameObject& copy) {
    const Pending pending = _loading[info.Name];
    _loading.erase(info.Name);
    // The panel registered first stays, and the later copy is dropped.
    if (AllPanels.contains(info.Name)) {
        GetWorld().Destroy(copy);
        return;
    }
    copy.SetName(info.Name);
    copy.GetTransform().SetLocalPose(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f));
    if (auto* rect = copy.GetComponent<engine::ui::RectTransform>()) {
        rect->SetAnchoredPosition({0.0f, 0.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
    }
    UIBase* panel = copy.GetComponent<UIBase>();
    if (panel == nullptr) {
        // A template without a panel component gets the class named like the panel.
        if (engine::TypeRegistry::Global().Find(info.Name) != nullptr) {
            // The cast gives null when the class is not a UIBase, and the check below then rejects
            // the template.
            panel = dynamic_cast<UIBase*>(copy.AddComponent(info.Name));
        }
    }
    if (panel == nullptr) {
        game::Logger::LogError("UIManager: the template '{}' has no panel class", info.Name);
        GetWorld().Destroy(copy);
        return;
    }
    panel->PanelName = info.Name;
    panel->OnInit();
    if (pending.open) {
        panel->OnOpen(pending.objs);
        panel->OnUpdateText();
    } else {
        // Closed while loading: the panel is initialised and registered but stays hidden, and
        // neither OnOpen nor OnClose runs.
        copy.SetActive(false);
    }
    AllPanels[info.Name] = engine::Ref<UIBase>(panel);
    // The count holds the sibling index of the last panel in the layer. The first panel gets 0,
    // the second 1; DeletePanel takes one off, so after deleting one of the two the next panel
    // gets 1 again.
    auto [count, added] = AllLayerCount.try_emplace(info.Layer, 0);
    if (!added) {
        ++count->second;
    }
    panel->Setlayer(count->second);
    if (pending.open && onPanelopen) {
        onPanelopen(panel->PanelName);
    }
    if (!pending.open && onPanelclose) {
        onPanelclose(panel->PanelName);
    }
}

// Closing keeps the panel in AllPanels, so the next OpenPanel shows it without a load. Unknown or
// destroyed panels are ignored, and onPanelclose does not run for them.
void UIManager::ClosePanel(std::string_view panel) {
    if (auto loading = _loading.find(panel); loading != _loading.end()) {
        loading->second.open = false;  // closes once it is in
        return;
    }
    const auto found = AllPanels.find(panel);
    if (found == AllPanels.end() || !found->second) {
        return;
    }
    found->second->OnClose();
    if (onPanelclose) {
        onPanelclose(std::string(panel));
    }
}

// opennNew is passed on to onPaneldelete; nothing is opened here. The callback runs after the
// entry is erased, so a listener that opens the same name starts a new load.
void UIManager::DeletePanel(std::string_view panel, bool opennNew) {
    const auto found = AllPanels.find(panel);
    if (found == AllPanels.end()) {
        return;
    }
    if (UIBase* base = found->second.Get()) {
        GetWorld().Destroy(base->GetGameObject());
    }
    // Copied before the erase, because the view could point at the map's own key.
    const std::string name(panel);
    AllPanels.erase(found);
    if (onPaneldelete) {
        onPaneldelete(name, opennNew);
    }
    const auto& infos = UIConfig::UIInfos();
    if (auto info = infos.find(name); info != infos.end()) {
        if (auto count = AllLayerCount.find(info->second.Layer); count != AllLayerCount.end()) {
            --count->second;
        }
    }
}

bool UIManager::IsInUI() const {
    engine::ui::UISystem* ui = GetWorld().GetServices().ui;
    return ui != nullptr && ui->IsPointerOverUI();
}

UIBase* UIManager::GetPanelTrans(std::string_view panelName) const {
    const auto found = AllPanels.find(panelName);
    return found != AllPanels.end() ? found->second.Get() : nullptr;
}

// One slot per event: adding a callback replaces the one before, and removing clears it.
void UIManager::AddOpenCall(NameCall call) {
    onPanelopen = std::move(call);
}
void UIManager::RemoveOpenCall() {
    onPanelopen = nullptr;
}
void UIManager::AddCloseCall(NameCall call) {
    onPanelclose = std::move(call);
}
void UIManager::RemoveCloseCall() {
    onPanelclose = nullptr;
}
void UIManager::AddDeleteCall(DeleteCall call) {
    onPaneldelete = std::move(call);
}
void UIManager::RemoveDeleteCall() {
    onPaneldelete = nullptr;
}

// Calls OnClose directly on each live panel, also on hidden ones and on the one about to open, and
// without onPanelclose. Panels still loading keep their pending request. An OnClose override must
// not add or remove panels, because the map is being walked.
void UIManager::OpenOne(std::string_view panelName) {
    for (auto& [name, panel] : AllPanels) {
        if (UIBase* base = panel.Get()) {
            base->OnClose();
        }
    }
    OpenPanel(panelName, {});
}

void UIManager::UpdateText() {
    for (auto& [name, panel] : AllPanels) {
        if (UIBase* base = panel.Get()) {
            base->OnUpdateText();
        }
    }
}

// Leaves out the main panel and asks for the panel's own switch. With main and store open and
// start loaded but hidden, this gives 1, while GetActiveCount gives 3, because it counts a loaded
// start panel even when hidden.
int UIManager::GetActivePanelCount() const {
    int count = 0;
    for (const auto& [name, panel] : AllPanels) {
        if (name != "UIMainPanel" && panel && panel->GetGameObject().ActiveSelf()) {
            ++count;
        }
    }
    return count;
}

int UIManager::GetActiveCount() const {
    int count = 0;
    for (const auto& [name, panel] : AllPanels) {
        if (panel && (panel->GetGameObject().ActiveInHierarchy() || name == "UIStartPanel")) {
            ++count;
        }
    }
    return count;
}

// The 1 x 1 fallback keeps the divisions in callers defined when there is no UI system.
glm::ivec2 UIManager::Screen() const {
    engine::ui::UISystem* ui = GetWorld().GetServices().ui;
    return ui != nullptr ? ui->ScreenSize() : glm::ivec2(1, 1);
}

float UIManager::ScreenPixToUiHeight(int layer, float pixHeight) const {
    const auto* rect =
        layer >= 0 && layer < 4 ? UILayerRects[static_cast<std::size_t>(layer)].Get() : nullptr;
    const glm::ivec2 screen = Screen();
    // 192 pixels on a screen 1920 high are a tenth of it; in a layer 1280 high that gives 128.
    return rect != nullptr && screen.y > 0 ? pixHeight / static_cast<float>(screen.y) * rect->Size().y : 0.0f;
}

glm::vec2 UIManager::WoldPosToRectTransformPos(const glm::vec3& worldPos,
                                               const engine::ui::RectTransform& rectTransform) const {
    // The interface's world space is the screen: a camera's view turns the point into pixels first.
    glm::vec2 screenPoint(worldPos.x, worldPos.y);
    if (const engine::Camera* camera = UICamera.Get(); camera != nullptr && camera->Enabled()) {
        const glm::vec3 viewport = camera->WorldToViewportPoint(worldPos);
        const glm::ivec2 screen = Screen();
        // Viewport (0.5, 0.5) on a 1080 x 1920 screen becomes pixel (540, 960).
        screenPoint = {viewport.x * static_cast<float>(screen.x), viewport.y * static_cast<float>(screen.y)};
    }
    return rectTransform.ScreenPointToLocalPoint(screenPoint).value_or(glm::vec2(0.0f));
}

bool UIManager::IsNormalScreen() const {
    const glm::ivec2 screen = Screen();
    // Whole-number division: 1080 x 2159 gives 1 and is normal, 1080 x 2160 gives 2 and is not.
    return screen.x > 0 && screen.y / screen.x < 2;
}

bool UIManager::IsIpadScreen() const {
    const glm::ivec2 screen = Screen();
    return screen.y > 0 &&
           std::abs(static_cast<float>(screen.x) / static_cast<float>(screen.y) - 1.3333334f) <= 0.1f;
}

glm::vec2 UIManager::GetCurSize() const {
    return UILayerRects[0] ? UILayerRects[0]->Size() : glm::vec2(0.0f);
}

// The old effect goes before the new one is loaded, so a failed load leaves no effect.
void UIManager::LoadBgEffect(std::string_view eftName) {
    if (engine::GameObject* effect = EffectGo.Get()) {
        GetWorld().Destroy(*effect);
    }
    EffectGo = nullptr;
    engine::Resources* resources = GetWorld().GetServices().resources;
    if (resources == nullptr) {
        return;
    }
    const engine::Ref<UIManager> self(this);
    resources->LoadAsync<engine::Prefab>(
        "Effects/" + std::string(eftName),
        [self, name = std::string(eftName)](std::shared_ptr<engine::Prefab> prefab) {
            UIManager* manager = self.Get();
            if (manager == nullptr || !prefab) {
                return;
            }
            engine::GameObject* copy =
                engine::Instantiate(*prefab, manager->GetWorld(), manager->EffectTr.Get());
            if (copy == nullptr) {
                return;
            }
            copy->SetName(name);
            copy->GetTransform().SetLocalPose(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                              glm::vec3(1.0f));
            manager->EffectGo = engine::Ref<engine::GameObject>(copy);
        });
}

// Undoes the end state of SetLogoState, an inactive group with alpha 0. The group is shown even
// when the texture cannot be loaded.
void UIManager::InitLogo() {
    engine::Resources* resources = GetWorld().GetServices().resources;
    if (engine::ui::RawImage* logo = LogoImg.Get(); logo != nullptr && resources != nullptr) {
        logo->SetTexture(resources->Load<engine::Texture>(std::string(UIConfig::UITexturePath) + "logo_en"));
    }
    if (engine::ui::CanvasGroup* group = LogoGroup.Get()) {
        group->GetGameObject().SetActive(true);
        group->SetAlpha(1.0f);
    }
}

void UIManager::SetLogoState() {
    engine::ui::CanvasGroup* group = LogoGroup.Get();
    engine::TweenManager* tweens = GetWorld().GetServices().tweens;
    if (group == nullptr || tweens == nullptr) {
        return;
    }
    engine::Transform* logo =
        group->GetTransform().ChildCount() > 0 ? group->GetTransform().GetChild(0) : nullptr;
    const engine::Ref<engine::ui::CanvasGroup> ref(group);
    const engine::Ref<engine::Transform> logoRef(logo);
    auto sequence = tweens->NewSequence();
    // Reduced motion: the logo fades out where it stands instead of zooming at the player.
    if (logo != nullptr && !GameDataAdapter::IsReducedMotion()) {
        sequence.Append(tweens->Scale(*logo, logo->LocalScale() * 3.0f, 1.0f));
    }
    auto fade = tweens->Fade(
        engine::Ref<engine::GameObject>(&group->GetGameObject()), [ref] { return ref ? ref->Alpha() : 0.0f; },
        [ref](float alpha) {
            if (ref) {
                ref->SetAlpha(alpha);
            }
        },
        0.0f, 1.0f);
    // Hidden and set back to scale 1, so that the next InitLogo starts with a logo of normal size.
    // Both references are checked again, because the objects can disappear during the second the
    // fade takes.
    fade.OnComplete([ref, logoRef] {
        if (ref) {
            ref->GetGameObject().SetActive(false);
        }
        if (logoRef) {
            logoRef->SetLocalScale(glm::vec3(1.0f));
        }
    });
    // At time 0 the fade runs alongside the zoom; appended, it would start after it and the whole
    // would take 2 s.
    sequence.Insert(0.0f, fade);
}

void UIManager::OnDataLoadEnd() {
    for (auto& [name, panel] : AllPanels) {
        if (UIBase* base = panel.Get()) {
            base->PanelName = name;
            base->OnInit();
        }
    }
    SetLogoState();
}

void UIManager::OnGuideEnd(const std::string& data) {
    (void)data;
    DeletePanel("UIGuidePanel", false);
}

void UIManager::PlaceFinger() {
    engine::ui::RectTransform* finger = Finger.Get();
    engine::ui::RectTransform* frame = UILayerRects[3].Get();
    const engine::PointerInput* input = GetWorld().GetServices().input;
    if (finger == nullptr || frame == nullptr || input == nullptr) {
        return;
    }
    // Screen pixels become a point local to the fourth layer; when that fails, the finger keeps
    // its last position.
    if (auto local = frame->ScreenPointToLocalPoint(input->Position())) {
        finger->SetAnchoredPosition(*local);
    }
}

void UIManager::Update() {
    if (!GameDataAdapter::IsHide) {
        return;
    }
    const engine::PointerInput* input = GetWorld().GetServices().input;
    engine::ui::RectTransform* finger = Finger.Get();
    if (input == nullptr || finger == nullptr) {
        return;
    }
    // Placed in the same frame it is shown, so the finger does not appear at the spot of the last
    // touch.
    if (input->Pressed()) {
        finger->GetGameObject().SetActive(true);
        PlaceFinger();
    } else if (input->Held()) {
        PlaceFinger();
    }
    // Checked apart from the press, so a press and release within one frame ends hidden.
    if (input->Released()) {
        finger->GetGameObject().SetActive(false);
    }
}

void UIManager::ReadFields(engine::FieldReader& reader) {
    reader.Read("GameBgImg", GameBgImg);
    reader.Read("EffectTr", EffectTr);
    reader.Read("LogoGroup", LogoGroup);
    reader.Read("LogoImg", LogoImg);
    reader.Read("Finger", Finger);
}

void UIManager::OnDestroy() {
    // Another manager may have taken the slot in its OnInit; the older one must not clear it.
    if (_instance.Get() == this) {
        _instance = nullptr;
    }
}

}  // namespace game
