/*
 * Checks how SDL mouse, finger and window events become pointer events with the origin at the
 * bottom left. Builders make the SDL events, Feed passes them to the backend and takes out what it
 * queued, and the tests compare the whole resulting list. Together they fix the coordinate flip,
 * the choice of one finger, the filter against doubled input and the merging of motion. The last
 * test goes through SDL's real queue and PointerInput instead.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/PointerInput.h"
#include "engine/input/sdl/SdlPointerBackend.h"

namespace engine {
namespace {

constexpr auto Down = PointerEventKind::Down;
constexpr auto Up = PointerEventKind::Up;
constexpr auto Move = PointerEventKind::Move;

// A which of 0 stands for an ordinary mouse; a test passes SDL_TOUCH_MOUSEID to imitate a mouse
// event that SDL derived from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, Sint32 x, Sint32 y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(Sint32 x, Sint32 y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Finger positions are fractions of the window from 0 to 1, not pixels as with the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Resized(Sint32 width, Sint32 height) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    // SDL sends SIZE_CHANGED for every change of size, also one made by the program, whereas
    // RESIZED is left out in that case.
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.data1 = width;
    event.window.data2 = height;
    return event;
}

// Taking the events empties the backend's queue, so a second Feed on the same backend returns only
// what its own events caused.
std::vector<PointerEvent> Feed(SdlPointerBackend& backend, const std::vector<SDL_Event>& events) {
    for (const auto& event : events) {
        backend.HandleEvent(event);
    }
    std::vector<PointerEvent> out;
    backend.TakeEvents(out);
    return out;
}

TEST(SdlPointerBackend, MapsLeftButtonAndMotionWithYFlippedToBottomLeft) {
    SdlPointerBackend backend(800, 600);
    const auto events =
        Feed(backend, {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 0), MouseMotion(20, 599),
                       MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 100)});
    // The flip is y = height - 1 - y: with 600 rows, 0 becomes 599, 599 becomes 0 and 100 becomes
    // 499.
    EXPECT_EQ(events, (std::vector<PointerEvent>{{Down, {10, 599}}, {Move, {20, 0}}, {Up, {30, 499}}}));
    std::vector<PointerEvent> again;
    backend.TakeEvents(again);
    EXPECT_TRUE(again.empty());
}

// SDL can send a touch also as a mouse event, and a mouse press also as a touch. If the backend
// took both, one press would count twice.
TEST(SdlPointerBackend, IgnoresOtherButtonsAndEventsSdlMadeUpFromTheOtherDevice) {
    SdlPointerBackend backend(800, 600);
    const auto events =
        Feed(backend, {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1),
                       MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, 1),
                       MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID),
                       MouseMotion(5, 5, SDL_TOUCH_MOUSEID),
                       Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), SDL_Event{SDL_KEYDOWN}});
    EXPECT_TRUE(events.empty());
}

// Finger 8 does not take over when finger 7 lifts, although it is still down; its own lift is
// ignored too. Finger 9, put down afterwards, becomes the new pointer. At the far edges 1.0 * 800
// is clamped to 799 and 1.0 * 600 to 599, which flips to 0.
TEST(SdlPointerBackend, FirstFingerIsThePointerUntilItLifts) {
    SdlPointerBackend backend(800, 600);
    const auto events = Feed(backend, {
                                          Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
                                          Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),    // second finger: ignored
                                          Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f),  // ignored
                                          Finger(SDL_FINGERMOTION, 7, 0.0f, 1.0f),
                                          Finger(SDL_FINGERUP, 7, 1.0f, 0.0f),
                                          Finger(SDL_FINGERUP, 8, 0.2f, 0.2f),  // ignored
                                          Finger(SDL_FINGERDOWN, 9, 0.25f, 0.5f),
                                      });
    // Scaled by the window, clamped to its pixels, then flipped: y = 599 - ny * 600.
    EXPECT_EQ(events, (std::vector<PointerEvent>{
                          {Down, {400, 449}}, {Move, {0, 0}}, {Up, {799, 599}}, {Down, {200, 299}}}));
}

TEST(SdlPointerBackend, FlipFollowsWindowResize) {
    SdlPointerBackend backend(800, 600);
    const auto events =
        Feed(backend, {Resized(1024, 768), MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0),
                       Finger(SDL_FINGERMOTION, 1, 1.0f, 1.0f)});
    // The finger motion leaves no event, because that finger never went down. The press at row 0
    // gives 767, so the new height was already in use for the event right after the resize.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (PointerEvent{Down, {0, 767}}));
    backend.SetWindowSize(100, 50);
    EXPECT_EQ(Feed(backend, {MouseMotion(3, 49)}), (std::vector<PointerEvent>{{Move, {3, 0}}}));
}

// A button event ends a run of motion. The move to 2 therefore stays ahead of the press at 3, and
// the moves to 4, 5 and 6 shrink to the last one.
TEST(SdlPointerBackend, RunsOfMotionKeepOnlyTheirLastPosition) {
    SdlPointerBackend backend(800, 600);
    const auto events = Feed(backend, {MouseMotion(1, 599), MouseMotion(2, 599),
                                       MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 599),
                                       MouseMotion(4, 599), MouseMotion(5, 599), MouseMotion(6, 599)});
    EXPECT_EQ(events, (std::vector<PointerEvent>{{Move, {2, 0}}, {Down, {3, 0}}, {Move, {6, 0}}}));
}

// The application's loop: SDL's own queue, pumped before the frame starts.
TEST(SdlPointerBackend, EventsFromSdlsQueueReachPointerInput) {
    // SDL's event queue has to be started before anything can be pushed into it.
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    auto owned = std::make_unique<SdlPointerBackend>(640, 480);
    auto& backend = *owned;
    PointerInput input(std::move(owned));

    auto down = MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 80);
    auto up = MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 80);
    // SDL copies the event into its queue and returns 1 when it was added; 0 would mean that a
    // filter dropped it.
    ASSERT_EQ(SDL_PushEvent(&down), 1) << SDL_GetError();
    ASSERT_EQ(SDL_PushEvent(&up), 1) << SDL_GetError();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        backend.HandleEvent(event);
    }
    input.BeginFrame();
    SDL_Quit();

    // Press and release fell between two frames, so both are reported in one frame and nothing is
    // held afterwards. The position is that of the release, with y = 480 - 1 - 80 = 399.
    EXPECT_TRUE(input.Pressed());
    EXPECT_TRUE(input.Released());
    EXPECT_FALSE(input.Held());
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.Position(), glm::vec2(120, 399));
}

}  // namespace
}  // namespace engine
