/*
 * Routes the ad bar's button clicks to handlers that show an ad, open the store or the privacy
 * page, or send analytics events. ReadFields has to fill the button references before Start, which
 * binds only those that resolve. The store hook is static and shared by all instances, while the
 * URL opener belongs to each instance.
 */
#include "game/sdk/InteractiveSDKObj.h"
#include "game/flow/Logger.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/sdk/SdkSettings.h"
#include "game/sdk/local/GameAnalytics.h"
#include "game/sdk/local/LocalIconAdSdk.h"

namespace game {

void InteractiveSDKObj::ReadFields(engine::FieldReader& reader) {
    reader.Read("StoreButton", StoreButton);
    reader.Read("FloatAdButton", FloatAdButton);
    reader.Read("OfferWallButton", OfferWallButton);
    reader.Read("BannerButton", BannerButton);
    reader.Read("PrivaButton", PrivaButton);
}

void InteractiveSDKObj::Start() {
    // Takes the handler as a member-function pointer, so that all five bindings share one null
    // check.
    const auto bind = [this](const engine::Ref<engine::ui::Button>& button,
                             void (InteractiveSDKObj::*handler)()) {
        if (engine::ui::Button* target = button.Get()) {
            target->OnClick().AddListener([this, handler] { (this->*handler)(); });
        }
    };
    bind(StoreButton, &InteractiveSDKObj::OpenStore);
    bind(FloatAdButton, &InteractiveSDKObj::ShowFloatAd);
    bind(OfferWallButton, &InteractiveSDKObj::ShowOfferWall);
    bind(BannerButton, &InteractiveSDKObj::ShowBannerAd);
    bind(PrivaButton, &InteractiveSDKObj::OpenPriva);
}

void InteractiveSDKObj::ShowFloatAd() {
    // The event is sent only after Show succeeds, so clicks that bring up no ad are not counted.
    if (LocalIconAdSdk::IsReady() && LocalIconAdSdk::Show()) {
        GameAnalytics::NewDesignEvent("Click_interactiveAds");
    }
}

void InteractiveSDKObj::ShowOfferWall() {
    GameAnalytics::NewDesignEvent("Click_integrationWall");
}

void InteractiveSDKObj::OpenStore() {
    if (_openStorePanel) {
        _openStorePanel();
    } else {
        Logger::LogWarning("InteractiveSDKObj: no store panel to open yet");
    }
    // Sent whether or not a hook was there to open the panel.
    GameAnalytics::NewDesignEvent("Click_Store");
}

void InteractiveSDKObj::OpenPriva() {
    const auto& url = SdkSettings::Current().privacyPolicyUrl;
    if (url.empty()) {
        Logger::LogError("InteractiveSDKObj: no privacy-policy address in the settings");
        return;
    }
    // Created on first use, so an opener given earlier through SetUrlOpener is kept.
    if (!_urlOpener) {
        _urlOpener.emplace();
    }
    (void)_urlOpener->OpenUrl(url);  // a refusal or launch failure logs itself
}

void InteractiveSDKObj::SetOpenStorePanelHook(std::function<void()> openStorePanel) {
    _openStorePanel = std::move(openStorePanel);
}

}  // namespace game
