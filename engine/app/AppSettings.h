#pragma once

#include "engine/app/WindowLayout.h"

#include <filesystem>
#include <optional>

namespace engine {

/// The desktop settings the player's runs share, kept as JSON in "settings.json" in the data folder:
///
///     {"version": 1, "window": {"x": 40, "y": 30, "width": 540, "height": 960, "fullscreen": false},
///      "fps": 60, "analytics": true}
///
/// Every field is optional; a missing or bad field takes its default (with a warning for a bad one).
/// A file that is not JSON is moved aside to "settings.json.corrupt" and the defaults are used; a file
/// written by a newer version of the game is left untouched and never saved over. Main thread only.
class AppSettings {
public:
    static constexpr int kVersion = 1;
    static constexpr const char* kFileName = "settings.json";

    /// The window's client area when it was last closed, in screen coordinates; none: never saved.
    std::optional<ScreenRect> window;
    bool fullscreen = false;
    /// Frame cap in a window; none: the display's refresh rate. 0: no cap.
    std::optional<int> fps;
    /// False stops the local analytics and ad records.
    bool analytics = true;

    /// Reads `file`; defaults when it is missing. Never fails; see the class notes.
    [[nodiscard]] static AppSettings Load(const std::filesystem::path& file);
    /// Writes the settings to the file they were loaded from (replacing it whole, through a temporary
    /// file); false after an error line, or without a word when the file belongs to a newer version.
    bool Save() const;

    /// True when the file was written by a newer version and is left as it is.
    [[nodiscard]] bool ReadOnly() const { return _readOnly; }
    [[nodiscard]] const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
    bool _readOnly = false;
};

}  // namespace engine
