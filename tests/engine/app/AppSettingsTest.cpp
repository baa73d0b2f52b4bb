/*
 * Takes the settings through real files in a temporary folder and checks what survives. One test
 * starts from defaults, saves and loads again; the others write a damaged, truncated or newer file
 * by hand and then load it. Where messages matter, a LogCapture is created before Load, since they
 * are logged while loading.
 */
#include "engine/app/AppSettings.h"

#include "../platform/TempFolder.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const std::filesystem::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST(AppSettings, RoundTripsEveryField) {
    test::TempFolder temp;
    const auto file = temp / AppSettings::kFileName;
    // No file exists yet, so this gives the defaults, and the object keeps the path that Save
    // writes to later.
    auto settings = AppSettings::Load(file);
    EXPECT_FALSE(settings.window.has_value());
    EXPECT_TRUE(settings.analytics);
    settings.window = ScreenRect{-20, 35, 400, 711};
    settings.fullscreen = true;
    // Zero must come back as a stored 0, not as an empty optional, which is what an unusable fps
    // gives.
    settings.fps = 0;
    settings.analytics = false;
    ASSERT_TRUE(settings.Save());

    const auto again = AppSettings::Load(file);
    EXPECT_EQ(again.window, (ScreenRect{-20, 35, 400, 711}));
    EXPECT_TRUE(again.fullscreen);
    EXPECT_EQ(again.fps, 0);
    EXPECT_FALSE(again.analytics);
    EXPECT_FALSE(std::filesystem::exists(temp / "settings.json.new"));
}

TEST(AppSettings, BadFieldsTakeTheirDefaultsAndSayWhich) {
    test::TempFolder temp;
    const auto file = temp / AppSettings::kFileName;
    // A single bad member drops the whole window, though x, y and height are usable. The fps
    // number is beyond a 32-bit int's 2147483647.
    WriteAll(file, R"({"version": 1, "window": {"x": 1, "y": 2, "width": "wide", "height": 4},
                       "fps": 99999999999, "analytics": "no"})");
    LogCapture log;
    const auto settings = AppSettings::Load(file);
    EXPECT_FALSE(settings.window.has_value());
    EXPECT_FALSE(settings.fps.has_value());
    EXPECT_TRUE(settings.analytics);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"width\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"fps\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"analytics\""));
}

TEST(AppSettings, AFileThatIsNotJsonIsMovedAsideNotLost) {
    test::TempFolder temp;
    const auto file = temp / AppSettings::kFileName;
    WriteAll(file, "{\"version\": 1, \"window\": ");
    LogCapture log;
    auto settings = AppSettings::Load(file);
    EXPECT_FALSE(settings.window.has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "settings.json.corrupt"));
    EXPECT_EQ(ReadAll(temp / "settings.json.corrupt"), "{\"version\": 1, \"window\": ");
    // Saving stays allowed here, unlike after a newer version's file, because the damaged text is
    // already kept under another name.
    EXPECT_TRUE(settings.Save());
}

TEST(AppSettings, ANewerVersionsFileIsLeftUntouched) {
    test::TempFolder temp;
    const auto file = temp / AppSettings::kFileName;
    // The extra "hdr" key would be lost if the file were rewritten from the known fields.
    const std::string newer =
        R"({"version": 7, "window": {"x": 1, "y": 2, "width": 300, "height": 500}, "hdr": true})";
    WriteAll(file, newer);
    LogCapture log;
    auto settings = AppSettings::Load(file);
    EXPECT_TRUE(settings.ReadOnly());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "newer version"));
    settings.window = ScreenRect{5, 5, 200, 300};
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(ReadAll(file), newer);
}

}  // namespace
}  // namespace engine
