/*
 * Connects the game to the local interactive-ad service through static functions and callbacks.
 * Init registers the callbacks and starts the service; its initialized event requests two icons,
 * and the icon events keep one shared readiness flag that OpenInteractive checks. Closing the
 * offer wall queries the reward, and the payout event turns the units into coins through
 * CoinsForPayout and adds them to the player's data.
 */
#include "game/sdk/InteractiveSDKMgr.h"
#include "game/flow/Logger.h"

#include <charconv>

#include "game/data/BasicConfigMgr.h"
#include "game/data/GameDataAdapter.h"
#include "game/sdk/SdkSettings.h"
#include "game/sdk/local/LocalInteractiveSdk.h"

namespace game {

void InteractiveSDKMgr::Init() {
    // Registered before the service starts, so that events raised during start-up already find
    // their handlers. A repeated call renews the callbacks but does not start the service a second
    // time.
    LocalInteractiveSdk::SetCallbacks({
        .onInitialized = &InteractiveSDKMgr::OnInitialized,
        .onIconLoaded = &InteractiveSDKMgr::OnIconLoaded,
        .onIconLoadFailed = &InteractiveSDKMgr::OnIconLoadFailed,
        .onOfferWallClosed = &InteractiveSDKMgr::OnOfferWallClosed,
        .onPayout = &InteractiveSDKMgr::OnPayout,
        .onOther = [](std::string_view description) { Logger::Log("InteractiveSDK: {}", description); },
    });
    if (LocalInteractiveSdk::IsInitialized()) {
        return;
    }
    const auto& gameKey = SdkSettings::Current().interactiveGameKey;
    LocalInteractiveSdk::SetKeyValue(kAppKeyEntry, gameKey);
    LocalInteractiveSdk::Init(gameKey);
}

void InteractiveSDKMgr::LoadIcon() {
    LocalInteractiveSdk::LoadIcon(SdkSettings::Current().iconPlacement);
}

void InteractiveSDKMgr::OpenInteractive() {
    // Each call takes one step: start the service, request the icon, or open the ad. A call that
    // has to do one of the first two opens nothing itself.
    if (!LocalInteractiveSdk::IsInitialized()) {
        Init();
        return;
    }
    if (!_isIconReady) {
        LoadIcon();
        return;
    }
    LocalInteractiveSdk::OpenInteractive(SdkSettings::Current().iconPlacement);
}

void InteractiveSDKMgr::OpenOfferWall() {
    const auto& placement = SdkSettings::Current().offerWallPlacement;
    if (LocalInteractiveSdk::IsOfferWallReady(placement)) {
        LocalInteractiveSdk::OpenOfferWall(placement);
    }
}

void InteractiveSDKMgr::SetScreenSize(float width, float height) {
    _screenWidth = width;
    _screenHeight = height;
}

std::optional<int> InteractiveSDKMgr::CoinsForPayout(int rewards) {
    const auto row = BasicConfigMgr::GetDataItemById("1");
    int divisor = 0;
    if (row) {
        const std::string& text = row->Param;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), divisor);
        // The whole text must be a number: "100" passes, while "100x" stops early and an empty or
        // out-of-range text reports an error. These end as 0 and are refused below, which also
        // rules out a division by zero.
        if (error != std::errc() || end != text.data() + text.size()) {
            divisor = 0;
        }
    }
    if (divisor <= 0) {
        Logger::LogError(
            "InteractiveSDK: BasicConfig row \"1\" has no positive payout divisor; {} units "
            "not paid out",
            rewards);
        return std::nullopt;
    }
    // Integer division drops the remainder: with a divisor of 100, 250 units give 2 coins and 99
    // give 0.
    return rewards / divisor;
}

void InteractiveSDKMgr::ResetForTests() {
    _isIconReady = false;
    _screenWidth = 1280.0f;
    _screenHeight = 720.0f;
}

void InteractiveSDKMgr::OnInitialized() {
    const auto& settings = SdkSettings::Current();
    LocalInteractiveSdk::LoadIcon(settings.iconPlacement);
    LocalInteractiveSdk::LoadIcon(settings.bannerIconPlacement);
}

void InteractiveSDKMgr::OnIconLoaded(const std::string& placement) {
    _isIconReady = true;
    const auto& banner = SdkSettings::Current().bannerIconPlacement;
    if (!banner.empty() && placement == banner) {
        // At the default size the icon's top lies at 720 - 100 = 620 and it spans the full 1280
        // pixels. The size is read at this moment, so SetScreenSize has to come before the icon
        // loads.
        LocalInteractiveSdk::ShowIcon(placement,
                                      {0.0f, _screenHeight - kBannerHeight, _screenWidth, kBannerHeight});
    }
}

void InteractiveSDKMgr::OnIconLoadFailed(const std::string& /*placement*/) {
    _isIconReady = false;
    LoadIcon();
}

void InteractiveSDKMgr::OnOfferWallClosed() {
    LocalInteractiveSdk::QueryReward();
}

void InteractiveSDKMgr::OnPayout(int rewards) {
    Logger::Log("InteractiveSDK: payout of {} units", rewards);
    if (!GameDataAdapter::IsLoaded()) {
        Logger::LogError(
            "InteractiveSDK: a payout of {} units arrived before the player's progress is "
            "loaded; it is not paid out",
            rewards);
        return;
    }
    const auto coins = CoinsForPayout(rewards);
    if (!coins) {
        return;
    }
    // Tests the coins, not the units: at a divisor of 100, -250 units give -2 and stop here, while
    // -50 round to 0 and change nothing.
    if (*coins < 0) {
        Logger::LogWarning("InteractiveSDK: a payout of {} units takes no coins away", rewards);
        return;
    }
    GameDataAdapter::AddCoin(*coins);
}

}  // namespace game
