/*
 * Runs the interstitial ad service on simulated game time and checks when it loads, retries, shows
 * and reports. The observer set in SetUp notes the game time of each load request in loadTimes,
 * and the fill rate decides whether a request succeeds. A failed load waits for a growing delay,
 * while a closed ad or a failed display leads to a new request at once. Tests call
 * MediationSDKManager directly, or QuellmarkAndriodSDK when the analytics events matter. With no
 * presenter set, an ad closes as soon as it is shown.
 */
#include <functional>

#include "engine/core/Log.h"
#include "game/sdk/MediationAdInter.h"
#include "game/sdk/QuellmarkAndriodSDK.h"
#include "tests/game/sdk/SdkFixture.h"

namespace game {
namespace {

using engine::LogLevel;

/// Keeps the ad open until the test closes it, as the window's overlay does.
class HeldPresenter final : public IInterstitialPresenter {
public:
    // A refusal returns before the callback is taken, so the caller sees a failed display and
    // close stays empty. Otherwise the ad counts as open until the test calls close.
    bool Present(const InterstitialAd&, std::function<void()> onClosed) override {
        if (refuse) {
            return false;
        }
        close = std::move(onClosed);
        return true;
    }
    bool refuse = false;
    std::function<void()> close;
};

class AdsTest : public testing::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        // Needs the fixture's world, so it follows the base setup.
        LocalMediationSdk::SetLoadObserver([this] { loadTimes.push_back(world.GetTime().GameTime()); });
    }
    void TearDown() override {
        // Tests pass a pointer to a local presenter, so the service must let go of it before the
        // next test can show an ad.
        LocalMediationSdk::SetPresenter(nullptr);
        SdkFixture::TearDown();
    }

    // The settings have to be stored before Init, which makes the first load request at once.
    // Later changes go through LocalMediationSdk::SetFillRate.
    void StartWithFillRate(double fillRate) {
        auto settings = testing::DistinctiveSettings();
        settings.interstitialFillRate = fillRate;
        SdkSettings::Set(settings);
        MediationSDKManager::Init();
    }
    /// Runs frames of 0.05 s of game time until `seconds` more have passed.
    void RunFor(double seconds) {
        // Needs a time scale above 0: with game time standing still the loop would not end, so the
        // pause test runs its frames itself.
        const double until = world.GetTime().GameTime() + seconds;
        // The small margin keeps rounding in the summed frame times from adding an extra frame.
        while (world.GetTime().GameTime() < until - 1e-9) {
            loop.RunFrame(0.05f);
        }
    }
    /// Seconds between consecutive load requests.
    [[nodiscard]] std::vector<double> Gaps() const {
        std::vector<double> gaps;
        // Starts at the second request, so no or one request gives an empty list.
        for (std::size_t i = 1; i < loadTimes.size(); ++i) {
            gaps.push_back(loadTimes[i] - loadTimes[i - 1]);
        }
        return gaps;
    }

    std::vector<double> loadTimes;
};

TEST_F(AdsTest, FailedLoadsRetryAfterDoublingDelaysCappedAt64Seconds) {
    engine::LogCapture capture;
    StartWithFillRate(0.0);
    ASSERT_NE(MediationSDKManager::AdInter(), nullptr);
    // The delays add up to 190 s, and the extra second leaves room for the last retry. The one
    // after it would be due 64 s later.
    RunFor(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
    const std::vector<double> expected{2, 4, 8, 16, 32, 64, 64};
    const auto gaps = Gaps();
    ASSERT_EQ(gaps.size(), expected.size());
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        // A retry fires on a frame boundary, so it may come up to one frame of 0.05 s late.
        EXPECT_NEAR(gaps[i], expected[i], 0.06) << "retry " << i + 1;
    }
    // The first load and seven retries have all failed, which makes eight.
    EXPECT_EQ(MediationSDKManager::AdInter()->RetryAttempt(), 8);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "OnInterstitialLoadFailedEvent msg = code=204"));
}

TEST_F(AdsTest, RetryDelayFollowsTheDoublingRule) {
    // The delay is 2 to the power of the attempt, up to 64: attempt 5 gives 32, 6 gives 64, and 7
    // stays at 64 instead of 128. Attempt 1000 checks that the cap holds where the power itself
    // would overflow.
    const std::vector<std::pair<int, float>> cases{{1, 2},  {2, 4},  {3, 8},    {5, 32},
                                                   {6, 64}, {7, 64}, {1000, 64}};
    for (auto [attempt, delay] : cases) {
        EXPECT_FLOAT_EQ(MediationAdInter::RetryDelay(attempt), delay) << attempt;
    }
}

TEST_F(AdsTest, ASuccessfulLoadResetsTheDelayForTheNextFailure) {
    StartWithFillRate(0.0);
    RunFor(2 + 4 + 1);  // failures at 0, 2, 6; the next try is due at 14
    LocalMediationSdk::SetFillRate(1.0);
    RunFor(8);  // the try at 14 fills
    // Requests at 0, 2, 6 and 14 s.
    ASSERT_EQ(loadTimes.size(), 4U);
    EXPECT_EQ(MediationSDKManager::AdInter()->RetryAttempt(), 0);

    LocalMediationSdk::SetFillRate(0.0);
    // Clearing the list makes the request after the close the first entry, so the gaps measure
    // only the new run of failures. Without the reset of the attempt count, the first gap would be
    // 16 s and not 2.
    loadTimes.clear();
    QuellmarkAndriodSDK::Instance()->ShowInter(QuellmarkAndriodSDK::kPosContinue);  // closing it loads again
    RunFor(2 + 4 + 1);
    const auto gaps = Gaps();
    ASSERT_EQ(gaps.size(), 2U);
    EXPECT_NEAR(gaps[0], 2.0, 0.06);
    EXPECT_NEAR(gaps[1], 4.0, 0.06);
}

TEST_F(AdsTest, RetriesWaitOnGameTimeAndStandStillWhileItIsPaused) {
    StartWithFillRate(0.0);
    world.GetTime().SetTimeScale(0.0f);
    // 100 frames of 0.05 s are 5 s of frame time, more than the first delay of 2 s, yet only the
    // request from Init is recorded.
    for (int i = 0; i < 100; ++i) {
        loop.RunFrame(0.05f);
    }
    EXPECT_EQ(loadTimes.size(), 1U);
    world.GetTime().SetTimeScale(1.0f);
    // Just past the first delay, and well before a third request could come.
    RunFor(2.1);
    EXPECT_EQ(loadTimes.size(), 2U);
}

TEST_F(AdsTest, ShowingByPositionSendsItsEventOnlyWhenAnAdWasShown) {
    engine::LogCapture capture;
    StartWithFillRate(1.0);
    auto* sdk = QuellmarkAndriodSDK::Instance();
    sdk->ShowInter(QuellmarkAndriodSDK::kPosContinue);
    sdk->ShowInter(QuellmarkAndriodSDK::kPosNoThanks);
    // This position has no event of its own, but its ad is still shown and replaced, as the load
    // count below confirms.
    sdk->ShowInter(3);
    EXPECT_EQ(ReportNames(),
              (std::vector<std::string>{"game_analytics/Click_Continue", "game_analytics/Click_nothank"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "OnInterstitialDisplayedEvent msg = network=local"));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "OnInterstitialHiddenEvent msg = "));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Interstitial: shown headless"));
    EXPECT_EQ(loadTimes.size(), 4U) << "the first load and one after each of the three closes";

    // The ad already loaded stays usable, so one more show succeeds before the new rate leaves
    // nothing to show.
    LocalMediationSdk::SetFillRate(0.0);
    sdk->ShowInter(QuellmarkAndriodSDK::kPosContinue);  // the loaded one
    sdk->ShowInter(QuellmarkAndriodSDK::kPosContinue);  // none loaded now
    EXPECT_EQ(ReportNames(),
              (std::vector<std::string>{"game_analytics/Click_Continue", "game_analytics/Click_nothank",
                                        "game_analytics/Click_Continue"}))
        << "no event when nothing was shown";
}

TEST_F(AdsTest, BeforeTheServiceStartsNothingIsShown) {
    // Init has not been called here, so there is no controller; both ways of showing have to cope
    // with that.
    EXPECT_FALSE(MediationSDKManager::ShowInter());
    QuellmarkAndriodSDK::Instance()->ShowInter(QuellmarkAndriodSDK::kPosContinue);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(AdsTest, WithoutAnSdkKeyTheServiceStaysOffAndSaysWhy) {
    engine::LogCapture capture;
    auto settings = testing::DistinctiveSettings();
    settings.mediationSdkKey.clear();
    SdkSettings::Set(settings);
    MediationSDKManager::Init();
    // A null controller is how callers can tell that the service did not start.
    EXPECT_EQ(MediationSDKManager::AdInter(), nullptr);
    EXPECT_FALSE(MediationSDKManager::ShowInter());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Mediation: no SDK key in the settings"));
}

TEST_F(AdsTest, AWindowedAdIsHiddenOnlyWhenClosedAndTheNextLoadFollows) {
    engine::LogCapture capture;
    HeldPresenter presenter;
    LocalMediationSdk::SetPresenter(&presenter);
    StartWithFillRate(1.0);
    ASSERT_TRUE(MediationSDKManager::ShowInter());
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "OnInterstitialDisplayedEvent"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "OnInterstitialHiddenEvent"));
    EXPECT_FALSE(MediationSDKManager::ShowInter()) << "the shown one is used up and nothing loads while open";
    ASSERT_TRUE(presenter.close);
    // Closing reports the ad as hidden and requests the next one within the same call. At a fill
    // rate of 1 that ad is ready at once, so the show below works without running a frame.
    presenter.close();
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "OnInterstitialHiddenEvent"));
    EXPECT_TRUE(MediationSDKManager::ShowInter());
}

TEST_F(AdsTest, AFailedDisplayLoadsAgainAtOnce) {
    engine::LogCapture capture;
    HeldPresenter presenter;
    // Makes Present return false, which the service treats as a failed display.
    presenter.refuse = true;
    LocalMediationSdk::SetPresenter(&presenter);
    StartWithFillRate(1.0);
    EXPECT_TRUE(MediationSDKManager::ShowInter()) << "it was ready; the display itself failed";
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "OnInterstitialAdFailedToDisplayEvent msg = "));
    // The first load plus the one after the failed display; no frame has run, so no retry delay is
    // involved.
    EXPECT_EQ(loadTimes.size(), 2U);
    EXPECT_TRUE(LocalMediationSdk::IsInterstitialReady(testing::DistinctiveSettings().interstitialAdUnitId));
}

TEST_F(AdsTest, TheControllerLivesInAnObjectThatSurvivesLevelChanges) {
    StartWithFillRate(1.0);
    auto* inter = MediationSDKManager::AdInter();
    ASSERT_NE(inter, nullptr);
    EXPECT_EQ(&inter->GetGameObject().GetScene(), &world.PersistentScene());
    // Unloads the level's scene. The controller sits in the persistent scene, so the pointer taken
    // before is still the current one.
    world.UnloadScene(scene);
    EXPECT_EQ(MediationSDKManager::AdInter(), inter);
}

TEST_F(AdsTest, TheRewardedVideoAnswersFalseExactlyOnce) {
    std::vector<bool> answers;
    QuellmarkAndriodSDK::Instance()->ShowVideo([&](bool earned) { answers.push_back(earned); });
    // No frame is run, so the answer has to arrive before ShowVideo returns.
    EXPECT_EQ(answers, std::vector<bool>{false});
    QuellmarkAndriodSDK::Instance()->ShowVideo({});  // no callback: nothing to call, no crash
}

TEST_F(AdsTest, KeysAndAdUnitNeverReachTheLog) {
    engine::LogCapture capture;
    // At a rate of one half, both filled and failed loads can occur, which puts more kinds of
    // message into the log that is searched.
    StartWithFillRate(0.5);
    RunFor(40);
    auto* sdk = QuellmarkAndriodSDK::Instance();
    for (int i = 0; i < 5; ++i) {
        sdk->ShowInter(QuellmarkAndriodSDK::kPosContinue);
        RunFor(10);
    }
    // Makes sure that there is a log to search, since the loops below would also pass with no
    // entries.
    ASSERT_GT(capture.Entries().size(), 5U);
    for (const auto& secret : testing::SecretTexts()) {
        for (const auto& entry : capture.Entries()) {
            EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.text;
        }
    }
}

}  // namespace
}  // namespace game
