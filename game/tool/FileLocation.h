#pragma once

#include <string>
#include <string_view>

namespace game {

/// Locations of the game's files in the forms the engine's file requests read: the streaming-assets
/// folder shipped with the game and the user's data folder. The table loader reads its tables through
/// `Streaming`; `SceneHelper` offers the same under its own names. Main thread only.
class FileLocation {
public:
    /// The platforms whose streaming-assets folders sit in different places.
    enum class Platform { Editor, IPhone, Android, Other };

    FileLocation() = delete;

    /// The location of `relativePath` in the running game's streaming-assets folder, which that
    /// folder's file request reads: "file://" + the absolute folder + "/" + `relativePath`. Empty, with
    /// an error line, for a path that would leave the folder or when the world has no streaming assets.
    [[nodiscard]] static std::string Streaming(std::string_view relativePath);
    /// The location of `relativePath` on `platform` whose application data folder is `dataPath`.
    [[nodiscard]] static std::string Streaming(std::string_view relativePath, Platform platform,
                                               std::string_view dataPath);
    /// "file:///" + the user's data folder (the folder of the preference store) + "/" + `relativePath`.
    [[nodiscard]] static std::string Persistent(std::string_view relativePath);
    /// As above, with the data folder given; a leading "/" of `persistentDataPath` is not doubled.
    [[nodiscard]] static std::string Persistent(std::string_view relativePath,
                                                std::string_view persistentDataPath);
};

}  // namespace game
