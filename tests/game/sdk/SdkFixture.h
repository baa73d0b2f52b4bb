/*
 * Gives each SDK test a known starting state: static services reset, a private report folder,
 * recognisable settings and saved progress. The services keep their state for the whole process,
 * so the reset runs both before and after a test. SetUp depends on its order: the reset clears the
 * folder and the settings, so both are set after it, and the level is stored before the game data
 * is loaded. The report helpers read the file from disk again on each call.
 */
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "game/data/BasicConfigMgr.h"
#include "game/data/GameDataAdapter.h"
#include "game/sdk/InteractiveSDKMgr.h"
#include "game/sdk/MediationSDKManager.h"
#include "game/sdk/SdkSettings.h"
#include "game/sdk/local/AnalyticsReportFile.h"
#include "game/sdk/local/GameAnalytics.h"
#include "game/sdk/local/LocalIconAdSdk.h"
#include "game/sdk/local/LocalInteractiveSdk.h"
#include "game/sdk/local/LocalMediationSdk.h"
#include "game/sdk/local/MobileAnalytics.h"
#include "game/sdk/local/SocialAppEvents.h"

namespace game::testing {

/// Settings whose every key and identifier is a distinctive text, so a test can look for leaks.
inline SdkSettings DistinctiveSettings() {
    SdkSettings settings;
    settings.mobileAnalyticsAppKey = "feedfacecafebeef00112233";
    settings.mobileAnalyticsChannel = "testchannel";
    settings.mediationSdkKey = std::string(80, 'K') + "-sdk_k";
    settings.interstitialAdUnitId = "abcdef0123456789";
    settings.iconAdAppId = "iconAppIdSecret";
    settings.iconAdAppKey = "iconAppKeySecret";
    settings.iconAdUnitId = "iconUnitIdSecret";
    settings.interactiveGameKey = "GameKeySecret0123456789abcdefXYZ";
    settings.iconPlacement = "plcIcon";
    settings.bannerIconPlacement = "plcBanner";
    settings.offerWallPlacement = "plcWall";
    settings.privacyPolicyUrl = "https://privacy.example.org/policy";
    // Full fill rates and a fixed seed keep these settings the same from run to run.
    settings.interstitialFillRate = 1.0;
    settings.iconAdFillRate = 1.0;
    settings.adSeed = 7;
    return settings;
}

/// The texts of DistinctiveSettings that must never reach a log line or the report file.
inline std::vector<std::string> SecretTexts() {
    // The channel and the privacy policy address are left out, so they may appear in logs and
    // reports. A key added to DistinctiveSettings must be added here too, or the leak test does
    // not look for it.
    const auto s = DistinctiveSettings();
    return {s.mobileAnalyticsAppKey, s.mediationSdkKey,   s.interstitialAdUnitId, s.iconAdAppId,
            s.iconAdAppKey,          s.iconAdUnitId,      s.interactiveGameKey,   s.iconPlacement,
            s.bannerIconPlacement,   s.offerWallPlacement};
}

/// Every analytics and ad service as at process start, a report folder of its own, a world with a
/// main scene, and progress at real level `kLevel` over `kLevelScenes` level scenes.
class SdkFixture : public ::testing::Test {
protected:
    // 7 over 4 scenes loops to 3, so a test can tell the real level from the looped one.
    static constexpr int kLevel = 7;
    static constexpr int kLevelScenes = 4;

    void SetUp() override {
        ResetServices();
        // The random number keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() /
                 ("marblemob-sdk-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
        AnalyticsReportFile::SetReportFolder(folder);
        SdkSettings::Set(DistinctiveSettings());
        (void)preferences.SetInt(GameDataAdapter::KeyLevel, kLevel);
        // Reads the level stored on the line before, so the two cannot change places.
        GameDataAdapter::Load(kLevelScenes, preferences, "en_US");
    }

    void TearDown() override {
        // Runs before the folder is deleted, so the report service lets go of its file first.
        ResetServices();
        // The game data was loaded from the preferences member, so it is reset while that member
        // still exists.
        GameDataAdapter::ResetForTests();
        std::filesystem::remove_all(folder);
    }

    static void ResetServices() {
        // A new service with static state needs its reset in this list, or one test's state
        // carries over into the next.
        AnalyticsReportFile::ResetForTests();
        GameAnalytics::ResetForTests();
        SocialAppEvents::ResetForTests();
        MobileAnalytics::ResetForTests();
        LocalMediationSdk::ResetForTests();
        MediationSDKManager::ResetForTests();
        LocalIconAdSdk::ResetForTests();
        LocalInteractiveSdk::ResetForTests();
        InteractiveSDKMgr::ResetForTests();
        BasicConfigMgr::Reset();
        SdkSettings::Set({});
    }

    /// Every line of the report file, parsed.
    [[nodiscard]] std::vector<nlohmann::json> Reports() const {
        std::vector<nlohmann::json> lines;
        // A missing file gives an empty list, not an error; a line that is not whole JSON makes
        // the parse throw and fails the test.
        std::ifstream in(folder / AnalyticsReportFile::kFileName);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
    /// The report file as "service/event" texts, in order.
    [[nodiscard]] std::vector<std::string> ReportNames() const {
        std::vector<std::string> names;
        for (const auto& line : Reports()) {
            names.push_back(line["service"].get<std::string>() + "/" + line["event"].get<std::string>());
        }
        return names;
    }
    // The unparsed report, for searches across whole records; empty when there is no file.
    [[nodiscard]] std::string ReportText() const {
        std::ifstream in(folder / AnalyticsReportFile::kFileName);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder;
    // Kept in memory, so tests neither read nor change preferences stored on the machine.
    engine::Preferences preferences = engine::Preferences::InMemory();
    // Must stay ahead of the loop and the scene, whose initialisers use it.
    engine::World world;
    engine::FrameLoop loop{world};
    engine::Scene& scene = world.CreateScene("Main", 0);
};

}  // namespace game::testing
