#include "engine/app/WindowLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

bool Inside(const ScreenRect& window, const ScreenRect& usable, const WindowBorders& borders = {}) {
    return window.x - borders.left >= usable.x && window.y - borders.top >= usable.y &&
           window.x + window.width + borders.right <= usable.x + usable.width &&
           window.y + window.height + borders.bottom <= usable.y + usable.height;
}

struct DisplayCase {
    const char* name;
    ScreenRect usable;
    WindowBorders borders;
    int expectedWidth;
    int expectedHeight;
};

class DefaultWindow : public testing::TestWithParam<DisplayCase> {};

TEST_P(DefaultWindow, IsPortraitFitsTheDisplayAndIsCentred) {
    const auto& param = GetParam();
    const auto window = WindowLayout::Default(param.usable, param.borders);
    EXPECT_EQ(window.width, param.expectedWidth);
    EXPECT_EQ(window.height, param.expectedHeight);
    EXPECT_TRUE(Inside(window, param.usable, param.borders));
    // Centred: the room left and right (outside the borders) differs by at most a pixel.
    const int left = window.x - param.borders.left - param.usable.x;
    const int right = param.usable.x + param.usable.width - (window.x + window.width + param.borders.right);
    EXPECT_LE(std::abs(left - right), 1);
}

INSTANTIATE_TEST_SUITE_P(Displays, DefaultWindow,
                         testing::Values(
                             // The laptop screen that used to cut the window off: 90 % of 768 high.
                             DisplayCase{"Laptop1366x768", {0, 0, 1366, 768}, {}, 388, 691},
                             // A panel on top and a title bar: what is left for the picture is smaller still.
                             DisplayCase{"PanelAndTitleBar", {0, 27, 1366, 741}, {30, 2, 2, 2}, 358, 638},
                             DisplayCase{"FullHdKeepsTheDesignSize", {0, 0, 1920, 1080}, {}, 540, 960},
                             // A second display to the right of the first, in portrait: the width limits.
                             DisplayCase{"NarrowPortraitScreen", {1920, 0, 480, 1920}, {}, 432, 768},
                             DisplayCase{"Tiny", {0, 0, 100, 100}, {}, 100, 100}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(WindowLayout, SavedWindowIsKeptWhereItStillFits) {
    const std::vector<ScreenRect> displays{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    const ScreenRect saved{2100, 50, 500, 900};
    EXPECT_EQ(WindowLayout::Choose(displays, saved), saved);
}

TEST(WindowLayout, SavedWindowIsPulledBackAndShrunkOntoItsDisplay) {
    const std::vector<ScreenRect> displays{{0, 0, 1366, 768}};
    // Saved on a taller screen, half off the bottom edge.
    const auto window = WindowLayout::Choose(displays, ScreenRect{100, 300, 540, 960});
    EXPECT_TRUE(Inside(window, displays[0]));
    EXPECT_EQ(window.x, 100);
    EXPECT_EQ(window.height, 768);
}

TEST(WindowLayout, SavedWindowOnAnUnpluggedDisplayOrDamagedStartsAfresh) {
    const std::vector<ScreenRect> displays{{0, 0, 1366, 768}};
    const auto fresh = WindowLayout::Default(displays[0]);
    EXPECT_EQ(WindowLayout::Choose(displays, ScreenRect{2000, 100, 540, 960}), fresh);  // nothing on screen
    EXPECT_EQ(WindowLayout::Choose(displays, ScreenRect{1300, 700, 540, 960}), fresh);  // a corner only
    EXPECT_EQ(WindowLayout::Choose(displays, ScreenRect{10, 10, 5, 5}), fresh);  // too small to be real
    EXPECT_EQ(WindowLayout::Choose(displays, std::nullopt), fresh);
}

TEST(WindowLayout, FitKeepsTheTitleBarOnScreen) {
    const ScreenRect usable{0, 0, 1366, 768};
    const WindowBorders borders{30, 1, 1, 1};
    const auto window = WindowLayout::FitInside({400, -100, 540, 960}, usable, borders);
    EXPECT_EQ(window.y, 30);
    EXPECT_EQ(window.height, 768 - 31);
    EXPECT_TRUE(Inside(window, usable, borders));
}

}  // namespace
}  // namespace engine
