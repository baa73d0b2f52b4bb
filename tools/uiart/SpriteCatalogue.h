#pragma once

#include "tools/uiart/Style.h"

#include <functional>
#include <string>
#include <vector>

namespace uiart {

/// One picture the interface loads, and how to draw it.
struct SpriteRecipe {
    std::string folder;  // resource folder: "UI/Atlas/main", "UI/Atlas/Icons", "UI/Texture" or "UI"
    std::string name;    // file name without ".png": the name the screens ask for
    int width = 0;
    int height = 0;
    /// Pixels that a sliced image keeps unscaled: left, bottom, right, top (all 0: not sliced).
    int border[4] = {0, 0, 0, 0};
    double pivotX = 0.5;
    double pivotY = 0.5;
    std::function<void(const Canvas&, const ArtFonts&)> draw;
};

/// Every sprite, atlas picture, texture and background of the screens, in a fixed order.
[[nodiscard]] std::vector<SpriteRecipe> SpriteCatalogue();

}  // namespace uiart
