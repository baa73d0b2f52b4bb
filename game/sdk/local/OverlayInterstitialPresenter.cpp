/*
 * Shows an interstitial as a full-screen canvas built on first use and then switched on and off.
 * Present stores the close callback, and that stored callback is what marks the ad as showing.
 * LateUpdate watches for a press or the time limit and calls Close, which hides the content and
 * reports back. The canvas itself can stay active after that, to hold the pointer until the
 * closing press is released. Destroying the component detaches it from the mediation service and
 * closes an open ad.
 */
#include "game/sdk/local/OverlayInterstitialPresenter.h"
#include "game/flow/Logger.h"

#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/sdk/InterstitialAd.h"
#include "game/sdk/local/LocalMediationSdk.h"

namespace game {
namespace {

// Anchors are fractions of the parent, and with zero offsets the box fills exactly the area
// between them. The card's 0.08 to 0.92 by 0.4 to 0.7 covers 84% of the width and 30% of the
// height.
engine::GameObject& AddBox(engine::World& world, const char* name, engine::Transform& parent,
                           glm::vec2 anchorMin, glm::vec2 anchorMax) {
    engine::GameObject& object = world.CreateObject(name, &parent);
    object.AddComponent<engine::ui::RectTransform>().Set(anchorMin, anchorMax, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return object;
}

engine::ui::Text& AddLabel(engine::World& world, const char* name, engine::Transform& parent,
                           glm::vec2 anchorMin, glm::vec2 anchorMax, const std::string& value, int size,
                           const engine::Color& color) {
    auto& text = AddBox(world, name, parent, anchorMin, anchorMax).AddComponent<engine::ui::Text>();
    text.SetText(value);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    // Labels let the pointer through, so the images behind them take it.
    text.SetRaycastTarget(false);
    return text;
}

}  // namespace

void OverlayInterstitialPresenter::Build() {
    auto& world = GetWorld();
    engine::GameObject& root = world.CreateObject("[Interstitial]", &GetTransform());
    root.AddComponent<engine::ui::Canvas>().SetSortingOrder(kSortingOrder);
    engine::GameObject& backdrop = AddBox(world, "Backdrop", root.GetTransform(), {0, 0}, {1, 1});
    // Alpha 0 keeps the backdrop invisible. It is the parent of Content, so it can go on catching
    // the pointer after Content has been hidden.
    backdrop.AddComponent<engine::ui::Image>().SetColor({0.06f, 0.07f, 0.12f, 0.0f});
    engine::GameObject& content = AddBox(world, "Content", backdrop.GetTransform(), {0, 0}, {1, 1});
    content.AddComponent<engine::ui::Image>().SetColor({0.06f, 0.07f, 0.12f, 0.94f});
    engine::GameObject& card = AddBox(world, "Card", content.GetTransform(), {0.08f, 0.4f}, {0.92f, 0.7f});
    auto& cardImage = card.AddComponent<engine::ui::Image>();
    cardImage.SetColor({0.98f, 0.78f, 0.2f, 1.0f});
    cardImage.SetRaycastTarget(false);
    AddLabel(world, "Title", card.GetTransform(), {0, 0.55f}, {1, 0.95f}, "Advertisement", 72,
             {0.1f, 0.1f, 0.15f, 1});
    _detailsText =
        engine::Ref<engine::ui::Text>(&AddLabel(world, "Details", card.GetTransform(), {0.05f, 0.1f},
                                                {0.95f, 0.5f}, "", 28, {0.15f, 0.15f, 0.2f, 1}));
    AddLabel(world, "Hint", content.GetTransform(), {0, 0.18f}, {1, 0.3f}, "Click to close", 40,
             {0.9f, 0.9f, 0.95f, 1});
    // Stored last: a set _blocker tells Present that the whole tree exists.
    _blocker = engine::Ref<engine::GameObject>(&root);
    _content = engine::Ref<engine::GameObject>(&content);
}

bool OverlayInterstitialPresenter::Present(const InterstitialAd& ad, std::function<void()> onClosed) {
    const auto& services = GetWorld().GetServices();
    // Refuses without touching any state when there is no overlay service, an ad is already up, or
    // this component is inactive and so would get no LateUpdate to close the ad.
    if (services.overlay == nullptr || Showing() || !IsActiveAndEnabled()) {
        return false;
    }
    if (!_blocker) {
        Build();
    }
    // From here Showing() is true, so onClosed has to hold a target.
    _onClosed = std::move(onClosed);
    _details = ad.Details();
    // Unscaled time keeps the limit running while the game is paused or slowed.
    _shownAt = GetWorld().GetTime().UnscaledTime();
    _shownFrame = GetWorld().GetTime().FrameCount();
    if (engine::ui::Text* details = _detailsText.Get()) {
        details->SetText(_details);
    }
    _content->SetActive(true);
    _blocker->SetActive(true);
    Logger::Log("Interstitial shown: {}", _details);
    return true;
}

void OverlayInterstitialPresenter::LateUpdate() {
    auto& world = GetWorld();
    const engine::PointerInput* input = world.GetServices().input;
    if (!Showing()) {
        // The press that closed the ad holds the screen until it is let go.
        if (Blocking() && (input == nullptr || !input->Held())) {
            _blocker->SetActive(false);
        }
        return;
    }
    // The press that opened the ad is not the one that closes it.
    const bool pressed = input != nullptr && input->Pressed() && world.GetTime().FrameCount() > _shownFrame;
    if (pressed || world.GetTime().UnscaledTime() - _shownAt >= kShowSeconds) {
        Close();
        // After a timeout no press has to be waited for, so the screen is freed at once. After a
        // press the branch above frees it on release.
        if (!pressed && _blocker) {
            _blocker->SetActive(false);
        }
    }
}

void OverlayInterstitialPresenter::Close() {
    // Taken out and cleared before the call, so Showing() is already false when the callback runs.
    // The explicit null is needed because a moved-from std::function has an unspecified value.
    auto closed = std::move(_onClosed);
    _onClosed = nullptr;
    if (_content) {
        _content->SetActive(false);
    }
    Logger::Log("Interstitial closed");
    if (closed) {
        closed();
    }
}

void OverlayInterstitialPresenter::OnDestroy() {
    // Detached before closing, so a show started from the close callback goes to the headless
    // presenter and not to this dying one.
    LocalMediationSdk::SetPresenter(nullptr);
    if (Showing()) {
        Close();  // the ad cannot outlive its overlay: report it closed
    }
}

}  // namespace game
