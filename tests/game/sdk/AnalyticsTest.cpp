/*
 * Sends level reports, named events and start-up calls through the analytics facades, then reads
 * back the JSON lines they leave in the report file, so the order and the fields of the records
 * are what is checked. The fixture resets the static services and gives each test its own report
 * folder. Tests that expect mobile analytics records start that service first, directly or through
 * OnGameStart. Where log text matters, a LogCapture is created before the calls it has to see. The
 * file tests replace, rotate or switch off the report file itself.
 */
#include <sys/stat.h>

#include <fmt/format.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Resources.h"
#include "game/sdk/QuellmarkAnalyticsSDK.h"
#include "game/sdk/SDKMgr.h"
#include "game/sdk/SdkStartup.h"
#include "tests/game/sdk/SdkFixture.h"

namespace game {
namespace {

using engine::LogLevel;
using nlohmann::json;

// Adds nothing to the fixture; TEST_F takes the suite name from the class, so this keeps these
// tests under a name of their own.
class AnalyticsTest : public testing::SdkFixture {};

// One row of the level report table: the facade function, the event name it must send and the
// progression status that goes with it.
struct LevelReportCase {
    std::function<void(int, int)> send;
    const char* name;
    const char* status;
};

TEST_F(AnalyticsTest, EachLevelReportGoesToAllThreeServicesInOrder) {
    const std::vector<LevelReportCase> cases{
        {&QuellmarkAnalyticsSDK::SendStart, "LevelStarted", "start"},
        {&QuellmarkAnalyticsSDK::SendReStart, "LevelRestart", "start"},
        {&QuellmarkAnalyticsSDK::SendFailed, "LevelFailed", "fail"},
        {&QuellmarkAnalyticsSDK::SendComplete, "LevelComplete", "complete"},
    };
    MobileAnalytics::Start("feedfacecafebeef00112233", "testchannel");
    for (const auto& c : cases) {
        // Level 12 with score 1: two different numbers, so a swap of the arguments would show in
        // the fields.
        c.send(12, 1);
    }
    const auto lines = Reports();
    // Four records for each of the four calls, 16 in all. This has to be an ASSERT because the
    // indexing below would run past the end of a shorter list.
    ASSERT_EQ(lines.size(), 4 * cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const json* report = &lines[4 * i];
        EXPECT_EQ(report[0]["service"], "game_analytics");
        EXPECT_EQ(report[0]["event"], "progression");
        // Level and score travel as texts here but as numbers in the social record. The extra
        // parentheses keep the macro from splitting the braces at their commas.
        EXPECT_EQ(report[0]["fields"],
                  (json{{"status", cases[i].status}, {"progression01", "12"}, {"progression02", "1"}}));
        EXPECT_EQ(report[1]["service"], "social");
        EXPECT_EQ(report[1]["event"], "fb_mobile_level_achieved");
        EXPECT_EQ(report[1]["fields"],
                  (json{{"fb_description", cases[i].name}, {"fb_level", 12}, {"fb_num_items", 1}}));
        EXPECT_EQ(report[2]["event"], cases[i].name);
        // Comparing the whole object also proves that the score is not sent in this record.
        EXPECT_EQ(report[2]["fields"], (json{{"LevelAll_Test", 12}}));
        EXPECT_EQ(report[3]["service"], "mobile_analytics");
        EXPECT_EQ(report[3]["event"], cases[i].name);
        EXPECT_EQ(report[3]["fields"]["label"], "12");
        // The value depends on the clock, so only its type can be checked.
        EXPECT_TRUE(report[3]["time"].is_number_integer());
    }
}

// SendEvent is given a name and no level, so the level in the records has to come from the saved
// progress: 7, not the looped 7 % 4 = 3.
TEST_F(AnalyticsTest, ANamedEventCarriesTheRealLevel) {
    MobileAnalytics::Start("feedfacecafebeef00112233", "testchannel");
    QuellmarkAnalyticsSDK::SendEvent("Game_start");
    EXPECT_EQ(ReportNames(),
              (std::vector<std::string>{"game_analytics/Game_start", "social/fb_mobile_level_achieved",
                                        "social/Game_start", "mobile_analytics/Game_start"}));
    const auto lines = Reports();
    EXPECT_EQ(lines[0]["fields"], (json{{"Game_start", kLevel}}));
    // With no score to pass on, the item count is sent as 0.
    EXPECT_EQ(lines[1]["fields"],
              (json{{"fb_description", "Game_start"}, {"fb_level", kLevel}, {"fb_num_items", 0}}));
    EXPECT_EQ(lines[3]["fields"]["label"], std::to_string(kLevel));
}

TEST_F(AnalyticsTest, SceneFacadeSendsTheLoopedLevelWithoutScoreAndNoDesignEventOnComplete) {
    auto* sdk = SDKMgr::Instance();
    const int looped = GameDataAdapter::GetLevel();
    // 7 % 4 = 3. Asserted before any sending because the expectations below are built on this
    // value.
    ASSERT_EQ(looped, kLevel % kLevelScenes);
    sdk->SendStart(looped, 0);
    sdk->SendReStart(looped, 0);
    sdk->SendFailed(looped, 0);
    sdk->SendComplete(looped, 0);
    // The social record comes first here, the reverse of the order in QuellmarkAnalyticsSDK, and
    // the completed level has no game_analytics partner, which leaves seven records.
    EXPECT_EQ(ReportNames(), (std::vector<std::string>{"social/LevelStarted", "game_analytics/LevelStarted",
                                                       "social/LevelRestart", "game_analytics/LevelRestart",
                                                       "social/LevelFailed", "game_analytics/LevelFailed",
                                                       "social/LevelComplete"}));
    const auto lines = Reports();
    EXPECT_EQ(lines[0]["fields"], (json{{"LevelAll_Test", looped}}));
    EXPECT_EQ(lines[1]["fields"], (json{{"value", static_cast<double>(looped)}}));
    // JSON equality treats 3 and 3.0 as equal, so the comparison above cannot tell whether the
    // value was sent as a floating-point number.
    EXPECT_TRUE(lines[1]["fields"]["value"].is_number_float());
}

TEST_F(AnalyticsTest, StartUpActivatesOnceAndTheSceneStartActivatesAgain) {
    QuellmarkAnalyticsSDK::OnGameStart();
    EXPECT_TRUE(MobileAnalytics::IsStarted());
    EXPECT_TRUE(GameAnalytics::IsInitialized());
    SDKMgr::Instance()->OnGameStart();
    // Two equal records, one from each start call. The exact list also shows that starting the
    // other services writes no record.
    EXPECT_EQ(ReportNames(),
              (std::vector<std::string>{"social/fb_mobile_activate_app", "social/fb_mobile_activate_app"}));
}

TEST_F(AnalyticsTest, TheSocialServiceCoveringTheGameStopsGameTime) {
    QuellmarkAnalyticsSDK::OnGameStart();
    SocialAppEvents::SetGameShown(false);
    EXPECT_EQ(world.GetTime().TimeScale(), 0.0f);
    // The loop has not run before this, so game time is still 0 and half a second at scale 0 must
    // leave it exactly there.
    loop.RunFrame(0.5f);
    EXPECT_EQ(world.GetTime().GameTime(), 0.0);
    SocialAppEvents::SetGameShown(true);
    EXPECT_EQ(world.GetTime().TimeScale(), 1.0f);
}

TEST_F(AnalyticsTest, AFailedSocialStartIsLoggedNotRetriedAndLaterEventsStillGo) {
    engine::LogCapture capture;
    // Has to be set before OnGameStart, the call in which the start is tried.
    SocialAppEvents::SetInitFailsForTests(true);
    QuellmarkAnalyticsSDK::OnGameStart();
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Social SDK: initialisation failed"));
    QuellmarkAnalyticsSDK::SendStart(kLevel, 1);
    const auto names = ReportNames();
    // front() on an empty vector is undefined, so an empty report must end the test here.
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "game_analytics/progression") << "no activation after a failed start";
    // The social service still takes events after its failed start, and the event arrives once.
    EXPECT_EQ(std::count(names.begin(), names.end(), "social/LevelStarted"), 1);
}

TEST_F(AnalyticsTest, KeysReachNeitherTheLogNorTheReportFile) {
    engine::LogCapture capture;
    QuellmarkAnalyticsSDK::OnGameStart();
    QuellmarkAnalyticsSDK::SendStart(kLevel, 1);
    QuellmarkAnalyticsSDK::SendEvent("Game_start");
    // Proves that events were logged at all; otherwise the search below would also pass on an
    // empty capture.
    ASSERT_TRUE(capture.Contains(LogLevel::Info, "MobileAnalytics: LevelStarted"));
    // The raw text is searched, not chosen fields, so a key is found wherever in a record it
    // stands.
    const std::string report = ReportText();
    for (const auto& secret : testing::SecretTexts()) {
        EXPECT_EQ(report.find(secret), std::string::npos) << secret;
        for (const auto& entry : capture.Entries()) {
            EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.text;
        }
    }
}

TEST_F(AnalyticsTest, BadSettingsAreReportedWithoutQuotingThemAndLeaveTheServicesOff) {
    engine::LogCapture capture;
    // The object is cut off after the comma, so parsing fails although the key itself could
    // already be read.
    EXPECT_FALSE(SdkSettings::LoadFromText(R"({"mobileAnalyticsAppKey": "feedfacecafebeef00112233", )"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "is not a valid settings object"));
    // These are the first eight characters of the key, enough to catch an error message that
    // quotes part of the input.
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "feedface"));
    QuellmarkAnalyticsSDK::OnGameStart();
    // The fixture had installed a key and a channel, so a service that stays off shows that the
    // failed load emptied the settings instead of keeping the old ones.
    EXPECT_FALSE(MobileAnalytics::IsStarted());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "MobileAnalytics: no application key or channel"));

    // A good load after a bad one takes effect, and fields may be left out.
    EXPECT_TRUE(SdkSettings::LoadFromText(R"({"mobileAnalyticsChannel": "beta", "adSeed": 9})"));
    EXPECT_EQ(SdkSettings::Current().mobileAnalyticsChannel, "beta");
    EXPECT_EQ(SdkSettings::Current().adSeed, 9U);
}

TEST_F(AnalyticsTest, EventsBeforeAReportFolderAreDroppedWithOneWarning) {
    engine::LogCapture capture;
    // Forgets the folder that the fixture set, which puts the service back to the state before
    // start-up.
    AnalyticsReportFile::ResetForTests();
    GameAnalytics::NewDesignEvent("Click_Store");
    GameAnalytics::NewDesignEvent("Click_Store");
    // Two events are dropped but only the first one warns, so a long run without a folder does not
    // fill the log.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(AnalyticsTest, AReportFileThatIsAFifoOrALinkIsRefusedAndNothingIsWrittenThroughIt) {
    const auto file = folder / AnalyticsReportFile::kFileName;
    const auto target = folder / "target.txt";
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "fifo" : "symlink");
        // Clears what the fixture or the previous pass left under this name. Removing a symlink
        // deletes the link, not its target.
        std::filesystem::remove(file);
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the report file is opened.
        std::ofstream(target) << "kept";
        if (fifo) {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        } else {
            std::filesystem::create_symlink(target, file);
        }
        engine::LogCapture capture;
        AnalyticsReportFile::SetReportFolder(folder);  // a FIFO would block here for ever
        GameAnalytics::NewDesignEvent("Click_Store");
        // One error although an event follows the refused open: the event itself adds no second
        // one.
        EXPECT_EQ(capture.Count(LogLevel::Error), 1);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "Analytics: cannot open the report file"));
        // Matters in the symlink pass, where a write through the link would change this text.
        std::ifstream in(target);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "kept");
    }
}

TEST_F(AnalyticsTest, AFullReportFileMovesAsideAndTheRecordsTakeAtMostTwiceTheLimit) {
    // Small enough that a handful of events fills the file.
    constexpr std::uintmax_t kLimit = 400;
    const auto file = folder / AnalyticsReportFile::kFileName;
    const auto previous = folder / AnalyticsReportFile::kPreviousFileName;
    const auto lines = [](const std::filesystem::path& path) {
        std::vector<json> out;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            out.push_back(json::parse(line));  // only whole lines: a parse error throws
        }
        return out;
    };
    AnalyticsReportFile::SetReportFolder(folder, kLimit);
    int sent = 0;
    // The previous file appears with the first rotation, so the loop needs no knowledge of record
    // sizes; the bound of 100 ends the test if no rotation comes.
    while (!std::filesystem::exists(previous)) {
        GameAnalytics::NewDesignEvent(fmt::format("Event_{}", sent++));
        ASSERT_LT(sent, 100);
    }
    const auto moved = lines(previous);
    const auto current = lines(file);
    // Rotation loses no record: what was moved and what was written since add up to the events
    // sent.
    EXPECT_EQ(moved.size() + current.size(), static_cast<std::size_t>(sent));
    EXPECT_LE(std::filesystem::file_size(previous), kLimit);

    // A second rotation replaces the older records; the newest are always kept.
    for (int i = 0; i < 2 * sent; ++i) {
        GameAnalytics::NewDesignEvent(fmt::format("Event_{}", sent + i));
    }
    EXPECT_LE(std::filesystem::file_size(previous), kLimit);
    EXPECT_LE(std::filesystem::file_size(file), kLimit);
    // A different first record means the older file was replaced, not added to.
    EXPECT_NE(lines(previous).front(), moved.front());
    // The names run from Event_0 to Event_(3 * sent - 1); with sent = 5 the last is Event_14. The
    // quotes in the search text keep Event_1 from matching Event_14.
    EXPECT_NE(lines(file).back().dump().find(fmt::format("\"Event_{}\"", 3 * sent - 1)), std::string::npos);
}

TEST_F(AnalyticsTest, StartUpReadsTheShippedSettingsAndStartsEveryService) {
    engine::MainThreadQueue completions;
    // Points at the real asset folder, so this test depends on the settings file that ships with
    // the game.
    engine::Resources resources(std::filesystem::path(MARBLEMOB_ASSETS) / "Resources", completions);
    SdkStartup::OnApplicationStart(resources, folder);
    EXPECT_FALSE(SdkSettings::Current().mediationSdkKey.empty());
    EXPECT_TRUE(MobileAnalytics::IsStarted());
    EXPECT_TRUE(GameAnalytics::IsInitialized());
    EXPECT_TRUE(LocalIconAdSdk::IsInitialized());
    ASSERT_NE(MediationSDKManager::AdInter(), nullptr);
    EXPECT_EQ(ReportNames(), std::vector<std::string>{"social/fb_mobile_activate_app"});
}

TEST_F(AnalyticsTest, MissingSettingsResourceLeavesTheServicesOffAndSaysSo) {
    engine::LogCapture capture;
    engine::MainThreadQueue completions;
    // The fixture's temporary folder holds no Config/SdkSettings, so the lookup must fail.
    engine::Resources resources(folder, completions);
    SdkStartup::OnApplicationStart(resources, folder);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"Config/SdkSettings\" not found"));
    // The fixture's usable settings were in place before this start, so a failed read does not
    // fall back on them.
    EXPECT_FALSE(MobileAnalytics::IsStarted());
    EXPECT_EQ(MediationSDKManager::AdInter(), nullptr);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(AnalyticsTest, WithRecordingOffNothingIsWrittenNotEvenAnEmptyFile) {
    // The fixture has already set a report folder. The service must let go of it before the file
    // is removed, or the final check could see a file from SetUp.
    AnalyticsReportFile::ResetForTests();
    std::filesystem::remove(folder / AnalyticsReportFile::kFileName);
    AnalyticsReportFile::SetRecording(false);
    engine::MainThreadQueue completions;
    engine::Resources resources(std::filesystem::path(MARBLEMOB_ASSETS) / "Resources", completions);
    engine::LogCapture capture;
    SdkStartup::OnApplicationStart(resources, folder);
    GameAnalytics::NewDesignEvent("Click_Store");
    MobileAnalytics::OnEvent("Game_start", "1");
    EXPECT_FALSE(std::filesystem::exists(folder / AnalyticsReportFile::kFileName));
    // Events dropped because recording is off are dropped silently, unlike events sent before a
    // folder is set.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
    // The switch is static and would otherwise stay off for the tests that follow in this process.
    AnalyticsReportFile::SetRecording(true);
}

}  // namespace
}  // namespace game
