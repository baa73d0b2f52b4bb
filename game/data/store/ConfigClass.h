#pragma once

#include <string_view>

#include "game/data/GameData.h"

namespace game {

/// Static settings of the game's content.
class ConfigClass {
public:
    ConfigClass() = delete;

    /// Which localised sprites to show: the Chinese kinds pick the "_cn" variants. Not changed by the
    /// game, whatever language the progress store detects.
    static inline LanguageType CurLanguageType = LanguageType::SimpleChinese;
    /// Resource folder of the effect templates.
    static constexpr std::string_view EffectPath = "Effects/";
    /// Resource folder of the sound clips.
    static constexpr std::string_view SoundPath = "Sounds/";
};

}  // namespace game
