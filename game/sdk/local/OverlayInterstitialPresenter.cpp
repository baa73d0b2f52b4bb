#include "game/sdk/local/OverlayInterstitialPresenter.h"
#include "game/flow/Logger.h"

#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Overlay2D.h"
#include "game/sdk/InterstitialAd.h"
#include "game/sdk/local/LocalMediationSdk.h"

namespace game {

bool OverlayInterstitialPresenter::Present(const InterstitialAd& ad, std::function<void()> onClosed) {
    const auto& services = GetWorld().GetServices();
    if (services.overlay == nullptr || Showing() || !IsActiveAndEnabled()) {
        return false;
    }
    _onClosed = std::move(onClosed);
    _details = ad.Details();
    _shownAt = GetWorld().GetTime().UnscaledTime();
    _shownFrame = GetWorld().GetTime().FrameCount();
    Logger::Log("Interstitial shown: {}", _details);
    return true;
}

void OverlayInterstitialPresenter::LateUpdate() {
    if (!Showing()) {
        return;
    }
    auto& world = GetWorld();
    const auto& services = world.GetServices();
    // The press that opened the ad is not the one that closes it.
    const bool pressed = services.input != nullptr && services.input->Pressed() &&
                         world.GetTime().FrameCount() > _shownFrame;
    if (pressed || world.GetTime().UnscaledTime() - _shownAt >= kShowSeconds) {
        Close();
        return;
    }
    if (services.overlay == nullptr) {
        return;
    }
    const auto width = static_cast<float>(services.screenWidth);
    const auto height = static_cast<float>(services.screenHeight);
    auto& overlay = *services.overlay;
    overlay.DrawRect({0, 0}, {width, height}, {0.06f, 0.07f, 0.12f, 0.94f});
    overlay.DrawRect({width * 0.08f, height * 0.3f}, {width * 0.84f, height * 0.3f}, {0.98f, 0.78f, 0.2f, 1.0f});
    overlay.DrawText({width * 0.14f, height * 0.36f}, "Advertisement", height * 0.05f, {0.1f, 0.1f, 0.15f, 1.0f});
    overlay.DrawText({width * 0.14f, height * 0.46f}, _details, height * 0.022f, {0.15f, 0.15f, 0.2f, 1.0f});
    overlay.DrawText({width * 0.14f, height * 0.68f}, "Click to close", height * 0.03f, {0.9f, 0.9f, 0.95f, 1.0f});
}

void OverlayInterstitialPresenter::Close() {
    auto closed = std::move(_onClosed);
    _onClosed = nullptr;
    Logger::Log("Interstitial closed");
    if (closed) {
        closed();
    }
}

void OverlayInterstitialPresenter::OnDestroy() {
    LocalMediationSdk::SetPresenter(nullptr);
    if (Showing()) {
        Close();  // the ad cannot outlive its overlay: report it closed
    }
}

}  // namespace game
