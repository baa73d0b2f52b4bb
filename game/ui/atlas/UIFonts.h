#pragma once

#include "engine/ui/UIFont.h"

#include <memory>
#include <string>

namespace game {

/// A font and the name the interface asks for it by: the interface's FreeType font, so the texts
/// that switch fonts by name show every script the font files have.
struct UIFonts {
    std::string Name;
    std::shared_ptr<engine::ui::UIFont> Fonts;

    UIFonts(std::string name, std::shared_ptr<engine::ui::UIFont> font)
        : Name(std::move(name)), Fonts(std::move(font)) {}
};

}  // namespace game
