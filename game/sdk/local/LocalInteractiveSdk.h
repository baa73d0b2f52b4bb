#pragma once

#include <string_view>

#include "game/sdk/InteractiveSdkCallbacks.h"

namespace game {

/// Local interactive-ad and offer-wall service. Everything answers at once. Icon loads after
/// initialisation are always filled (calls made before it are ignored with a warning), so the
/// facade's reload-on-failure cannot spin. The offer wall closes as soon as it opens; units credited
/// with CreditOfferWallUnits are paid out on the next reward query. Main thread only.
class LocalInteractiveSdk {
public:
    struct Rect {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };

    LocalInteractiveSdk() = delete;

    static void SetCallbacks(InteractiveSdkCallbacks callbacks);
    [[nodiscard]] static bool IsInitialized();
    /// Fails (through onOther) for an empty key.
    static void Init(std::string_view gameKey);
    /// Stored in the service; never logged.
    static void SetKeyValue(std::string_view key, std::string_view value);
    [[nodiscard]] static bool HasKeyValue(std::string_view key);
    static void LoadIcon(std::string_view placement);
    /// Pixels, top-left origin.
    static void ShowIcon(std::string_view placement, Rect rect);
    static void OpenInteractive(std::string_view placement);
    [[nodiscard]] static bool IsOfferWallReady(std::string_view placement);
    static void OpenOfferWall(std::string_view placement);
    static void QueryReward();

    /// The player finished offers worth `units` (the local stand-in for the service's back end).
    static void CreditOfferWallUnits(int units);
    /// The last rectangle an icon was shown at.
    [[nodiscard]] static Rect LastIconRect();
    static void ResetForTests();
};

}  // namespace game
