#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace engine {

/// The vibration service: records every request and, when SDL's game-controller subsystem is running
/// and reports a controller, rumbles the first one for the requested time. Without SDL (headless
/// runs, tests) it only records, which is what tests and run summaries read.
/// Main thread only (SDL's joystick calls belong there). Cost per request: a few SDL calls.
class Vibration {
public:
    /// The most recent requests kept by Requests(); older ones only count in RequestCount().
    static constexpr std::size_t kKeptRequests = 256;

    Vibration() = default;
    /// Releases the controller it opened, which also stops its rumble.
    ~Vibration();
    Vibration(const Vibration&) = delete;
    Vibration& operator=(const Vibration&) = delete;

    /// Asks for a vibration of `milliseconds`. Nothing happens while disabled or for 0; a negative
    /// duration is refused with a warning line.
    void Vibrate(int milliseconds);

    /// While disabled nothing is requested or recorded; disabling also stops a rumble under way.
    void SetEnabled(bool enabled);
    [[nodiscard]] bool IsEnabled() const { return _enabled; }

    /// Durations in milliseconds of the recorded requests, oldest first (at most kKeptRequests).
    [[nodiscard]] const std::deque<int>& Requests() const { return _requests; }
    /// Every request recorded since construction or the last ClearRequests.
    [[nodiscard]] std::uint64_t RequestCount() const { return _requestCount; }
    /// How many of those a controller accepted as a rumble.
    [[nodiscard]] std::uint64_t RumbleCount() const { return _rumbleCount; }
    void ClearRequests();

private:
    void Rumble(int milliseconds);

    bool _enabled = true;
    std::deque<int> _requests;
    std::uint64_t _requestCount = 0;
    std::uint64_t _rumbleCount = 0;
    /// SDL's instance id of the controller this object opened; negative when none.
    std::int32_t _controllerId = -1;
};

}  // namespace engine
