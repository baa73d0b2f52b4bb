#pragma once

#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/platform/UrlOpener.h"

namespace game {

/// The handlers of the ad bar's buttons in the main scene.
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

private:
    static inline std::function<void()> _openStorePanel;
    std::optional<engine::UrlOpener> _urlOpener;
};

}  // namespace game
