#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIInfo.h"

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
namespace ui {
class CanvasGroup;
class RawImage;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace game {

/// Owns the interface of the main scene: four layer containers ("UILayer1" .. "UILayer4", drawn in
/// that order), the interface camera, and the panels, opened and closed by name. A panel's template
/// ("UI/Prefabs/" + name) is loaded on its first open, copied into its layer and initialised; later
/// opens show it again.
///
/// Two cases the registry alone leaves open are settled so: opens of a panel whose template is still
/// loading make no second copy (the one copy opens once it is in, with the latest arguments), and a
/// close of a panel still loading takes effect when it is in (it is initialised and stays hidden;
/// a later open shows it). A close of a panel neither loaded nor loading does nothing.
class UIManager final : public engine::Component {
public:
    using NameCall = std::function<void(const std::string&)>;
    using DeleteCall = std::function<void(const std::string&, bool)>;

    /// The manager registered by `OnInit`, or null.
    [[nodiscard]] static UIManager* Instance() { return _instance.Get(); }

    std::array<engine::Ref<engine::GameObject>, 4> UILayers;
    std::array<engine::Ref<engine::ui::RectTransform>, 4> UILayerRects;
    engine::Ref<engine::Camera> UICamera;
    engine::Ref<engine::ui::RawImage> GameBgImg;
    engine::Ref<engine::Transform> EffectTr;
    engine::Ref<engine::GameObject> EffectGo;
    engine::Ref<engine::ui::CanvasGroup> LogoGroup;
    engine::Ref<engine::ui::RawImage> LogoImg;
    engine::Ref<engine::ui::RectTransform> Finger;
    std::map<std::string, engine::Ref<UIBase>, std::less<>> AllPanels;
    std::map<int, int> AllLayerCount;

    /// Registers the manager and binds the layers and the camera. Before any `OpenPanel`.
    void OnInit();
    void OpenPanel(std::string_view panelName, const PanelArgs& objs = {});
    void ClosePanel(std::string_view panel);
    void DeletePanel(std::string_view panel, bool opennNew);
    /// True when the pointer is over any element of the interface.
    [[nodiscard]] bool IsInUI() const;
    [[nodiscard]] UIBase* GetPanelTrans(std::string_view panelName) const;
    /// True while the template of `panelName` is being loaded.
    [[nodiscard]] bool IsLoading(std::string_view panelName) const { return _loading.contains(panelName); }

    void AddOpenCall(NameCall call);
    void RemoveOpenCall();
    void AddCloseCall(NameCall call);
    void RemoveCloseCall();
    void AddDeleteCall(DeleteCall call);
    void RemoveDeleteCall();

    void OpenOne(std::string_view panelName);
    void UpdateText();
    [[nodiscard]] int GetActivePanelCount() const;
    [[nodiscard]] int GetActiveCount() const;
    [[nodiscard]] float ScreenPixToUiHeight(int layer, float pixHeight) const;
    /// A world point seen by the interface camera, as a point of `rectTransform`'s plane.
    [[nodiscard]] glm::vec2 WoldPosToRectTransformPos(const glm::vec3& worldPos,
                                                      const engine::ui::RectTransform& rectTransform) const;
    [[nodiscard]] bool IsNormalScreen() const;
    [[nodiscard]] bool IsIpadScreen() const;
    [[nodiscard]] glm::vec2 GetCurSize() const;
    void LoadBgEffect(std::string_view eftName);
    void InitLogo();
    void SetLogoState();
    void OnDataLoadEnd();
    void OnGuideEnd(const std::string& data);
    void AdaptationIpad() {}
    void OnAdsVideoLoadSucess(const std::string& data) { (void)data; }

    void ReadFields(engine::FieldReader& reader) override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Pending {
        bool open = true;
        PanelArgs objs;
    };

    void InitPanel(const UIInfo& info);
    void Loaded(const UIInfo& info, engine::GameObject& copy);
    void PlaceFinger();
    [[nodiscard]] glm::ivec2 Screen() const;

    static inline engine::Ref<UIManager> _instance;
    NameCall onPanelopen;
    NameCall onPanelclose;
    DeleteCall onPaneldelete;
    std::map<std::string, Pending, std::less<>> _loading;
};

}  // namespace game
