/*
 * Decides the window's place by measuring how much of the saved rectangle lies on each display,
 * and scales a fresh window to the first display when too little does. Both routes end in
 * FitInside, which has the last word on size and position. Rectangles for windows are client areas
 * throughout; borders are added only to work out room and placement.
 */
#include "engine/app/WindowLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rectangles that are apart or merely touch share no area and give 0.
long long OverlapArea(const ScreenRect& a, const ScreenRect& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top) {
        return 0;
    }
    // Each side is widened before multiplying, so the product is not computed in int.
    return static_cast<long long>(right - left) * static_cast<long long>(bottom - top);
}

}  // namespace

ScreenRect WindowLayout::Default(const ScreenRect& usable, const WindowBorders& borders) {
    const float roomWidth = static_cast<float>(usable.width - borders.left - borders.right) * kFillShare;
    const float roomHeight = static_cast<float>(usable.height - borders.top - borders.bottom) * kFillShare;
    // The 1.0 caps the window at the design size. A 1366x768 area without borders leaves 691.2 of
    // height, so the scale is 0.72 and the window 388x691.
    const float scale = std::min(
        {1.0f, roomWidth / static_cast<float>(kDesignWidth), roomHeight / static_cast<float>(kDesignHeight)});
    ScreenRect window;
    window.width =
        std::max(kMinimumSide, static_cast<int>(std::floor(static_cast<float>(kDesignWidth) * scale)));
    window.height =
        std::max(kMinimumSide, static_cast<int>(std::floor(static_cast<float>(kDesignHeight) * scale)));
    const int outerWidth = window.width + borders.left + borders.right;
    const int outerHeight = window.height + borders.top + borders.bottom;
    // The frame with its borders is what gets centred; adding the left border then turns its
    // corner into the client area's.
    window.x = usable.x + (usable.width - outerWidth) / 2 + borders.left;
    window.y = usable.y + (usable.height - outerHeight) / 2 + borders.top;
    return FitInside(window, usable, borders);
}

ScreenRect WindowLayout::FitInside(const ScreenRect& window, const ScreenRect& usable,
                                   const WindowBorders& borders) {
    ScreenRect fitted = window;
    // Size is settled before position, because the furthest allowed x and y depend on it. The
    // inner max keeps the upper bound at 1 or more, as std::clamp needs its bounds in order.
    fitted.width = std::clamp(fitted.width, 1, std::max(1, usable.width - borders.left - borders.right));
    fitted.height = std::clamp(fitted.height, 1, std::max(1, usable.height - borders.top - borders.bottom));
    const int minX = usable.x + borders.left;
    const int minY = usable.y + borders.top;
    const int maxX = usable.x + usable.width - borders.right - fitted.width;
    const int maxY = usable.y + usable.height - borders.bottom - fitted.height;
    // When borders leave too little room, maxX falls below minX and the window is pinned to the
    // left; y does the same at the top.
    fitted.x = std::clamp(fitted.x, minX, std::max(minX, maxX));
    fitted.y = std::clamp(fitted.y, minY, std::max(minY, maxY));
    return fitted;
}

ScreenRect WindowLayout::Choose(std::span<const ScreenRect> displays, const std::optional<ScreenRect>& saved,
                                const WindowBorders& borders) {
    if (saved && saved->width >= kMinimumSide && saved->height >= kMinimumSide) {
        const ScreenRect* best = nullptr;
        long long bestArea = 0;
        for (const auto& display : displays) {
            const long long area = OverlapArea(*saved, display);
            // The strict comparison lets the earlier display win a tie and leaves best null when
            // nothing overlaps.
            if (area > bestArea) {
                best = &display;
                bestArea = area;
            }
        }
        // A window mostly off every screen was left on a display that is gone: start afresh.
        const long long savedArea =
            static_cast<long long>(saved->width) * static_cast<long long>(saved->height);
        // At least a quarter of the saved area must be on the best display: a 400x800 window needs
        // 80000 pixels there, such as a strip 100 wide at full height.
        if (best != nullptr && bestArea * 4 >= savedArea) {
            return FitInside(*saved, *best, borders);
        }
    }
    return Default(displays.front(), borders);
}

}  // namespace engine
