#pragma once

#include <optional>
#include <span>

namespace engine {

/// A rectangle in the desktop's screen coordinates (pixels, origin top-left, y down).
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ScreenRect&) const = default;
};

/// The decorations a window manager draws around a window's client area, in pixels.
struct WindowBorders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

/// Where the game's window opens: pure maths over the displays' usable bounds (the desktop less
/// panels and docks), so it can be tested without a display.
class WindowLayout {
public:
    /// The shape the game is drawn for: portrait 9:16.
    static constexpr int kDesignWidth = 540;
    static constexpr int kDesignHeight = 960;
    /// Share of the usable height (or width) that a first window takes at most.
    static constexpr float kFillShare = 0.9f;
    /// Below this a saved size is taken as damaged and the default is used.
    static constexpr int kMinimumSide = 120;

    /// The default window for `usable`: the design size, or the largest 9:16 rectangle within
    /// kFillShare of `usable` when that is smaller, centred in it with `borders` kept on screen.
    [[nodiscard]] static ScreenRect Default(const ScreenRect& usable, const WindowBorders& borders = {});

    /// The window to open: `saved` when it still fits on one of `displays` (usable bounds; a display
    /// may have been unplugged or shrunk since), moved and shrunk just enough to lie inside the display
    /// that holds most of it; otherwise the default on the first display. `displays` must not be empty.
    [[nodiscard]] static ScreenRect Choose(std::span<const ScreenRect> displays,
                                           const std::optional<ScreenRect>& saved,
                                           const WindowBorders& borders = {});

    /// `window` (client area) moved and shrunk so that it and its `borders` lie inside `usable`.
    [[nodiscard]] static ScreenRect FitInside(const ScreenRect& window, const ScreenRect& usable,
                                              const WindowBorders& borders);
};

}  // namespace engine
