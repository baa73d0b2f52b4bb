#pragma once

#include <string_view>

namespace game {

/// The main analytics facade: starts the three services at application start and sends each level
/// report to all of them. Fire-and-forget; keeps no state. Main thread only.
class QuellmarkAnalyticsSDK {
public:
    QuellmarkAnalyticsSDK() = delete;

    /// Once, at application start, after SdkSettings and the report folder are set.
    static void OnGameStart();
    /// Level reports, with the real level number and 1.
    static void SendStart(int levelId, int score);
    static void SendReStart(int levelId, int score);
    static void SendFailed(int levelId, int score);
    static void SendComplete(int levelId, int score);
    /// A named game event tagged with the real level number.
    static void SendEvent(std::string_view eventid);

    /// The social service's screens hid (false) or showed (true) the game: stops or resumes game time.
    static void OnHideUnity(bool isGameShown);
    /// Starts the social service, or reports an activation when it already runs. `failureNote` takes the
    /// failure line (the game log, or the debug sink).
    static void InitSocial(void (*failureNote)(std::string_view));

private:
    static void SendFb(std::string_view evt, int levelId, int score);
};

}  // namespace game
