#pragma once

#include <string_view>

namespace game {

/// Local mobile analytics service: events of a name and one label, written to the report file under
/// the service name "mobile_analytics" with the channel. The application key is kept only to mark
/// the service started; it is never written anywhere. Process-wide; main thread only.
class MobileAnalytics {
public:
    static constexpr std::string_view kServiceName = "mobile_analytics";

    MobileAnalytics() = delete;

    /// An empty key or channel is reported (without the key) and leaves the service stopped.
    static void Start(std::string_view appKey, std::string_view channel);
    [[nodiscard]] static bool IsStarted();
    /// While on, each event also gets an information line (name and label only).
    static void SetLogEnabled(bool enabled);
    /// Fields: {"label", "channel"}. Events of a stopped service are lost.
    static void OnEvent(std::string_view eventId, std::string_view label);
    static void ResetForTests();
};

}  // namespace game
