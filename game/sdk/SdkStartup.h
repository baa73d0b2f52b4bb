#pragma once

#include <filesystem>

namespace engine {
class Resources;
}

namespace game {

/// What runs when the application starts, before the first scene: reads the service settings, points
/// the analytics services at the report folder, then starts ad mediation, the icon-ad service and
/// analytics, in that order. Needs the world to exist (the interstitial controller is made in it).
class SdkStartup {
public:
    SdkStartup() = delete;

    /// `reportFolder` is the user's data folder; it must exist.
    static void OnApplicationStart(engine::Resources& resources, const std::filesystem::path& reportFolder);
};

}  // namespace game
