/*
 * Loads the desktop settings from JSON and writes them back. Loading judges each field by itself:
 * one of the wrong type or range is logged and skipped while the others still count. A file that
 * is no JSON object is renamed out of the way, and one with a version above `kVersion` stays in
 * place with saving blocked. `Load` also records the path that `Save` writes to, so settings made
 * without it have nowhere to go and `Save` returns false.
 */
#include "engine/app/AppSettings.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

using Json = nlohmann::json;

// Serves bool and int fields. A missing field gives none without a word, a misfit gives none with
// a warning. Whole numbers are taken strictly: 60 fits, 60.0 does not.
template <class T>
std::optional<T> Field(const Json& object, const char* name, const std::filesystem::path& file) {
    auto found = object.find(name);
    if (found == object.end()) {
        return std::nullopt;
    }
    const bool fits = std::is_same_v<T, bool> ? found->is_boolean() : found->is_number_integer();
    if (!fits) {
        Log::Warning("Settings \"{}\": ignored \"{}\", which is not {}", file.string(), name,
                     std::is_same_v<T, bool> ? "true or false" : "a whole number");
        return std::nullopt;
    }
    if constexpr (std::is_same_v<T, int>) {
        // Read as `long long` first, so that 3000000000 is seen to be out of range instead of
        // being cut down to some other int.
        const auto wide = found->get<long long>();
        if (wide < INT_MIN || wide > INT_MAX) {
            Log::Warning("Settings \"{}\": ignored \"{}\", which is out of range", file.string(), name);
            return std::nullopt;
        }
        return static_cast<int>(wide);
    } else {
        return found->get<T>();
    }
}

// All four numbers or nothing. They are all read before the test, so each bad one gets its own
// warning.
std::optional<ScreenRect> ReadWindow(const Json& window, const std::filesystem::path& file) {
    auto x = Field<int>(window, "x", file);
    auto y = Field<int>(window, "y", file);
    auto width = Field<int>(window, "width", file);
    auto height = Field<int>(window, "height", file);
    if (!x || !y || !width || !height) {
        return std::nullopt;
    }
    return ScreenRect{*x, *y, *width, *height};
}

// Frees the name, so the next `Save` does not overwrite what the player had. A failed rename is
// only logged; loading goes on with the defaults either way.
void MoveAside(const std::filesystem::path& file, std::string_view reason) {
    auto aside = file;
    aside += ".corrupt";
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        Log::Error("Settings \"{}\" cannot be read ({}) nor moved aside ({}); using the defaults",
                   file.string(), reason, error.message());
        return;
    }
    Log::Error("Settings \"{}\" cannot be read ({}); moved it to \"{}\" and using the defaults",
               file.string(), reason, aside.string());
}

}  // namespace

AppSettings AppSettings::Load(const std::filesystem::path& file) {
    AppSettings settings;
    // Set before the early returns, so that defaults can be saved to this path as well.
    settings._file = file;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return settings;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Closed before `MoveAside` may rename the file, which Windows can refuse while it is open.
    in.close();
    Json json = Json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        MoveAside(file, json.is_discarded() ? "not JSON" : "not a JSON object");
        return settings;
    }
    // Tested before the other fields, so that nothing is taken from a newer format. A file without
    // a usable version is read as the current one.
    if (auto version = Field<int>(json, "version", file); version && *version > kVersion) {
        Log::Warning(
            "Settings \"{}\" were written by a newer version of the game (version {}, this one "
            "reads {}); using the defaults and leaving the file as it is",
            file.string(), *version, kVersion);
        settings._readOnly = true;
        return settings;
    }
    if (auto window = json.find("window"); window != json.end() && window->is_object()) {
        settings.window = ReadWindow(*window, file);
        // Read apart from the rectangle, so fullscreen survives a bad x or width.
        settings.fullscreen = Field<bool>(*window, "fullscreen", file).value_or(false);
    }
    if (auto fps = Field<int>(json, "fps", file)) {
        if (*fps >= 0 && *fps <= 1000) {
            settings.fps = *fps;
        } else {
            Log::Warning("Settings \"{}\": ignored \"fps\" {}, which is not within 0..1000", file.string(),
                         *fps);
        }
    }
    settings.analytics = Field<bool>(json, "analytics", file).value_or(true);
    return settings;
}

bool AppSettings::Save() const {
    if (_readOnly || _file.empty()) {
        return false;
    }
    // Unset values are left out, so they load as unset again; fullscreen is written only along
    // with a window rectangle.
    Json json{{"version", kVersion}, {"analytics", analytics}};
    if (window) {
        json["window"] = {{"x", window->x},
                          {"y", window->y},
                          {"width", window->width},
                          {"height", window->height},
                          {"fullscreen", fullscreen}};
    }
    if (fps) {
        json["fps"] = *fps;
    }
    auto temporary = _file;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json.dump(2) << '\n';
        // Flushing brings out write errors, such as a full disk, before the stream is tested. The
        // enclosing block then closes the file ahead of the rename.
        out.flush();
        if (!out) {
            Log::Error("Cannot save the settings to \"{}\"", temporary.string());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, _file, error);
    if (error) {
        Log::Error("Cannot save the settings to \"{}\": {}", _file.string(), error.message());
        // Reuses `error`, so the rename's message has to be logged before this.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace engine
