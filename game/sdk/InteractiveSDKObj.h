#pragma once

#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/UrlOpener.h"

namespace engine::ui {
class Button;
}

namespace game {

/// The handlers of the ad bar's buttons in the main scene. The scene names the buttons
/// ("StoreButton", "FloatAdButton", "OfferWallButton", "BannerButton", "PrivaButton"); each one's
/// click is bound to its handler when the component starts. A button left out is simply not bound.
class InteractiveSDKObj : public engine::Component {
public:
    static constexpr const char* kStorePanel = "UIStorePanel";

    void ShowFloatAd();
    void ShowBannerAd() {}
    void ShowOfferWall();
    /// Sends "Click_Store" and opens the store panel through the hook (reported while none is set).
    void OpenStore();
    /// Opens the privacy-policy page of the settings in the browser; only http and https addresses.
    void OpenPriva();

    /// How the store panel is opened (UIManager.OpenPanel("UIStorePanel")); set once the panel exists.
    static void SetOpenStorePanelHook(std::function<void()> openStorePanel);
    /// Replaces the browser launcher; for tests.
    void SetUrlOpener(engine::UrlOpener opener) { _urlOpener = std::move(opener); }

    void ReadFields(engine::FieldReader& reader) override;
    void Start() override;

    engine::Ref<engine::ui::Button> StoreButton;
    engine::Ref<engine::ui::Button> FloatAdButton;
    engine::Ref<engine::ui::Button> OfferWallButton;
    engine::Ref<engine::ui::Button> BannerButton;
    engine::Ref<engine::ui::Button> PrivaButton;

private:
    static inline std::function<void()> _openStorePanel;
    std::optional<engine::UrlOpener> _urlOpener;
};

}  // namespace game
