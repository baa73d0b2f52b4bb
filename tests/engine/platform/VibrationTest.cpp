/*
 * Checks that Vibration keeps a record of requests and, when SDL has a controller, also rumbles
 * it. The plain tests run without SDL's controller subsystem and see the record alone. The fixture
 * attaches a virtual controller whose callback stores each rumble as a pair of strengths, where a
 * pair of zeros means stop. Requests and rumbles are counted apart, so a request that reaches no
 * controller still shows in the first count.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Vibration.h"

namespace engine {
namespace {

TEST(Vibration, WithoutSdlItRecordsEachRequest) {
    // The subsystem is global to the process, so a test that left it running would spoil the
    // premise of this one.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    Vibration vibration;
    vibration.Vibrate(300);
    vibration.Vibrate(0);
    vibration.Vibrate(45);
    // The request of 0 ms leaves no trace, neither in the list nor in the count; the negative one
    // below is dropped as well, but with a warning.
    EXPECT_EQ(vibration.Requests(), (std::deque<int>{300, 45}));
    EXPECT_EQ(vibration.RequestCount(), 2u);
    EXPECT_EQ(vibration.RumbleCount(), 0u);

    LogCapture capture;
    vibration.Vibrate(-5);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Ignored a vibration request of -5 ms"));
    EXPECT_EQ(vibration.RequestCount(), 2u);
}

TEST(Vibration, DisabledRequestsNothing) {
    Vibration vibration;
    vibration.SetEnabled(false);
    vibration.Vibrate(300);
    EXPECT_FALSE(vibration.IsEnabled());
    EXPECT_TRUE(vibration.Requests().empty());
    EXPECT_EQ(vibration.RequestCount(), 0u);
    vibration.SetEnabled(true);
    vibration.Vibrate(300);
    EXPECT_EQ(vibration.RequestCount(), 1u);
}

TEST(Vibration, KeepsTheMostRecentRequestsAndCountsThemAll) {
    Vibration vibration;
    // Ten requests more than the list can hold push out the values 1 to 10, so the oldest one kept
    // is 11. The count is separate and still covers them all.
    const int total = static_cast<int>(Vibration::kKeptRequests) + 10;
    for (int i = 1; i <= total; ++i) {
        vibration.Vibrate(i);
    }
    EXPECT_EQ(vibration.RequestCount(), static_cast<std::uint64_t>(total));
    ASSERT_EQ(vibration.Requests().size(), Vibration::kKeptRequests);
    EXPECT_EQ(vibration.Requests().front(), 11);
    EXPECT_EQ(vibration.Requests().back(), total);
    vibration.ClearRequests();
    EXPECT_TRUE(vibration.Requests().empty());
    EXPECT_EQ(vibration.RequestCount(), 0u);
}

/// A virtual game controller that records the rumble SDL asks of it.
class VibrationWithController : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = SDL_CONTROLLER_AXIS_MAX;
        description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        description.name = "test pad";
        description.userdata = this;
        // SDL takes a plain function pointer, so the lambda cannot capture; the fixture comes back
        // through userdata instead.
        description.Rumble = [](void* self, Uint16 low, Uint16 high) {
            static_cast<VibrationWithController*>(self)->_rumbles.emplace_back(low, high);
            return 0;
        };
        _deviceIndex = SDL_JoystickAttachVirtualEx(&description);
        ASSERT_GE(_deviceIndex, 0) << SDL_GetError();
        ASSERT_EQ(SDL_IsGameController(_deviceIndex), SDL_TRUE);
    }

    // This also runs after the test that has already called SDL_Quit itself, which SDL permits.
    void TearDown() override { SDL_Quit(); }

    void Detach() { SDL_JoystickDetachVirtual(_deviceIndex); }

    int _deviceIndex = -1;
    std::vector<std::pair<Uint16, Uint16>> _rumbles;
};

TEST_F(VibrationWithController, RumblesTheControllerForTheRequestedTime) {
    Vibration vibration;
    vibration.Vibrate(40);
    EXPECT_EQ(vibration.RumbleCount(), 1u);
    ASSERT_EQ(_rumbles.size(), 1u);
    EXPECT_GT(_rumbles[0].first, 0);
    EXPECT_GT(_rumbles[0].second, 0);

    // SDL ends a rumble whose time is up at its next controller update.
    SDL_Delay(80);
    // The 40 ms are over after a delay of 80, so this update sends the stop, recorded as the
    // second rumble.
    SDL_GameControllerUpdate();
    ASSERT_EQ(_rumbles.size(), 2u);
    EXPECT_EQ(_rumbles[1], (std::pair<Uint16, Uint16>{0, 0}));

    vibration.Vibrate(300);
    // This update comes well within the 300 ms, so it must not add a stop; the third entry is the
    // new rumble, as strong as the first.
    SDL_GameControllerUpdate();
    EXPECT_EQ(vibration.RumbleCount(), 2u);
    ASSERT_EQ(_rumbles.size(), 3u);
    EXPECT_EQ(_rumbles[2], _rumbles[0]);
    EXPECT_EQ(vibration.Requests(), (std::deque<int>{40, 300}));
}

TEST_F(VibrationWithController, DisablingStopsTheRumbleAndLaterRequests) {
    Vibration vibration;
    vibration.Vibrate(300);
    vibration.SetEnabled(false);
    // No controller update runs in between, so the stop comes from SetEnabled itself rather than
    // from the rumble's time running out.
    ASSERT_EQ(_rumbles.size(), 2u);
    EXPECT_EQ(_rumbles[1], (std::pair<Uint16, Uint16>{0, 0}));

    vibration.Vibrate(300);
    EXPECT_EQ(_rumbles.size(), 2u);
    EXPECT_EQ(vibration.RequestCount(), 1u);
}

TEST_F(VibrationWithController, UnpluggedControllerOrStoppedSdlLeavesRecordingOnly) {
    Vibration vibration;
    vibration.Vibrate(300);
    Detach();
    // Lets SDL process the removal before the next request looks for a controller.
    SDL_PumpEvents();
    vibration.Vibrate(300);
    EXPECT_EQ(vibration.RequestCount(), 2u);
    EXPECT_EQ(vibration.RumbleCount(), 1u);

    // The Vibration object outlives SDL here, so it has to notice the shutdown at the next request
    // instead of using a controller it found earlier.
    SDL_Quit();
    vibration.Vibrate(300);
    EXPECT_EQ(vibration.RequestCount(), 3u);
    EXPECT_EQ(vibration.RumbleCount(), 1u);
}

}  // namespace
}  // namespace engine
