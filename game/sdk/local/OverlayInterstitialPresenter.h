#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/sdk/IInterstitialPresenter.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine::ui {
class Text;
}

namespace game {

/// Shows an interstitial in the window as a full-screen interface canvas above every other one. It
/// closes on a press of the pointer or after `kShowSeconds` of real time, whatever the time scale.
/// The ad takes the pointer: the press that closes it reaches nothing below, and the screen stays
/// blocked (clear) until that press is released, so its release clicks nothing either.
class OverlayInterstitialPresenter final : public engine::Component, public IInterstitialPresenter {
public:
    static constexpr float kShowSeconds = 4.0f;
    /// Above every canvas of the game.
    static constexpr int kSortingOrder = 30000;

    bool Present(const InterstitialAd& ad, std::function<void()> onClosed) override;
    [[nodiscard]] bool Showing() const { return static_cast<bool>(_onClosed); }
    /// True while the ad, or the press that closed it, holds the pointer.
    [[nodiscard]] bool Blocking() const { return _blocker && _blocker->ActiveSelf(); }

    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Build();
    void Close();

    std::function<void()> _onClosed;
    std::string _details;
    double _shownAt = 0.0;
    std::int64_t _shownFrame = 0;
    engine::Ref<engine::GameObject> _blocker;  // the canvas; its backdrop takes the pointer
    engine::Ref<engine::GameObject> _content;  // what the ad shows
    engine::Ref<engine::ui::Text> _detailsText;
};

}  // namespace game
