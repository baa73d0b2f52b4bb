/*
 * Stateless helpers for wall-clock time stamps and for scaling a layout height.
 */
#include "game/sdk/QuellmarkSDKTools.h"

#include <chrono>
#include <cmath>

namespace game {

std::int64_t QuellmarkSDKTools::GetTimeStamp(bool bflag) {
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    // Rounds to the nearest unit instead of cutting: 1600 ms gives 2 s.
    return bflag ? round<seconds>(sinceEpoch).count() : round<milliseconds>(sinceEpoch).count();
}

int QuellmarkSDKTools::ReviseValuesY(float value, int screenHeight) {
    // For example, 667 on a 1920-pixel screen gives 0.5 x 1920 = 960.
    return static_cast<int>(std::trunc(value / 1334.0f * static_cast<float>(screenHeight)));
}

}  // namespace game
