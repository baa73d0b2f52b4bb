/*
 * Presses the ad bar's buttons and drives the managers behind them, checking the analytics events,
 * log lines, launched commands and coins that follow. SetUp swaps the address opener for one that
 * only records its arguments, so no browser starts. Settings and the payout divisor have to be in
 * place before the calls that use them. A payout runs in two moves: units are credited to the
 * local service, then opening the offer wall closes it at once and turns them into coins.
 */
#include "engine/core/Log.h"
#include "game/sdk/InteractiveSDKObj.h"
#include "tests/game/data/TableBytes.h"
#include "tests/game/sdk/SdkFixture.h"

namespace game {
namespace {

using engine::LogLevel;

class AdBarTest : public testing::SdkFixture {
protected:
    // The fixture's own setup comes first because the world used here belongs to it.
    void SetUp() override {
        SdkFixture::SetUp();
        adBar = &world.CreateObject("AdBar").AddComponent<InteractiveSDKObj>();
        // Returning true reports a successful launch.
        adBar->SetUrlOpener(engine::UrlOpener([this](const std::vector<std::string>& argv, std::string&) {
            launched.push_back(argv);
            return true;
        }));
    }
    void TearDown() override {
        // The hook is static, and a test sets one that refers to its own local variable, so it
        // must not outlive that test.
        InteractiveSDKObj::SetOpenStorePanelHook({});
        SdkFixture::TearDown();
    }
    // Fills the config table with the single row, key 1, that payouts read. The divisor is text,
    // which lets tests pass values that are not numbers.
    static void LoadPayoutDivisor(const std::string& param) {
        BasicConfigMgr::InitData(
            testing::TableBytes(testing::BasicConfigColumns(), std::vector<BasicConfigItem>{{1, param}}));
    }

    InteractiveSDKObj* adBar = nullptr;
    std::vector<std::vector<std::string>> launched;
};

TEST_F(AdBarTest, FloatingAdBeforeItIsReadyShowsNothingButALaterPressCanSucceed) {
    auto settings = testing::DistinctiveSettings();
    // With a rate of 0 the request made at the start cannot fill, so the first press finds no ad.
    settings.iconAdFillRate = 0.0;
    SdkSettings::Set(settings);
    LocalIconAdSdk::Start();
    adBar->ShowFloatAd();
    EXPECT_TRUE(Reports().empty());

    // A new rate affects only later requests, so no ad is ready until a press has asked for one.
    LocalIconAdSdk::SetFillRate(1.0);
    adBar->ShowFloatAd();  // the ready check asks for a new ad; nothing is shown yet
    EXPECT_TRUE(Reports().empty());
    adBar->ShowFloatAd();
    EXPECT_EQ(ReportNames(), std::vector<std::string>{"game_analytics/Click_interactiveAds"});
}

TEST_F(AdBarTest, IconAdsWithoutTheirSettingsStayOff) {
    engine::LogCapture capture;
    SdkSettings::Set({});
    LocalIconAdSdk::Start();
    EXPECT_FALSE(LocalIconAdSdk::IsInitialized());
    adBar->ShowFloatAd();
    EXPECT_TRUE(Reports().empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "IconAd: application id, key or unit id missing"));
}

TEST_F(AdBarTest, OfferWallAndBannerButtonsSendOnlyTheirEvents) {
    adBar->ShowBannerAd();
    adBar->ShowOfferWall();
    // The banner button sends no event, so the one entry belongs to the offer wall.
    EXPECT_EQ(ReportNames(), std::vector<std::string>{"game_analytics/Click_integrationWall"});
}

TEST_F(AdBarTest, StoreButtonOpensTheStorePanelThroughItsHook) {
    engine::LogCapture capture;
    adBar->OpenStore();
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no store panel to open yet"));
    int opened = 0;
    InteractiveSDKObj::SetOpenStorePanelHook([&] { ++opened; });
    adBar->OpenStore();
    EXPECT_EQ(opened, 1);
    // Two entries for one opening: the press is reported even when no hook is set.
    EXPECT_EQ(ReportNames(),
              (std::vector<std::string>{"game_analytics/Click_Store", "game_analytics/Click_Store"}));
}

TEST_F(AdBarTest, PrivacyPageOpensAnHttpsAddressWithoutAShell) {
    adBar->OpenPriva();
    ASSERT_EQ(launched.size(), 1U);
    // The address is a separate argument, so nothing has to split or quote a command line.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://privacy.example.org/policy"}));
}

TEST_F(AdBarTest, PrivacyPageRefusesAnythingButHttpAndHttps) {
    // The third entry begins with https and is still refused, so the scheme alone does not decide.
    for (const char* address :
         {"file:///etc/passwd", "javascript:alert(1)", "https://x.org/a; rm -rf ~", ""}) {
        SCOPED_TRACE(address);
        // A new capture for each address makes the count of one error apply to that address alone.
        engine::LogCapture capture;
        auto settings = testing::DistinctiveSettings();
        settings.privacyPolicyUrl = address;
        SdkSettings::Set(settings);
        adBar->OpenPriva();
        EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    }
    EXPECT_TRUE(launched.empty());
}

TEST_F(AdBarTest, InitStoresTheGameKeyAndLaysTheBannerIconAlongTheBottom) {
    // The screen size has to be known before Init, which lays out the icon: 1920 less the height
    // of 100 puts its top at 1820.
    InteractiveSDKMgr::SetScreenSize(1080.0f, 1920.0f);
    InteractiveSDKMgr::Init();
    EXPECT_TRUE(LocalInteractiveSdk::IsInitialized());
    EXPECT_TRUE(LocalInteractiveSdk::HasKeyValue(InteractiveSDKMgr::kAppKeyEntry));
    EXPECT_TRUE(InteractiveSDKMgr::IsIconReady());
    const auto rect = LocalInteractiveSdk::LastIconRect();
    EXPECT_FLOAT_EQ(rect.x, 0.0f);
    EXPECT_FLOAT_EQ(rect.y, 1820.0f);
    EXPECT_FLOAT_EQ(rect.width, 1080.0f);
    EXPECT_FLOAT_EQ(rect.height, 100.0f);
}

TEST_F(AdBarTest, OpenInteractiveInitialisesFirstThenOpensTheAd) {
    engine::LogCapture capture;
    InteractiveSDKMgr::OpenInteractive();  // not initialised: initialises and stops
    EXPECT_TRUE(LocalInteractiveSdk::IsInitialized());
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "interactive ad opened"));
    InteractiveSDKMgr::OpenInteractive();
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "InteractiveSDK: interactive ad opened"));
}

TEST_F(AdBarTest, OfferWallPayoutAddsWholeCoinsPerBasicConfigDivisor) {
    LoadPayoutDivisor("10");
    InteractiveSDKMgr::Init();
    // Expected totals build on the starting balance, so the test does not depend on what the
    // fixture loads.
    const int before = GameDataAdapter::Coin();
    int notified = 0;
    GameDataAdapter::AddUpdateCoinCall([&] { ++notified; });
    // Units and the coins they bring at divisor 10, rounded down. Leftovers are not kept: 9
    // followed by 25 would make 34 and bring 3 coins, but 2 are expected.
    const std::vector<std::pair<int, int>> cases{{9, 0}, {25, 2}, {10, 1}, {100, 10}};
    int expected = before;
    for (auto [units, coins] : cases) {
        SCOPED_TRACE(units);
        LocalInteractiveSdk::CreditOfferWallUnits(units);
        InteractiveSDKMgr::OpenOfferWall();  // closes at once, which asks for the payout
        expected += coins;
        EXPECT_EQ(GameDataAdapter::Coin(), expected);
        // The default of -1 tells a missing entry from a stored balance of 0.
        EXPECT_EQ(preferences.GetInt(GameDataAdapter::KeyCoin, -1), expected) << "stored at once";
    }
    EXPECT_EQ(notified, 4) << "a payout below the divisor adds 0 coins, and says so";
}

TEST_F(AdBarTest, APayoutBeforeTheProgressIsLoadedIsReportedAndAddsNothing) {
    engine::LogCapture capture;
    LoadPayoutDivisor("10");
    InteractiveSDKMgr::Init();
    // Drops the loaded progress after Init, so the payout arrives with no balance to add to.
    GameDataAdapter::ResetForTests();
    LocalInteractiveSdk::CreditOfferWallUnits(30);
    InteractiveSDKMgr::OpenOfferWall();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "before the player's progress is loaded"));
    EXPECT_FALSE(GameDataAdapter::IsLoaded());
}

TEST_F(AdBarTest, PayoutWithoutAUsableDivisorAddsNothingAndSaysWhy) {
    // Zero, a negative number, a word and an empty text must all end in no value, not in a
    // division or a coin count of 0.
    for (const char* param : {"0", "-3", "ten", ""}) {
        SCOPED_TRACE(param);
        engine::LogCapture capture;
        LoadPayoutDivisor(param);
        EXPECT_FALSE(InteractiveSDKMgr::CoinsForPayout(50).has_value());
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "has no positive payout divisor"));
    }
    engine::LogCapture capture;
    // Without the table the row itself is missing, which gives a different error from a bad
    // divisor.
    BasicConfigMgr::Reset();
    EXPECT_FALSE(InteractiveSDKMgr::CoinsForPayout(50).has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "the key = 1"));
}

TEST_F(AdBarTest, InteractiveKeysNeverReachTheLog) {
    engine::LogCapture capture;
    LoadPayoutDivisor("10");
    InteractiveSDKMgr::Init();
    InteractiveSDKMgr::OpenInteractive();
    LocalInteractiveSdk::CreditOfferWallUnits(30);
    InteractiveSDKMgr::OpenOfferWall();
    // Without a minimum number of entries, the search below would pass on an empty log.
    ASSERT_GT(capture.Entries().size(), 2U);
    for (const auto& secret : testing::SecretTexts()) {
        for (const auto& entry : capture.Entries()) {
            EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.text;
        }
    }
}

}  // namespace
}  // namespace game
