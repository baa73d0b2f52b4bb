#pragma once

#include "engine/render/Font.h"

#include <memory>
#include <string>

namespace game {

/// A font and the name the interface asks for it by.
struct UIFonts {
    std::string Name;
    std::shared_ptr<engine::Font> Fonts;

    UIFonts(std::string name, std::shared_ptr<engine::Font> font)
        : Name(std::move(name)), Fonts(std::move(font)) {}
};

}  // namespace game
