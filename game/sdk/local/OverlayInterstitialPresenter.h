#pragma once

#include "engine/core/Component.h"
#include "game/sdk/IInterstitialPresenter.h"

#include <functional>
#include <string>

namespace game {

/// Shows an interstitial in the window as a full-screen overlay on the 2D layer. It closes on a
/// press of the pointer or after `kShowSeconds` of real time, whatever the time scale.
class OverlayInterstitialPresenter final : public engine::Component, public IInterstitialPresenter {
public:
    static constexpr float kShowSeconds = 4.0f;

    bool Present(const InterstitialAd& ad, std::function<void()> onClosed) override;
    [[nodiscard]] bool Showing() const { return static_cast<bool>(_onClosed); }

    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Close();

    std::function<void()> _onClosed;
    std::string _details;
    double _shownAt = 0.0;
    std::int64_t _shownFrame = 0;
};

}  // namespace game
