#include "game/tool/FileLocation.h"

#include <filesystem>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/StreamingAssets.h"
#include "game/flow/Logger.h"

namespace game {

std::string FileLocation::Streaming(std::string_view relativePath) {
    // The path is checked before the world is looked up, so a refused path gives the same error
    // with or without a running game.
    if (!engine::Resources::IsSafePath(relativePath)) {
        Logger::LogError("SceneHelper.GetStreamingFilePath: refused '{}': the path leaves the folder",
                         relativePath);
        return {};
    }
    auto* world = engine::World::Current();
    auto* streaming = world ? world->GetServices().streamingAssets : nullptr;
    if (streaming == nullptr) {
        Logger::LogError("SceneHelper.GetStreamingFilePath: there is no streaming-assets folder");
        return {};
    }
    // The parts are joined with no separator added here, so the root has to bring its own closing
    // slash.
    return streaming->RootLocation() + std::string(relativePath);
}

std::string FileLocation::Streaming(std::string_view relativePath, Platform platform,
                                    std::string_view dataPath) {
    const std::string relative(relativePath);
    const std::string data(dataPath);
    switch (platform) {
        case Platform::IPhone:
            return "file://" + data + "/Raw/" + relative;
        case Platform::Android:
            return "jar:file://" + data + "!/assets/" + relative;
        case Platform::Editor:
        case Platform::Other:
            break;
    }
    return "file://" + data + "/StreamingAssets/" + relative;
}

std::string FileLocation::Persistent(std::string_view relativePath) {
    auto* world = engine::World::Current();
    auto* preferences = world ? world->GetServices().preferences : nullptr;
    if (preferences == nullptr || preferences->File().empty()) {
        Logger::LogError("SceneHelper.GetPersistentFilePath: the game has no data folder");
        return {};
    }
    // Made absolute first, because a bare file name has an empty parent path; generic_string then
    // gives the forward slashes a location needs.
    const auto folder = std::filesystem::absolute(preferences->File()).parent_path().generic_string();
    return Persistent(relativePath, folder);
}

std::string FileLocation::Persistent(std::string_view relativePath, std::string_view persistentDataPath) {
    // "file:///" already holds the root's slash; an absolute folder would otherwise give four.
    if (persistentDataPath.starts_with('/')) {
        persistentDataPath.remove_prefix(1);
    }
    return "file:///" + std::string(persistentDataPath) + "/" + std::string(relativePath);
}

}  // namespace game
