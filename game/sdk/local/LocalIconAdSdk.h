#pragma once

#include <cstdint>

namespace game {

/// Local icon-ad service: starts from its own settings (application id, key and unit id), then asks
/// for its first ad. A request is filled at once with the chance of its fill rate (seeded rolls).
/// Main thread only.
class LocalIconAdSdk {
public:
    LocalIconAdSdk() = delete;

    /// Once, at application start; without its three settings it stays off (reported).
    static void Start();
    [[nodiscard]] static bool IsInitialized();
    /// True when an ad is ready; otherwise requests one and answers false, so a later check may succeed.
    [[nodiscard]] static bool IsReady();
    /// Shows the ready ad and uses it up; false when none is ready.
    static bool Show();

    static void SetFillRate(double fillRate);
    static void SetSeed(std::uint32_t seed);
    static void ResetForTests();

private:
    static void Request();
};

}  // namespace game
