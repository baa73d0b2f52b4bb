#pragma once

#include "game/ui/UIInfo.h"

#include <map>
#include <string>
#include <string_view>

namespace game {

/// The registry of panels and the interface's resource folders.
class UIConfig {
public:
    UIConfig() = delete;

    static constexpr std::string_view AtlasPath = "UI/Atlas/";
    /// The folder of panel templates.
    static constexpr std::string_view UIPath = "UI/Prefabs/";
    static constexpr std::string_view UITexturePath = "UI/Texture/";

    /// The panels by name, in registry order of their layers' use.
    [[nodiscard]] static const std::map<std::string, UIInfo, std::less<>>& UIInfos();
};

}  // namespace game
