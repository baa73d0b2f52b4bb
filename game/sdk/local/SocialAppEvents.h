#pragma once

#include <nlohmann/json.hpp>
#include <functional>
#include <optional>
#include <string_view>

namespace game {

/// Local social-network app-events service, written to the report file under the service name
/// "social". Its initialisation completes at once. Process-wide; main thread only.
class SocialAppEvents {
public:
    static constexpr std::string_view kServiceName = "social";
    static constexpr std::string_view kActivateAppEvent = "fb_mobile_activate_app";

    /// Called with whether initialisation succeeded.
    using InitCallback = std::function<void(bool succeeded)>;
    /// Called when the service's own screens cover (false) or uncover (true) the game.
    using HideCallback = std::function<void(bool isGameShown)>;

    SocialAppEvents() = delete;

    [[nodiscard]] static bool IsInitialized();
    /// The last registered callbacks are the ones called.
    static void Init(InitCallback onInitComplete, HideCallback onHideUnity);
    /// Writes the app-activation event.
    static void ActivateApp();
    /// Fields: the parameters, plus "_valueToSum" when a value is given.
    static void LogAppEvent(std::string_view logEvent, std::optional<double> valueToSum,
                            nlohmann::ordered_json parameters);
    /// The service's own screens (a login, a share sheet) covering or uncovering the game.
    static void SetGameShown(bool isGameShown);
    /// Makes the next Init fail, as a service that cannot be reached.
    static void SetInitFailsForTests(bool fails);
    static void ResetForTests();
};

}  // namespace game
